/*
 * Drives one TCP connection to a host, framing outgoing text and collecting incoming messages in
 * order. readAll decodes bytes through the framer, takes the slot from the login request, calls
 * onMessage, stores the message and emits changed. waitUntil runs a local event loop on changed
 * until a condition holds or time runs out. waitFor moves a shared cursor through the received
 * list, so successive calls return successive matches; login and clear move that cursor too.
 */
#include "protocolclient.h"

#include "fields.h"
#include "messages.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTimer>

#include <deque>

ProtocolClient::ProtocolClient(QObject *parent) : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, &ProtocolClient::readAll);
    connect(&m_socket, &QTcpSocket::stateChanged, this, &ProtocolClient::changed);
    // Only a connected socket keeps this option: set while the host name
    // is still being looked up, it is lost.
    connect(&m_socket, &QTcpSocket::connected, this,
            [this] { m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1); });
}

bool ProtocolClient::connectTo(quint16 port, int timeoutMs)
{
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    return waitUntil([this] { return isConnected(); }, timeoutMs);
}

void ProtocolClient::open(const QString &host, quint16 port)
{
    // A fresh framer drops any partial message left from an earlier connection, and the slot is 0
    // again until a new login request names one.
    m_framer = Framer();
    m_slot = 0;
    m_socket.connectToHost(host, port);
}

int ProtocolClient::login(quint16 port, const std::string &name, std::string_view version)
{
    // readAll sets m_slot from the login request before storing it, so by the next line m_slot
    // holds the slot the host offered.
    if (!connectTo(port) || !waitFor(msg::SendLoginInfo::name))
        return 0;
    send(msg::LoginInfo{m_slot, std::string(version), name}.text());
    const int own = m_slot;
    // Greeted means a NewPlayerInfo whose first field is our slot. The cursor then moves past it,
    // so a later waitFor skips everything before the greeting; with slot 3 found at index 5, the
    // cursor becomes 6.
    const bool greeted = waitUntil([this, own] {
        for (std::size_t i = 0; i < m_received.size(); ++i) {
            const SplitMessage split = splitMessage(m_received[i]);
            if (split.name == msg::NewPlayerInfo::name && FieldCutter(split.rest).text() == std::to_string(own)) {
                m_cursor = std::max(m_cursor, i + 1);
                return true;
            }
        }
        return false;
    });
    return greeted ? own : 0;
}

void ProtocolClient::send(std::string_view text)
{
    const std::string wire = Framer::frame(text);
    m_socket.write(wire.data(), static_cast<qint64>(wire.size()));
}

void ProtocolClient::presentOperatorKey(std::string_view key)
{
    send(msg::OperatorKey{std::string(key)}.text());
}

void ProtocolClient::sendRaw(const QByteArray &bytes)
{
    m_socket.write(bytes);
    // flush writes out what it can at once instead of waiting for the event loop.
    m_socket.flush();
}

void ProtocolClient::close()
{
    m_socket.disconnectFromHost();
}

int ProtocolClient::count(std::string_view command) const
{
    int n = 0;
    for (const std::string &message : m_received)
        if (commandOf(message) == command)
            ++n;
    return n;
}

void ProtocolClient::clear()
{
    m_received.clear();
    m_cursor = 0;
}

std::optional<std::string> ProtocolClient::waitFor(std::string_view command, int timeoutMs)
{
    std::optional<std::string> found;
    waitUntil(
        [&] {
            for (; m_cursor < m_received.size(); ++m_cursor) {
                if (commandOf(m_received[m_cursor]) == command) {
                    // The post-increment returns this match and leaves the cursor just after it,
                    // so the next waitFor starts beyond it.
                    found = m_received[m_cursor++];
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

bool ProtocolClient::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    if (condition())
        return true;
    // The condition is checked once per change and never again after it
    // held: a waitFor's condition moves the cursor each time it is asked.
    bool held = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Only this client's own signal re-checks the condition, that is, new messages from readAll
    // and socket state changes; when the timer quits the loop, held stays false.
    connect(this, &ProtocolClient::changed, &loop, [&] {
        if (!held && condition()) {
            held = true;
            loop.quit();
        }
    });
    deadline.start(timeoutMs);
    loop.exec();
    return held;
}

bool ProtocolClient::waitForClosed(int timeoutMs)
{
    return waitUntil([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; },
                     timeoutMs);
}

void ProtocolClient::readAll()
{
    std::deque<std::string> messages;
    const QByteArray bytes = m_socket.readAll();
    m_framer.feed(std::string_view(bytes.constData(), bytes.size()), messages);
    for (std::string &message : messages) {
        const SplitMessage split = splitMessage(message);
        // A malformed slot field leaves the slot at 0, the same as no greeting at all.
        if (split.name == msg::SendLoginInfo::name) {
            try {
                m_slot = msg::SendLoginInfo::parse(split.rest).slot;
            } catch (const ConversionError &) {
                m_slot = 0;
            }
        }
        if (onMessage)
            onMessage(message);
        // With history off, waitFor and count see nothing new, while onMessage still gets every
        // message.
        if (m_keepHistory)
            m_received.push_back(std::move(message));
    }
    // changed is emitted once per read, after all of that read's messages are stored, even when
    // several arrived together.
    if (!messages.empty())
        emit changed();
}

std::string_view commandOf(std::string_view message)
{
    return splitMessage(message).name;
}

std::vector<std::string> fieldsOf(std::string_view message)
{
    std::vector<std::string> fields;
    FieldCutter cutter(splitMessage(message).rest);
    while (!cutter.atEnd())
        fields.emplace_back(cutter.text());
    return fields;
}
