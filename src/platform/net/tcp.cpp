#include "platform/net/tcp.h"

#include <QNetworkProxy>
#include <QTcpSocket>

namespace ravik {

TcpConnection::TcpConnection(const QString& host, int port, std::chrono::milliseconds timeout)
    : host_(host), timeout_msecs_(static_cast<int>(timeout.count())),
      socket_(std::make_unique<QTcpSocket>()) {
    socket_->setProxy(QNetworkProxy::NoProxy);
    if (std::in_range<quint16>(port))
        socket_->connectToHost(host, static_cast<quint16>(port));
    if (!socket_->waitForConnected(timeout_msecs_))
        throw Unreachable(QString("Na server %1:%2 sa nepodarilo pripojiť.").arg(host).arg(port));
}

TcpConnection::~TcpConnection() = default;

void TcpConnection::send(const QByteArray& bytes) {
    bool going = socket_->write(bytes) == bytes.size();
    while (going && socket_->bytesToWrite() > 0)
        going = socket_->waitForBytesWritten(timeout_msecs_);
    if (!going)
        throw Interrupted("Server " + host_ + " neprijal odosielané údaje.");
}

QByteArray TcpConnection::receive(qint64 most) {
    if (socket_->bytesAvailable() > 0 || socket_->waitForReadyRead(timeout_msecs_))
        return socket_->read(most);
    if (socket_->error() == QAbstractSocket::RemoteHostClosedError)
        return {};
    throw Interrupted("Server " + host_ + " neodpovedal.");
}

}  // namespace ravik
