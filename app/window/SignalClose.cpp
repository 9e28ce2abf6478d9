// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/SignalClose.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <csignal>

#include "app/window/CommandDispatch.h"
#include "app/window/MainWindow.h"
#include "scratch/RunAndWait.h"

namespace velmora::app {
namespace {

// The signal handler may only write to this pipe; the event loop reads it.
int gSignalPipe[2] = {-1, -1};

extern "C" void NoteSignal(int) {
    // An encoder that runs would hold the window up to its time limit: it ends at once.
    scratch::StopRunningBatch();
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &byte, 1);
}

// quit() ends the event loop main() runs and, with it, the loop of a dialog shown from it.
// Before that loop runs (the about box of the start-up) quit() does nothing: the dialogs
// shown are rejected, which ends their loops, and main() sees the window closed.
void EndEveryEventLoop() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window);
            dialog != nullptr && dialog->isVisible()) {
            dialog->reject();
        }
    }
    QCoreApplication::quit();
}

}  // namespace

void CloseOnSignals(MainWindow& form) {
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &form);
    QObject::connect(notifier, &QSocketNotifier::activated, &form, [&form, notifier] {
        notifier->setEnabled(false);
        form.closeQuietly();
        EndEveryEventLoop();
    });
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace velmora::app
