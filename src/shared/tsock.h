#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>
#include <string_view>

class QTcpServer;
class QTcpSocket;

// An error raised by a socket operation; its text is one of the fixed
// reports ("Listen - Error Binding Socket", "Send - Socket Not Connected"...).
class ESockException : public std::runtime_error {
public:
    explicit ESockException(const std::string &what, std::string detail = {})
        : std::runtime_error(what), m_detail(std::move(detail))
    {
    }

    /** What the fixed report leaves out, such as the port and the system's reason; may be empty. */
    const std::string &detail() const { return m_detail; }

private:
    std::string m_detail;
};

// One non-blocking TCP endpoint of the game: either a listener that accepts
// connections (the host's Sock1) or a connection (an accepted socket, the
// player's sock, the lobby link Sock11). Network events arrive as signals on
// the thread that owns it; nothing blocks.
class TSock : public QObject {
    Q_OBJECT

public:
    /** Kinds of status report, in the order the game numbers them. */
    enum SocketInfo { siLookup, siConnect, siClose, siListen, siReceive, siSend, siAccept, siError };
    Q_ENUM(SocketInfo)

    /** The status text of a connection that has ended; the one text the game acts on. */
    static inline const QString SocketClosed = QStringLiteral("Socket Closed");
    /** One read takes at most this many bytes, so a fast peer cannot starve the others. */
    static constexpr qint64 MaxRead = 32768;
    /** How long a closed connection may take to hand its last bytes to the network. */
    static constexpr int LingerTimeout = 5 * 1000;

    explicit TSock(QObject *parent = nullptr);
    /** Closes the socket first, letting queued bytes go out. */
    ~TSock() override;

    /** Address to connect to (Open); for an accepted socket, the peer's address. */
    QString hostName() const { return m_hostName; }
    void setHostName(const QString &name) { m_hostName = name; }
    /** Port as text: where Open connects, where a listener binds ("0" picks a free port). */
    QString portName() const { return m_portName; }
    void setPortName(const QString &port) { m_portName = port; }
    /** A number kept with the socket; the host keeps an accepted socket's slot here. */
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    /** Starts (true) or stops (false) listening on all local addresses; throws ESockException. */
    void setListen(bool on);
    /** True while listening. */
    bool listening() const { return m_state == State::Listening; }
    /** True while a connection is up (not while it is still being made). */
    bool connected() const { return m_state == State::Connected; }
    /** The port actually bound by a listener, or the local port of a connection; 0 when neither. */
    quint16 localPort() const;

    /** Starts connecting to hostName():portName() and returns at once; success arrives as an siConnect report, failure as siError. */
    void Open();
    /** On a listener, takes the waiting connection into a new connected TSock owned by the listener; nullptr when none waits. Throws when not listening. */
    TSock *Accept();
    /** Queues bytes for sending; they leave as fast as the network takes them. Throws when not connected or on a listener. */
    void Send(std::string_view bytes);
    /** Bytes received and not yet taken. */
    qint64 bytesAvailable() const;
    /** Takes what has been received, at most MaxRead bytes; call again while bytesAvailable() says more waits. */
    QByteArray Receive();
    /** Closes the socket. A connection reports "Socket Closed" once; bytes already sent still go out. */
    void Close();
    /** Closes the socket like Close, but drops what has not been sent yet (for a peer that stopped reading). */
    void Abort();
    /** Bytes handed to Send that the network has not taken yet. */
    qint64 bytesToWrite() const;

signals:
    /** A connection waits on this listener; take it with Accept(). */
    void OnAccept(TSock *sender);
    /** Data arrived; `count` is the number of bytes waiting. */
    void OnRead(TSock *sender, qint64 count);
    /** A status report: connected, listening, closed ("Socket Closed"), or an error text. */
    void OnInfo(TSock *sender, TSock::SocketInfo kind, const QString &text);
    /** The peer closed the connection. The socket closes itself afterwards unless the handler did. */
    void OnDisconnect(TSock *sender);

private:
    enum class State { Idle, Listening, Connecting, Connected, Closed };

    void adopt(QTcpSocket *socket);
    void releaseSocket();
    void socketConnected();
    void socketDisconnected();
    void socketError();

    State m_state = State::Idle;
    QString m_hostName;
    QString m_portName;
    int m_tag = 0;
    QTcpServer *m_server = nullptr;
    QTcpSocket *m_socket = nullptr;
};
