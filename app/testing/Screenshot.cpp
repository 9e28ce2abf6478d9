// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/testing/Screenshot.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace velmora::app {

void SaveScreenshotIfAsked(QWidget& mainWindow) {
    const QString file = qEnvironmentVariable("VELMORA_SCREENSHOT");
    if (file.isEmpty()) return;
    // Queued behind the start-up work, so the picture shows the window as the user gets it.
    QTimer::singleShot(0, &mainWindow, [&mainWindow, file] {
        mainWindow.grab().save(file, "PNG");
        mainWindow.close();
    });
}

}  // namespace velmora::app
