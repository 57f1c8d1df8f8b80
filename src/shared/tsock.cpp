#include "tsock.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

quint16 portNumber(const QString &text, const char *operation)
{
    bool ok = false;
    const uint port = text.toUInt(&ok);
    if (!ok || port > 65535)
        throw ESockException(std::string(operation) + " - Invalid Port");
    return static_cast<quint16>(port);
}

} // namespace

TSock::TSock(QObject *parent) : QObject(parent) {}

TSock::~TSock()
{
    if (m_server)
        m_server->close();
    releaseSocket();
}

void TSock::setListen(bool on)
{
    if (!on) {
        if (m_state == State::Listening) {
            m_server->close();
            m_state = State::Idle;
        }
        return;
    }
    if (m_state == State::Listening)
        return;
    if (m_state == State::Connecting || m_state == State::Connected)
        throw ESockException("Listen - Error Binding Socket");
    const quint16 port = portNumber(m_portName, "Listen");
    if (!m_server) {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, [this] { emit OnAccept(this); });
    }
    if (!m_server->listen(QHostAddress::Any, port)) {
        // The fixed text tells the game's players nothing they can act on; the
        // detail names the port and what stands in the way.
        QString reason = m_server->errorString();
        if (m_server->serverError() == QAbstractSocket::AddressInUseError)
            reason = QStringLiteral("another program already uses it (%1)").arg(reason);
        else if (m_server->serverError() == QAbstractSocket::SocketAccessError)
            reason = QStringLiteral("this user may not use it (%1)").arg(reason);
        const std::string detail = QStringLiteral("Port %1: %2").arg(port).arg(reason).toStdString();
        switch (m_server->serverError()) {
        case QAbstractSocket::AddressInUseError:
        case QAbstractSocket::SocketAccessError:
        case QAbstractSocket::SocketAddressNotAvailableError:
        case QAbstractSocket::UnsupportedSocketOperationError:
            throw ESockException("Listen - Error Binding Socket", detail);
        default:
            throw ESockException("Listen - Error Starting Listen", detail);
        }
    }
    m_state = State::Listening;
    emit OnInfo(this, siListen, QStringLiteral("Listening on port %1").arg(m_server->serverPort()));
}

quint16 TSock::localPort() const
{
    if (m_state == State::Listening)
        return m_server->serverPort();
    return m_socket ? m_socket->localPort() : 0;
}

void TSock::Open()
{
    if (m_state == State::Listening)
        throw ESockException("Open - Socket Is Listening");
    const quint16 port = portNumber(m_portName, "Open");
    releaseSocket();
    adopt(new QTcpSocket(this));
    m_state = State::Connecting;
    emit OnInfo(this, siLookup, QStringLiteral("Looking up %1").arg(m_hostName));
    m_socket->connectToHost(m_hostName, port);
}

TSock *TSock::Accept()
{
    if (m_state != State::Listening)
        throw ESockException("Accept - Socket Not In Listening Mode");
    QTcpSocket *socket = m_server->nextPendingConnection();
    if (!socket)
        return nullptr;
    auto *accepted = new TSock(this);
    // A dual-stack listener sees IPv4 peers as "::ffff:a.b.c.d"; players know them as a.b.c.d.
    bool isIPv4 = false;
    const quint32 ipv4 = socket->peerAddress().toIPv4Address(&isIPv4);
    accepted->m_hostName = isIPv4 ? QHostAddress(ipv4).toString() : socket->peerAddress().toString();
    accepted->m_portName = m_portName;
    accepted->adopt(socket);
    accepted->m_state = State::Connected;
    emit OnInfo(this, siAccept, QStringLiteral("Accepted %1").arg(accepted->m_hostName));
    return accepted;
}

void TSock::Send(std::string_view bytes)
{
    if (m_state == State::Listening)
        throw ESockException("Send - Cannot Send On A Listener Socket");
    if (m_state != State::Connected)
        throw ESockException("Send - Socket Not Connected");
    m_socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

qint64 TSock::bytesAvailable() const
{
    return m_socket ? m_socket->bytesAvailable() : 0;
}

QByteArray TSock::Receive()
{
    return m_socket ? m_socket->read(MaxRead) : QByteArray();
}

void TSock::Close()
{
    if (m_state == State::Listening) {
        setListen(false);
        return;
    }
    const bool wasOpen = m_state == State::Connecting || m_state == State::Connected;
    releaseSocket();
    m_state = State::Closed;
    // Reported once per connection: a second Close of the same socket stays
    // silent, so a handler that closes on "Socket Closed" cannot loop.
    if (wasOpen)
        emit OnInfo(this, siClose, SocketClosed);
}

void TSock::Abort()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    Close();
}

qint64 TSock::bytesToWrite() const
{
    return m_socket ? m_socket->bytesToWrite() : 0;
}

void TSock::adopt(QTcpSocket *socket)
{
    m_socket = socket;
    m_socket->setParent(this);
    // Small game messages must leave at once, not wait for the peer's
    // acknowledgement of the previous one.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Qt then reads no more than this from the network until we take it,
    // which keeps one read at MaxRead bytes.
    m_socket->setReadBufferSize(MaxRead);
    connect(m_socket, &QTcpSocket::connected, this, &TSock::socketConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &TSock::socketDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &TSock::socketError);
    connect(m_socket, &QTcpSocket::readyRead, this,
            [this] { emit OnRead(this, m_socket->bytesAvailable()); });
}

void TSock::releaseSocket()
{
    if (!m_socket)
        return;
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() > 0) {
        // Deleting a socket drops what it has not sent yet (such as the
        // "full" notice to a turned-away player): let it linger on its own
        // until the bytes are out or the peer stops taking them.
        socket->setParent(nullptr);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(LingerTimeout, socket, [socket] { socket->abort(); socket->deleteLater(); });
        socket->disconnectFromHost();
        return;
    }
    socket->abort();
    socket->deleteLater();
}

void TSock::socketConnected()
{
    m_state = State::Connected;
    // Set again now that the connection exists: set on a socket still
    // looking up its host, the option is lost, and a click would wait for
    // the host's delayed acknowledgement of the chat line sent before it.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    emit OnInfo(this, siConnect, QStringLiteral("Connected to %1").arg(m_hostName));
}

void TSock::socketDisconnected()
{
    if (m_state != State::Connected)
        return;
    emit OnDisconnect(this);
    if (m_state == State::Connected)
        Close();
}

void TSock::socketError()
{
    if (!m_socket)
        return;
    const QAbstractSocket::SocketError error = m_socket->error();
    // The peer closing is the ordinary end of a connection, reported as
    // OnDisconnect; it is no error.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    const QString text = m_socket->errorString();
    if (m_state == State::Connecting) {
        releaseSocket();
        m_state = State::Closed;
    }
    emit OnInfo(this, siError, text);
}
