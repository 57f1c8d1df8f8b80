#include "tserver.h"

#include "fields.h"
#include "messages.h"

#include <cstdio>
#include <exception>

TServer::TServer(Random &random, QObject *parent)
    : QObject(parent),
      Sock1(new TSock(this)),
      socktimer(new DispatchTimer(DispatchInterval, this)),
      Timer1(new QTimer(this)),
      match(*this, random)
{
    Timer1->setInterval(DefaultSecond);
    connect(Sock1, &TSock::OnAccept, this, &TServer::Sock1Accept);
    connect(socktimer, &QTimer::timeout, this, &TServer::socktimerTimer);
    connect(Timer1, &QTimer::timeout, this, &TServer::Timer1Timer);
}

TServer::~TServer()
{
    // The sockets die with Sock1; none may report back into a half-destroyed host.
    for (Link &link : links)
        if (link.sock)
            link.sock->disconnect(this);
    if (m_accepting)
        m_accepting->disconnect(this);
    Sock1->disconnect(this);
    delete Sock1;
}

void TServer::listen(quint16 port)
{
    Sock1->setPortName(QString::number(port));
    Sock1->setListen(true);
}

quint16 TServer::port() const
{
    return Sock1->listening() ? Sock1->localPort() : 0;
}

std::size_t TServer::pending(int slot) const
{
    return slot >= 1 && slot <= fullslot ? links[slot].framer.pending().size() : 0;
}

void TServer::send(int slot, const std::string &text)
{
    TSock *sock = socketOf(slot);
    // A slot whose connection has just ended may still be written to until
    // the match hears of the end: those messages have nowhere to go.
    if (!sock || !sock->connected())
        return;
    try {
        sock->Send(Framer::frame(text));
    } catch (const ESockException &e) {
        reporterror(QString::fromStdString(e.what()));
    }
}

bool TServer::moveToSeat(int from, int to)
{
    if (from < 1 || from > maxslot || to < 1 || to > seats || from == to || !match.canmoveplayer(from, to))
        return false;
    Link &source = links[from];
    Link &seat = links[to];
    if (!source.sock || source.closing || seat.sock || seat.closing)
        return false;
    // What the person sent from the old slot is still its to say there.
    for (const Received &entry : receivedlist)
        if (entry.slot == from)
            return false;
    seat.sock = source.sock;
    seat.framer = std::move(source.framer);
    seat.sock->setTag(to);
    source = Link();
    match.moveplayer(from, to);
    emit tableChanged();
    return true;
}

void TServer::close(int slot)
{
    if (TSock *sock = socketOf(slot))
        sock->Close();
}

void TServer::log(const std::string &text)
{
    // Names and dropped messages are a peer's bytes: written as they came, a
    // line break in them would start a line that looks like the host's own.
    std::string line;
    line.reserve(text.size());
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            static constexpr char hex[] = "0123456789ABCDEF";
            line += "\\x";
            line += hex[c >> 4];
            line += hex[c & 0xF];
        } else {
            line += char(c);
        }
    }
    if (m_logSink) {
        m_logSink(line);
        return;
    }
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void TServer::Sock1Accept(TSock *listener)
{
    try {
        while (TSock *sock = listener->Accept()) {
            connect(sock, &TSock::OnRead, this, &TServer::Sock1Read);
            connect(sock, &TSock::OnDisconnect, this, &TServer::tempsockDisconnect);
            connect(sock, &TSock::OnInfo, this, &TServer::tempsockInfo);
            m_accepting = sock;
            const int slot = match.connectionOpened();
            if (m_accepting) {
                // The match greeted nobody; the connection still belongs to its slot.
                m_accepting = nullptr;
                if (slot >= 1 && slot <= fullslot && !links[slot].sock && !links[slot].closing)
                    bind(slot, sock);
                else
                    sock->deleteLater();
            }
            syncClock();
            emit tableChanged();
        }
    } catch (const ESockException &e) {
        m_accepting = nullptr;
        reporterror(QString::fromStdString(e.what()));
    }
}

void TServer::Sock1Read(TSock *sock)
{
    const int slot = sock->tag();
    if (slot < 1 || slot > fullslot || links[slot].sock != sock)
        return;
    Link &link = links[slot];
    std::deque<std::string> messages;
    while (sock->bytesAvailable() > 0) {
        const QByteArray bytes = sock->Receive();
        link.framer.feed(std::string_view(bytes.constData(), bytes.size()), messages);
        if (link.framer.overflowed())
            break;
    }
    const bool flooded = link.framer.overflowed();
    for (std::string &text : messages)
        receivedlist.push_back({slot, std::move(text), false});
    if (flooded) {
        log(QStringLiteral("slot %1 sent more than %2 bytes without a terminator; closing it")
                .arg(slot)
                .arg(Framer::MaxPending)
                .toStdString());
        sock->Close();
    }
    if (!receivedlist.empty())
        socktimer->wake();
}

void TServer::tempsockDisconnect(TSock *sock)
{
    // Whatever the peer sent before it left is still its to say.
    Sock1Read(sock);
    sock->Close();
}

void TServer::tempsockInfo(TSock *sock, TSock::SocketInfo kind, const QString &text)
{
    if (kind == TSock::siError) {
        reporterror(QStringLiteral("slot %1: %2").arg(sock->tag()).arg(text));
        return;
    }
    if (text != TSock::SocketClosed)
        return;
    const int slot = sock->tag();
    if (sock == m_accepting)
        m_accepting = nullptr;
    if (slot >= 1 && slot <= fullslot && links[slot].sock == sock) {
        links[slot].sock = nullptr;
        links[slot].framer = Framer();
        if (slot <= maxslot) {
            links[slot].closing = true;
            receivedlist.push_back({slot, std::string(), true});
            socktimer->wake();
        }
    }
    sock->disconnect(this);
    sock->deleteLater();
}

void TServer::socktimerTimer()
{
    if (receivedlist.empty())
        return;
    const Received entry = std::move(receivedlist.front());
    receivedlist.pop_front();
    try {
        if (entry.closed) {
            links[entry.slot].closing = false;
            match.connectionClosed(entry.slot);
            emit tableChanged();
        } else {
            match.dispatch(entry.slot, entry.text);
            if (splitMessage(entry.text).name == msg::LoginInfo::name)
                emit tableChanged();
        }
    } catch (const std::exception &e) {
        reporterror(QString::fromStdString(e.what()));
    }
    syncClock();
    if (!receivedlist.empty())
        socktimer->wake();
}

void TServer::Timer1Timer()
{
    try {
        match.Timer1Timer();
    } catch (const std::exception &e) {
        reporterror(QString::fromStdString(e.what()));
    }
    syncClock();
}

void TServer::bind(int slot, TSock *sock)
{
    links[slot].sock = sock;
    links[slot].framer = Framer();
    sock->setTag(slot);
}

TSock *TServer::socketOf(int slot)
{
    if (slot < 1 || slot > fullslot)
        return nullptr;
    Link &link = links[slot];
    if (!link.sock && !link.closing && m_accepting) {
        bind(slot, m_accepting);
        m_accepting = nullptr;
    }
    return link.sock;
}

void TServer::syncClock()
{
    if (match.gamerunning != m_gameWasRunning) {
        m_gameWasRunning = match.gamerunning;
        emit tableChanged();
    }
    if (match.clockRunning()) {
        if (!Timer1->isActive())
            Timer1->start();
    } else if (Timer1->isActive()) {
        Timer1->stop();
    }
}

void TServer::reporterror(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
