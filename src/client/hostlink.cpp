#include "hostlink.h"

#include "dispatchtimer.h"

#include <QTimer>

HostLink::HostLink(QObject *parent)
    : QObject(parent), m_hostLink(new TSock(this)), m_lobbyLink(new TSock(this)),
      m_dispatcher(new DispatchTimer(std::chrono::milliseconds(1), this)), m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, &HostLink::retryHost);
    connect(m_dispatcher, &QTimer::timeout, this, &HostLink::dispatchNext);
    for (TSock *link : {m_hostLink, m_lobbyLink}) {
        connect(link, &TSock::OnRead, this, [this](TSock *sender, qint64) { read(sender); });
        // Whatever the peer sent before it left is taken before the socket goes.
        connect(link, &TSock::OnDisconnect, this, &HostLink::read);
        connect(link, &TSock::OnInfo, this,
                [this](TSock *sender, TSock::SocketInfo kind, const QString &text) { info(sender, kind, text); });
    }
}

void HostLink::connectHost(const QString &address, quint16 port)
{
    m_hostAddress = address;
    m_hostPort = port;
    m_lastUnreachable.clear();
    m_retry->stop();
    retryHost();
}

void HostLink::retryHost()
{
    m_hostLink->setHostName(m_hostAddress);
    m_hostLink->setPortName(QString::number(m_hostPort));
    m_hostLink->Open();
}

void HostLink::connectLobby(quint16 port)
{
    m_lobbyLink->setHostName(QStringLiteral("127.0.0.1"));
    m_lobbyLink->setPortName(QString::number(port));
    m_lobbyLink->Open();
}

bool HostLink::hostConnected() const
{
    return m_hostLink->connected();
}

void HostLink::send(std::string_view text)
{
    if (!m_hostLink->connected())
        return;
    try {
        m_hostLink->Send(Framer::frame(text));
    } catch (const ESockException &e) {
        emit failed(QString::fromStdString(e.what()));
    }
}

void HostLink::read(TSock *sender)
{
    Framer &framer = sender == m_lobbyLink ? m_lobbyFramer : m_hostFramer;
    std::deque<std::string> messages;
    while (sender->bytesAvailable() > 0 && !framer.overflowed()) {
        const QByteArray bytes = sender->Receive();
        framer.feed(std::string_view(bytes.constData(), std::size_t(bytes.size())), messages);
    }
    for (std::string &message : messages)
        queue(std::move(message));
    if (!framer.overflowed() || m_cutOff == sender)
        return;
    // Not the protocol: stop listening to it, and say so while the window stays up to read it.
    m_cutOff = sender;
    emit failed(tr("%1 sent more than %2 bytes without ending a message; the connection is closed.")
                    .arg(sender == m_lobbyLink ? tr("The lobby") : tr("The host"))
                    .arg(Framer::MaxPending));
    sender->Close();
}

void HostLink::info(TSock *sender, TSock::SocketInfo kind, const QString &text)
{
    if (kind == TSock::siError && sender == m_hostLink && !m_hostLink->connected() && !m_hostAddress.isEmpty()) {
        // Not reached (no host there yet, a wrong address): say why, once
        // per reason, and knock again, so a joiner who came before the
        // host gets in once it is up.
        if (text != m_lastUnreachable) {
            m_lastUnreachable = text;
            emit hostUnreachable(m_hostAddress, m_hostPort, text);
        }
        m_retry->start(m_retryInterval);
        return;
    }
    if (text != TSock::SocketClosed || sender == m_cutOff)
        return;
    // What the peer said before it left is still its to say: the close takes
    // its place in line behind it (the host's "Game is full" comes just so).
    m_receivedlist.push_back({std::string(), true});
    m_dispatcher->wake();
}

void HostLink::queue(std::string message)
{
    m_receivedlist.push_back({std::move(message), false});
    m_dispatcher->wake();
}

void HostLink::dispatchNext()
{
    // Handlers never interleave, so there is nothing to gain by spacing them:
    // one turn takes all that waits at its start. What arrives meanwhile waits
    // for the next turn, so timers and painting still get their share.
    for (std::size_t count = m_receivedlist.size(); count > 0 && !m_receivedlist.empty(); --count) {
        Received next = std::move(m_receivedlist.front());
        m_receivedlist.pop_front();
        if (next.closed)
            emit closed();
        else
            emit received(next.message);
    }
    if (!m_receivedlist.empty())
        m_dispatcher->wake();
}
