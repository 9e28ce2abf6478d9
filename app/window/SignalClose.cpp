// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/SignalClose.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <atomic>
#include <csignal>

#include "app/window/CommandDispatch.h"
#include "app/window/MainWindow.h"
#include "scratch/RunAndWait.h"

namespace velmora::app {
namespace {

// The signal handler may only write to this pipe and set the flag; the event loop reads the
// pipe, long work the flag.
int gSignalPipe[2] = {-1, -1};
std::atomic<bool> gSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);
QPointer<QSocketNotifier> gNotifier;

class Signalled final : public StopRequest {
  public:
    bool Requested() const noexcept override { return gSignalled.load(); }
};

extern "C" void NoteSignal(int) {
    gSignalled = true;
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
    gSignalled = false;
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &form);
    gNotifier = notifier;
    // A signal ends the window it was taken over for; a window made after it starts unstopped.
    QObject::connect(notifier, &QObject::destroyed, [] { gSignalled = false; });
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

const StopRequest& SignalStop() {
    static const Signalled signalled;
    return signalled;
}

// A notifier that has fired stays off: the close it started is under way.
SignalCloseDeferred::SignalCloseDeferred() : deferred_(gNotifier && gNotifier->isEnabled()) {
    if (deferred_) gNotifier->setEnabled(false);
}

SignalCloseDeferred::~SignalCloseDeferred() {
    // A signal that came meanwhile is still in the pipe: the notifier fires at once.
    if (deferred_ && gNotifier) gNotifier->setEnabled(true);
}

}  // namespace velmora::app
