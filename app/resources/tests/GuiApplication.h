// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace velmora::resources {

// The one application object of the test program, on the off-screen platform: movies,
// fonts and styled widgets need it, a display they do not.
inline QApplication& GuiApplication() {
    static int argc = 1;
    static char name[] = "window_resources_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *application;
}

}  // namespace velmora::resources
