// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VelmoraProgram.h"

#include <QApplication>
#include <cerrno>
#include <iostream>
#include <memory>

#include "app/StartOptions.h"
#include "app/dialogs/QtDialogs.h"
#include "app/instance/InstanceLock.h"
#include "app/instance/RaiseRequest.h"
#include "app/instance/SingleInstance.h"
#include "app/window/MainWindow.h"
#include "app/window/SignalClose.h"
#include "common/StandardOutput.h"
#include "firmware/ImageBuffer.h"
#include "scratch/PrivateScratch.h"
#include "scratch/ScratchDirectory.h"

namespace velmora::app {

int RunVelmora(int argc, char* argv[], const ProgramHooks& hooks) {
    // Help, version and wrong options are answered before anything else: no display, window
    // or lock is needed for them.
    errno = 0;
    const StartOptions start =
        ReadStartOptions(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    if (start.exitStatus) {
        // An answer the system did not take (a full disk) is trouble, not success.
        if (const std::string failure = StandardOutputFailure(std::cout); !failure.empty()) {
            std::cerr << "velmora: " << failure << '\n';
            return 2;
        }
        return *start.exitStatus;
    }

    QApplication application(argc, argv);
    QtDialogs qtDialogs;
    Dialogs& dialogs = hooks.dialogs ? *hooks.dialogs : qtDialogs;

    // The scratch directory is decided once, here, from the environment.
    const scratch::Scratch scratch = scratch::Scratch::FromEnvironment();
    const std::optional<std::string> instanceDirectory = InstanceDirectory(scratch);
    const InstanceLock lock(instanceDirectory);
    // The file name exactly as the user gave it: QApplication::arguments() decodes it as
    // UTF-8, which loses the bytes of a name that is not.
    const std::optional<std::string>& fileName = start.file;
    if (lock.HeldByAnotherCopy()) {
        RaiseFirstCopy(dialogs, *instanceDirectory, fileName);
        return 0;
    }

    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // Desktops match the window to the installed desktop entry by this name.
    QApplication::setDesktopFileName(QStringLiteral(VELMORA_APP_ID));
    // Each window shows exactly the title it sets, the about box none. Qt fills an empty title
    // with the display name, which stands for the program's name while it is null; an empty
    // one that is not null fills in nothing and adds nothing to the other titles.
    QApplication::setApplicationDisplayName(QStringLiteral(""));
    firmware::Image image;
    std::unique_ptr<RaiseListener> raiseListener;
    // Before the about box: a later copy started while it is shown finds this copy's handles
    // and its listener, and the file it hands over is opened once the box is closed.
    const auto answerOtherCopies = [&](MainWindow& window) {
        if (hooks.windowCreated) hooks.windowCreated(window);
        if (instanceDirectory) {
            raiseListener = std::make_unique<RaiseListener>(
                RaiseSocketPath(*instanceDirectory), [&](const RaiseRequest& request) {
                    AnswerLaterCopy(window, request, hooks.raised);
                });
        }
        // Signals are taken over before the handles are published: whoever reads the
        // handles and then ends this copy finds it ready to close cleanly.
        CloseOnSignals(window);
        PublishFirstCopy(dialogs, window);
    };
    // The window's scratch files and the decoder library go into a folder of its own inside
    // the scratch directory, removed when the program ends: VELMORA_SCRATCH_DIR may name a
    // folder of the user's own, whose files of the same names the window never touches.
    const scratch::PrivateScratch ownFolder(scratch, "window-");
    MainWindow mainWindow(image, ownFolder.scratch(), dialogs,
                          answerOtherCopies);  // shows the about box
    // A signal while a dialog of the start-up was shown (the about box, a refusal of the file)
    // has closed the window already; it could not end the event loop, which runs only below.
    if (mainWindow.closedQuietly()) return 0;
    mainWindow.show();
    if (fileName) mainWindow.openFile(*fileName);
    if (mainWindow.closedQuietly()) return 0;
    // Files handed over since the start come after this copy's own.
    mainWindow.openHandedFilesFromNowOn();
    if (hooks.running) hooks.running(mainWindow);
    return QApplication::exec();
}

}  // namespace velmora::app
