// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/BesideTheWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <thread>

#include "app/window/CommandDispatch.h"
#include "app/window/SignalClose.h"

namespace velmora::app {
namespace {

bool workRuns = false;
bool closeWaits = false;

// The window takes no input and shows the busy cursor for as long as the work runs, also
// when it fails.
class ShownAsWorking {
  public:
    explicit ShownAsWorking(QWidget& window) : window_(window) {
        window_.setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        workRuns = true;
    }
    ~ShownAsWorking() {
        workRuns = false;
        QApplication::restoreOverrideCursor();
        window_.setEnabled(true);
    }
    ShownAsWorking(const ShownAsWorking&) = delete;
    ShownAsWorking& operator=(const ShownAsWorking&) = delete;

  private:
    QWidget& window_;
};

}  // namespace

void WorkBesideTheWindow(QWidget& window, const std::function<void()>& work) {
    const ShownAsWorking shown(window);
    const SignalCloseDeferred closeOnSignalWaits;
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Taken by the loop also when it is not yet running.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop ends before the work only when the whole program quits: the work ends first.
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

bool CloseAfterTheWork(QWidget& window) {
    if (!workRuns) return false;
    if (!closeWaits) {
        closeWaits = true;
        WhenNoCommandRuns([target = QPointer<QWidget>(&window)] {
            closeWaits = false;
            if (target) target->close();
        });
    }
    return true;
}

}  // namespace velmora::app
