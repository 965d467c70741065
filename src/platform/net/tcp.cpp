#include "platform/net/tcp.h"

#include <QCoreApplication>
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

TcpLink::TcpLink(const QString& host, int port) : socket_(std::make_unique<QTcpSocket>()) {
    socket_->setProxy(QNetworkProxy::NoProxy);
    if (std::in_range<quint16>(port) && port > 0)
        socket_->connectToHost(host, static_cast<quint16>(port));
}

TcpLink::~TcpLink() {
    socket_->abort();
}

TcpLink::State TcpLink::look() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    switch (socket_->state()) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState: return State::Connecting;
    case QAbstractSocket::ConnectedState: socket_->flush(); return State::Connected;
    default: return State::Closed;
    }
}

bool TcpLink::send(const QByteArray& bytes) {
    if (socket_->state() != QAbstractSocket::ConnectedState ||
        socket_->write(bytes) != bytes.size())
        return false;
    socket_->flush();
    return true;
}

QByteArray TcpLink::take() {
    // A look with no time to wait: it reads what the line holds, and notices a hang-up.
    if (socket_->state() == QAbstractSocket::ConnectedState && socket_->bytesAvailable() == 0)
        socket_->waitForReadyRead(0);
    return socket_->readAll();
}

}  // namespace ravik
