// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/testing/OpenedFileLog.h"

#include <QMetaObject>
#include <QtGlobal>

#include "app/document/FirmwareDocument.h"
#include "app/testing/TestLog.h"
#include "app/window/MainWindow.h"
#include "app/window/QtText.h"

namespace velmora::app {

void LogOpenedFiles(MainWindow& window) {
    auto* document = window.findChild<FirmwareDocument*>(QStringLiteral("firmwareDocument"));
    // Without its document the test build would note no open: every process test waiting
    // for one would time out instead of saying why.
    if (document == nullptr) qFatal("velmora-under-test: the window has no firmwareDocument");
    QObject::connect(document, &FirmwareDocument::opened, &window, [document, &window] {
        // The document tells of the file as soon as it is read, before the window shows it
        // (title, views); one command may open several handed-over files, so the name is
        // taken now and the line queued behind the command.
        const QString line = QStringLiteral("opened: ") + FileNameText(document->fileName());
        QMetaObject::invokeMethod(
            &window, [line] { AppendToTestLog(line); }, Qt::QueuedConnection);
    });
}

}  // namespace velmora::app
