// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-under-test: the desktop program with the switches the process tests and
// scripts/screenshot.sh run it by, VELMORA_TEST_LOG (TestLog.h) and VELMORA_SCREENSHOT
// (Screenshot.h). Built with the tests only, never installed.
#include <QString>

#include "app/VelmoraProgram.h"
#include "app/testing/LoggingDialogs.h"
#include "app/testing/OpenedFileLog.h"
#include "app/testing/Screenshot.h"
#include "app/testing/TestLog.h"
#include "app/window/MainWindow.h"

using namespace velmora::app;

int main(int argc, char* argv[]) {
    LoggingDialogs loggingDialogs;
    ProgramHooks hooks;
    if (TestLogEnabled()) {
        hooks.dialogs = &loggingDialogs;
        hooks.windowCreated = LogOpenedFiles;
        hooks.raised = [] { AppendToTestLog(QStringLiteral("raised")); };
    }
    hooks.running = SaveScreenshotIfAsked;
    return RunVelmora(argc, argv, hooks);
}
