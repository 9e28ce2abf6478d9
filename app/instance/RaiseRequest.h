// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "app/instance/InstanceStore.h"

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace velmora::app {

// What a later copy asks of the first copy: to come to the front and, when the later copy
// was started with a file, to open that file.
struct RaiseRequest {
    InstanceHandles handles;
    // An absolute name, the file system's bytes as the later copy was given them.
    std::optional<std::string> fileName;
};

// The longest file name a request carries. It is well above the longest name the system
// opens, so that a name too long to open still reaches the first copy and fails there as
// Open fails on it.
inline constexpr std::size_t kMaxHandedFileName = 16 * 1024;
// The longest request line: two handles of up to 20 characters each, the file name as hex
// digits, the spaces and the newline.
inline constexpr std::size_t kMaxRaiseRequestLine = 2 * 20 + 2 * kMaxHandedFileName + 3;

// One line: both handles in decimal and, when there is a file, its name as lowercase hex
// digits, each separated by a space. A peer can so ask for nothing but the front and one
// named file, and no byte of the name (a space, a newline) can change what the line says.
QByteArray EncodeRaiseRequest(const RaiseRequest& request);

// The request of one line (its newline included or not); none when it is not exactly the
// form above, or names a file that is not absolute, holds a zero byte or is too long.
std::optional<RaiseRequest> DecodeRaiseRequest(const QByteArray& line);

// The first copy's socket in the instance directory, through which a later copy asks it
// to come to the front.
QString RaiseSocketPath(const std::string& instanceDirectory);

// Listens on the socket for as long as it lives and hands every request on. A connection
// carries one request line; a malformed one, a line above kMaxRaiseRequestLine and a
// connection that sends nothing for a while are dropped.
class RaiseListener : public QObject {
  public:
    RaiseListener(const QString& socketPath, std::function<void(const RaiseRequest&)> onRequest);

  private:
    void Accept();
    void Read(QLocalSocket* connection);

    QLocalServer* server_;
    std::function<void(const RaiseRequest&)> onRequest_;
};

// Hands the request to the first copy. Nobody listening is not an error: the first copy
// may have ended and left its handles behind.
void SendRaiseRequest(const QString& socketPath, const RaiseRequest& request);

// Restores the window if it is minimised, raises and activates it, when the handles are
// this process's and this window's, and says so; stale or foreign handles are passed over
// silently.
bool BringToFront(QWidget& window, const InstanceHandles& handles);

}  // namespace velmora::app
