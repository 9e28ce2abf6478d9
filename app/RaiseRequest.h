#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "app/InstanceStore.h"

class QLocalServer;
class QWidget;

namespace velmora::app {

// The first copy's socket in the instance directory, through which a later copy asks it
// to come to the front.
QString RaiseSocketPath(const std::string& instanceDirectory);

// Listens on the socket for as long as it lives and hands every request's handles on.
class RaiseListener : public QObject {
  public:
    RaiseListener(const QString& socketPath, std::function<void(const InstanceHandles&)> onRequest);

  private:
    void Accept();

    QLocalServer* server_;
    std::function<void(const InstanceHandles&)> onRequest_;
};

// Hands the handles to the first copy. Nobody listening is not an error: the first copy
// may have ended and left its handles behind.
void SendRaiseRequest(const QString& socketPath, const InstanceHandles& handles);

// Restores the window if it is minimised, raises and activates it, when the handles are
// this process's and this window's; stale or foreign handles are passed over silently.
void BringToFront(QWidget& window, const InstanceHandles& handles);

}  // namespace velmora::app
