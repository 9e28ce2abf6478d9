// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/instance/SingleInstance.h"

#include <QCoreApplication>
#include <QWidget>
#include <filesystem>
#include <system_error>

#include "app/dialogs/Dialogs.h"
#include "app/instance/InstanceStore.h"
#include "app/instance/RaiseRequest.h"
#include "app/window/CommandDispatch.h"
#include "app/window/MainWindow.h"

namespace velmora::app {

// Joins the two sides of the one-copy rule. The first copy publishes its handles; a later one
// reads them and sends them back through the socket, and the first acts only when they name its
// own window. File names are made absolute in the later copy, before sending, because the first
// may run in another working folder. A name that cannot be made absolute is left out, and the
// request then only raises the window.
void RaiseFirstCopy(Dialogs& dialogs, const std::string& instanceDirectory,
                    const std::optional<std::string>& fileName) {
    const std::optional<InstanceHandles> handles = ReadInstanceHandles();
    if (!handles) {
        dialogs.ShowError(nullptr, kInstanceReadError);
        return;
    }
    SendRaiseRequest(RaiseSocketPath(instanceDirectory),
                     {*handles, fileName ? AbsoluteFileName(*fileName) : std::nullopt});
}

void PublishFirstCopy(Dialogs& dialogs, QWidget& mainWindow) {
    // winId() creates the native window if there is none yet, so the id exists even before the
    // window is shown.
    const InstanceHandles handles{QCoreApplication::applicationPid(),
                                  static_cast<std::int64_t>(mainWindow.winId())};
    if (!PublishInstanceHandles(handles)) dialogs.ShowError(nullptr, kInstanceWriteError);
}

void AnswerLaterCopy(MainWindow& window, const RaiseRequest& request,
                     const std::function<void()>& raised) {
    if (!BringToFront(window, request.handles)) return;
    if (raised) raised();
    if (!request.fileName) return;
    window.handOver(*request.fileName);
}

std::optional<std::string> AbsoluteFileName(const std::string& fileName) {
    if (fileName.empty()) return std::nullopt;
    const std::filesystem::path given(fileName);
    std::filesystem::path absolute;
    // An absolute name needs no working folder: `absolute` starts empty and takes its root from
    // the first step.
    if (given.is_relative()) {
        std::error_code failure;
        absolute = std::filesystem::current_path(failure);
        if (failure) return std::nullopt;
    }
    // "." steps name the same folder whatever the links; ".." steps may not, so they stay.
    for (const std::filesystem::path& step : given) {
        // In /home/u, "./a/../b.bin" becomes "/home/u/a/../b.bin".
        if (step != ".") absolute /= step;
    }
    return absolute.string();
}

}  // namespace velmora::app
