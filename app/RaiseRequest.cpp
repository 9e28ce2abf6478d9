/*
 * Carries a request to come forward from a later copy to the first over a local socket, as one
 * text line with a process id and a window id. The sender connects, writes the line and
 * disconnects; the listener decodes each complete line and passes the result to its callback.
 * BringToFront compares both numbers with its own before it touches the window.
 */
#include "app/RaiseRequest.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include "app/TestLog.h"

namespace velmora::app {
namespace {

// Applies to the connect and to the write separately, so a send can block for about 4 seconds.
constexpr int kSendTimeoutMs = 2000;

// One line: the two handles in decimal, separated by a space.
QByteArray EncodeRequest(const InstanceHandles& handles) {
    return QByteArray::number(static_cast<qlonglong>(handles.FirstApplicationHandle)) + ' ' +
           QByteArray::number(static_cast<qlonglong>(handles.FirstFormHandle)) + '\n';
}

// "4711 88\n" gives {4711, 88}; "4711\n", "4711 x\n" and a line with two spaces between the
// numbers (three fields) give nullopt.
std::optional<InstanceHandles> DecodeRequest(const QByteArray& line) {
    const QList<QByteArray> fields = line.trimmed().split(' ');
    if (fields.size() != 2) return std::nullopt;
    bool applicationOk = false;
    bool formOk = false;
    const qlonglong application = fields[0].toLongLong(&applicationOk);
    const qlonglong form = fields[1].toLongLong(&formOk);
    if (!applicationOk || !formOk) return std::nullopt;
    return InstanceHandles{application, form};
}

}  // namespace

QString RaiseSocketPath(const std::string& instanceDirectory) {
    QString directory = QString::fromStdString(instanceDirectory);
    if (!directory.endsWith(QLatin1Char('/'))) directory += QLatin1Char('/');
    return directory + QStringLiteral("velmora.socket");
}

RaiseListener::RaiseListener(const QString& socketPath,
                             std::function<void(const InstanceHandles&)> onRequest)
    : server_(new QLocalServer(this)), onRequest_(std::move(onRequest)) {
    // Only the first copy gets here, so a socket left by a copy that crashed is stale.
    QLocalServer::removeServer(socketPath);
    // Set before listen(), which creates the socket with these access rights.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &RaiseListener::Accept);
    server_->listen(socketPath);
}

void RaiseListener::Accept() {
    while (QLocalSocket* connection = server_->nextPendingConnection()) {
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        connect(connection, &QLocalSocket::readyRead, this, [this, connection] {
            // A line that has arrived only in part stays buffered until readyRead fires again with
            // the rest.
            while (connection->canReadLine()) {
                if (const auto handles = DecodeRequest(connection->readLine())) {
                    onRequest_(*handles);
                }
            }
        });
    }
}

void SendRaiseRequest(const QString& socketPath, const InstanceHandles& handles) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kSendTimeoutMs)) return;
    socket.write(EncodeRequest(handles));
    // write() only queues the bytes; this wait sends them without an event loop, before the local
    // socket object goes.
    socket.waitForBytesWritten(kSendTimeoutMs);
    socket.disconnectFromServer();
}

void BringToFront(QWidget& window, const InstanceHandles& handles) {
    if (handles.FirstApplicationHandle != QCoreApplication::applicationPid() ||
        handles.FirstFormHandle != static_cast<std::int64_t>(window.winId())) {
        return;
    }
    if (window.isMinimized()) window.showNormal();
    window.raise();
    window.activateWindow();
    AppendToTestLog(QStringLiteral("raised"));
}

}  // namespace velmora::app
