#pragma once

#include "framer.h"
#include "message.h"
#include "version.h"

#include <QObject>
#include <QTcpSocket>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A bare player for tests, bots and benchmarks: connects to a host over TCP,
// frames what it sends and keeps every message it receives, in order. The
// waits run the event loop until the awaited message arrives, so a host in
// the same process goes on working meanwhile.
class ProtocolClient : public QObject {
    Q_OBJECT

public:
    /** Long enough for a loaded machine; waits normally end much sooner. */
    static constexpr int DefaultTimeout = 10 * 1000;

    explicit ProtocolClient(QObject *parent = nullptr);

    /** Connects to 127.0.0.1:port and waits until the connection is up. */
    bool connectTo(quint16 port, int timeoutMs = DefaultTimeout);
    /** Starts connecting to host:port and returns at once; changed() tells when the state moves. */
    void open(const QString &host, quint16 port);
    /** Connects, waits for the host's greeting and logs in under `name`; returns the slot, or 0 on failure. */
    int login(quint16 port, const std::string &name, std::string_view version = quenzarVersion);
    /** Sends one message text; the terminator is added. */
    void send(std::string_view text);
    void send(const Message &message) { send(message.text()); }
    /** After login in slot 1: presents the operator key of a headless host, which then lets this connection remove players. Hosts without a key ignore it. */
    void presentOperatorKey(std::string_view key);
    /** Sends bytes exactly as given (for framing tests). */
    void sendRaw(const QByteArray &bytes);
    /** Closes the connection. */
    void close();

    /** Where the connection stands (connecting, connected, closing, unconnected). */
    QAbstractSocket::SocketState state() const { return m_socket.state(); }
    /** True while the connection is up. */
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    /** The slot the host greeted this connection with; 0 before the greeting. */
    int slot() const { return m_slot; }
    /** Every message received so far, terminators removed. */
    const std::vector<std::string> &received() const { return m_received; }
    /** How many received messages carry this command name. */
    int count(std::string_view command) const;
    /** Forgets the messages received so far. */
    void clear();
    /** Whether received() keeps every message (the default); a long-running player that only reads onMessage turns it off. */
    void setKeepHistory(bool keep) { m_keepHistory = keep; }

    /** Waits for the next message with this command name after the last one waited for; returns it, or nothing on time-out. */
    std::optional<std::string> waitFor(std::string_view command, int timeoutMs = DefaultTimeout);
    /** Waits until `condition` holds, re-checking after every message or state change. */
    bool waitUntil(const std::function<bool()> &condition, int timeoutMs = DefaultTimeout);
    /** Waits until the host has closed the connection. */
    bool waitForClosed(int timeoutMs = DefaultTimeout);

    /** Called for each message as it arrives (before any wait sees it). */
    std::function<void(const std::string &)> onMessage;

signals:
    /** A message arrived or the connection changed state. */
    void changed();

private:
    void readAll();

    QTcpSocket m_socket;
    Framer m_framer;
    std::vector<std::string> m_received;
    std::size_t m_cursor = 0;
    int m_slot = 0;
    bool m_keepHistory = true;
};

/** The command name of a message (the text before its first "+"). */
std::string_view commandOf(std::string_view message);
/** The fields of a message after its command name. */
std::vector<std::string> fieldsOf(std::string_view message);
