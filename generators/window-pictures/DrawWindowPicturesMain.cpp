// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-draw-window-pictures OUTPUT_DIR: draws the main window's toolbar icons, animated
// picture, brand previews and program icon into OUTPUT_DIR.

#include <QGuiApplication>
#include <cstdio>

#include "generators/window-pictures/WindowPictures.h"
#include "common/Error.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    // Fonts need a GUI application, but drawing into images needs no display; the
    // off-screen platform also keeps the output the same on every desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    try {
        velmora::resources::WriteWindowPictures(argv[1]);
    } catch (const velmora::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
