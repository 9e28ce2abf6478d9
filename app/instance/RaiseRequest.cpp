// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/instance/RaiseRequest.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

namespace velmora::app {
namespace {

// Carries a later copy's request to the first copy over a local socket, as one line of text. The
// sender blocks, with this limit on each wait, and needs no event loop. The receiver is driven by
// signals: Accept takes the connections, Read waits for a whole line, decodes it and calls the
// callback. EncodeRaiseRequest and DecodeRaiseRequest must stay in step, since a line that cannot
// be decoded is dropped without a reply.
constexpr int kSendTimeoutMs = 2000;
// A later copy sends its line at once; a connection still silent after this is dropped.
constexpr int kConnectionPatienceMs = 10'000;

std::optional<std::int64_t> DecimalHandle(const QByteArray& field) {
    bool ok = false;
    const qlonglong value = field.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

bool IsLowercaseHex(const QByteArray& field) {
    for (const char c : field) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::optional<std::string> HandedFileName(const QByteArray& hex) {
    // Checked before decoding because fromHex() skips characters that are not hex digits and
    // accepts an odd count. "2f61" passes and gives "/a"; "2f6" and "2F61" are refused.
    if (hex.isEmpty() || hex.size() % 2 != 0 || !IsLowercaseHex(hex) ||
        static_cast<std::size_t>(hex.size()) / 2 > kMaxHandedFileName) {
        return std::nullopt;
    }
    const QByteArray name = QByteArray::fromHex(hex);
    if (!name.startsWith('/') || name.contains('\0')) return std::nullopt;
    return name.toStdString();
}

// The connection goes, and nothing of it is read again.
void Drop(QLocalSocket* connection) {
    // abort() closes at once and discards what is unread. Deletion is put off because this can run
    // inside a signal of the connection itself; a second deleteLater() from the disconnected
    // signal does no harm.
    connection->abort();
    connection->deleteLater();
}

}  // namespace

QByteArray EncodeRaiseRequest(const RaiseRequest& request) {
    // Handles 4242 and 7 with the file "/a" give "4242 7 2f61" and a newline.
    QByteArray line =
        QByteArray::number(static_cast<qlonglong>(request.handles.FirstApplicationHandle)) + ' ' +
        QByteArray::number(static_cast<qlonglong>(request.handles.FirstFormHandle));
    if (request.fileName) line += ' ' + QByteArray::fromStdString(*request.fileName).toHex();
    return line + '\n';
}

std::optional<RaiseRequest> DecodeRaiseRequest(const QByteArray& line) {
    if (static_cast<std::size_t>(line.size()) > kMaxRaiseRequestLine) return std::nullopt;
    // split() keeps empty fields, so a doubled or trailing space leaves one, which is then refused
    // as a number or as a name.
    const QList<QByteArray> fields = (line.endsWith('\n') ? line.chopped(1) : line).split(' ');
    if (fields.size() != 2 && fields.size() != 3) return std::nullopt;
    const std::optional<std::int64_t> application = DecimalHandle(fields[0]);
    const std::optional<std::int64_t> form = DecimalHandle(fields[1]);
    if (!application || !form) return std::nullopt;
    RaiseRequest request{{*application, *form}, std::nullopt};
    if (fields.size() == 3) {
        request.fileName = HandedFileName(fields[2]);
        // A bad name refuses the whole request; it is not cut down to one that only raises the
        // window.
        if (!request.fileName) return std::nullopt;
    }
    return request;
}

QString RaiseSocketPath(const std::string& instanceDirectory) {
    QString directory = QString::fromStdString(instanceDirectory);
    if (!directory.endsWith(QLatin1Char('/'))) directory += QLatin1Char('/');
    return directory + QStringLiteral("velmora.socket");
}

RaiseListener::RaiseListener(const QString& socketPath,
                             std::function<void(const RaiseRequest&)> onRequest)
    : server_(new QLocalServer(this)), onRequest_(std::move(onRequest)) {
    // Only the first copy gets here, so a socket left by a copy that crashed is stale.
    QLocalServer::removeServer(socketPath);
    // Has to be set before listen(), which creates the socket with access for this user only.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &RaiseListener::Accept);
    server_->listen(socketPath);
}

void RaiseListener::Accept() {
    // Several connections may be waiting by the time the signal is handled, so all are taken.
    while (QLocalSocket* connection = server_->nextPendingConnection()) {
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        connect(connection, &QLocalSocket::readyRead, this,
                [this, connection] { Read(connection); });
        // The time runs from here and is not extended by arriving bytes. With the connection as
        // its context, the timer is dropped when the connection is deleted.
        QTimer::singleShot(kConnectionPatienceMs, connection, [connection] { Drop(connection); });
    }
}

void RaiseListener::Read(QLocalSocket* connection) {
    // A line may arrive in pieces: an unfinished one stays in the buffer until the next readyRead,
    // unless it has already outgrown the limit.
    if (!connection->canReadLine()) {
        if (static_cast<std::size_t>(connection->bytesAvailable()) > kMaxRaiseRequestLine) {
            Drop(connection);
        }
        return;
    }
    const QByteArray line = connection->readLine(static_cast<qint64>(kMaxRaiseRequestLine) + 1);
    // The request may open a file and show a dialog: the connection is done with before.
    Drop(connection);
    // readLine() cuts a line that is too long before its newline, so the cut piece stops here.
    if (!line.endsWith('\n')) return;
    if (const std::optional<RaiseRequest> request = DecodeRaiseRequest(line)) onRequest_(*request);
}

void SendRaiseRequest(const QString& socketPath, const RaiseRequest& request) {
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kSendTimeoutMs)) return;
    socket.write(EncodeRaiseRequest(request));
    // No event loop is relied on to empty the socket's buffer, so the waiting is done here; a
    // failure or a timeout ends it too.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kSendTimeoutMs)) {
    }
    socket.disconnectFromServer();
    // Qt warns when waitForDisconnected() is called on a socket that is already unconnected.
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(kSendTimeoutMs);
    }
}

bool BringToFront(QWidget& window, const InstanceHandles& handles) {
    if (handles.FirstApplicationHandle != QCoreApplication::applicationPid() ||
        handles.FirstFormHandle != static_cast<std::int64_t>(window.winId())) {
        return false;
    }
    if (window.isMinimized()) window.showNormal();
    window.raise();
    window.activateWindow();
    return true;
}

}  // namespace velmora::app
