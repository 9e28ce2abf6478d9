/*
 * Links the stored handles with the raise socket: the first copy publishes its process id and
 * window id, and a later copy reads them back and sends them to the first copy's socket.
 */
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QWidget>

#include "app/Dialogs.h"
#include "app/InstanceStore.h"
#include "app/RaiseRequest.h"

namespace velmora::app {

void RaiseFirstCopy(Dialogs& dialogs, const std::string& instanceDirectory) {
    const std::optional<InstanceHandles> handles = ReadInstanceHandles();
    if (!handles) {
        dialogs.ShowError(nullptr, kInstanceReadError);
        return;
    }
    SendRaiseRequest(RaiseSocketPath(instanceDirectory), *handles);
}

void PublishFirstCopy(Dialogs& dialogs, QWidget& mainWindow) {
    // winId() creates the native window if there is none yet.
    const InstanceHandles handles{QCoreApplication::applicationPid(),
                                  static_cast<std::int64_t>(mainWindow.winId())};
    if (!PublishInstanceHandles(handles)) dialogs.ShowError(nullptr, kInstanceWriteError);
}

}  // namespace velmora::app
