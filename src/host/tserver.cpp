/*
 * Carries the match over TSock connections and implements MatchOutput for it. Accepted sockets are
 * bound to a slot; their bytes are cut into messages by a per-slot Framer, charged against a
 * RateGate and queued in links[slot].received. A zero-interval DispatchTimer later hands the
 * queued messages to the match, so the match never runs inside a socket callback. A closed
 * connection is queued as a marker behind its last messages, and the slot stays marked closing
 * until the match has been told. Timer1 drives the match's round clock, and syncClock starts or
 * stops it after each event.
 */
#include "tserver.h"

#include "commands.h"
#include "fields.h"
#include "message.h"
#include "messages.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include <cstdio>
#include <exception>

TServer::TServer(Random &random, QObject *parent)
    : QObject(parent),
      Sock1(new TSock(this)),
      socktimer(new DispatchTimer(std::chrono::milliseconds(0), this)),
      Timer1(new QTimer(this)),
      match(*this, random)
{
    Timer1->setInterval(DefaultSecond);
    connect(Sock1, &TSock::OnAccept, this, &TServer::Sock1Accept);
    connect(socktimer, &QTimer::timeout, this, &TServer::socktimerTimer);
    connect(Timer1, &QTimer::timeout, this, &TServer::Timer1Timer);
    // Slots 1..maxslot each get a single-shot login timer; slots above maxslot, up to fullslot,
    // get none, which is why bind checks for one.
    for (int slot = 1; slot <= maxslot; ++slot) {
        auto *deadline = new QTimer(this);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [this, slot] { loginDeadlinePassed(slot); });
        links[slot].loginDeadline = deadline;
    }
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
    // Reports 0 while the listener is not listening.
    return Sock1->listening() ? Sock1->localPort() : 0;
}

void TServer::setLegacyTick(std::chrono::milliseconds tick)
{
    // A nonzero tick switches dispatch to one message per wake, oldest first, and the same tick
    // becomes the dispatch timer's minimum gap.
    m_legacyTick = tick;
    socktimer->setMinimumGap(tick);
}

std::size_t TServer::queued() const
{
    std::size_t total = 0;
    for (const Link &link : links)
        total += link.received.size();
    return total;
}

std::size_t TServer::pending(int slot) const
{
    return slot >= 1 && slot <= fullslot ? links[slot].framer.pending().size() : 0;
}

bool TServer::moveToSeat(int from, int to)
{
    // The target must be a seat (1..seats), while the source may be any slot up to maxslot.
    if (from < 1 || from > maxslot || to < 1 || to > seats || from == to || !match.canmoveplayer(from, to))
        return false;
    Link &source = links[from];
    Link &seat = links[to];
    if (!source.sock || source.closing || seat.sock || seat.closing)
        return false;
    // What the person sent from the old slot is still its to say there.
    if (!source.received.empty())
        return false;
    // The framer moves with the socket, so bytes of a half-received message carry over, as do the
    // rate budget and the local flag; the new tag makes Sock1Read and tempsockInfo find the seat.
    seat.sock = source.sock;
    seat.framer = std::move(source.framer);
    seat.local = source.local;
    seat.rate = source.rate;
    seat.sock->setTag(to);
    source.sock = nullptr;
    source.framer = Framer();
    source.loginDeadline->stop();
    // The player logs in again from the seat, within the same time as any newcomer.
    seat.loginDeadline->start(m_loginDeadline);
    match.moveplayer(from, to);
    emit tableChanged();
    return true;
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
        return;
    }
    // A reader that stopped reading would otherwise keep everything sent to it in our memory.
    if (slot <= maxslot && sock->bytesToWrite() > qint64(hostlimits::MaxUnsentBytes)) {
        log(QStringLiteral("slot %1 is not reading: more than %2 bytes wait to be sent; closing it")
                .arg(slot)
                .arg(hostlimits::MaxUnsentBytes)
                .toStdString());
        sock->Abort();
    }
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
    line.reserve(std::min(text.size(), hostlimits::MaxLogLine + 3));
    for (const unsigned char c : text) {
        // Once MaxLogLine bytes are written, the rest of the text is replaced by "...".
        if (line.size() >= hostlimits::MaxLogLine) {
            line += "...";
            break;
        }
        // Control bytes and DEL are written as \x and two hex digits: a line feed becomes \x0A.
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
        // Takes every pending connection in one call, until Accept returns null.
        while (TSock *sock = listener->Accept()) {
            if (!admitAddress(sock))
                continue;
            connect(sock, &TSock::OnRead, this, &TServer::Sock1Read);
            connect(sock, &TSock::OnDisconnect, this, &TServer::tempsockDisconnect);
            connect(sock, &TSock::OnInfo, this, &TServer::tempsockInfo);
            // Set before connectionOpened: if the match writes to a free slot while greeting,
            // socketOf binds this socket to that slot on the spot and clears m_accepting.
            m_accepting = sock;
            const int slot = match.connectionOpened();
            // Still set means nothing was sent; the socket then goes to the returned slot only if
            // that slot is free and not closing, otherwise it is discarded.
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
        // Cleared so that a later send cannot bind a socket from the failed accept.
        m_accepting = nullptr;
        reporterror(QString::fromStdString(e.what()));
    }
}

bool TServer::admitAddress(TSock *sock)
{
    const QString address = sock->hostName();
    if (isLocal(address))
        return true;
    // Counts sockets from the same host name bound to slots 1..maxslot; local peers returned
    // earlier and are never counted.
    int held = 0;
    for (int slot = 1; slot <= maxslot; ++slot)
        if (links[slot].sock && links[slot].sock->hostName() == address)
            ++held;
    if (held < hostlimits::MaxConnectionsPerAddress)
        return true;
    // Turned away as a tenth connection is: told the game is full, and closed
    // once that has gone out. The player table never hears of it.
    log(QStringLiteral("connection from %1 turned away: it already holds %2 connections").arg(address).arg(held).toStdString());
    try {
        sock->Send(Framer::frame(Message(cmd::full).text()));
    } catch (const ESockException &) {
    }
    sock->Close();
    sock->deleteLater();
    return false;
}

bool TServer::isLocal(const QString &address) const
{
    if (!m_localExempt)
        return false;
    const QHostAddress peer(address);
    // A player's own window and local computer players are never held back.
    return peer.isLoopback() || QNetworkInterface::allAddresses().contains(peer);
}

void TServer::Sock1Read(TSock *sock)
{
    const int slot = sock->tag();
    // A socket no longer bound to its tagged slot, because it was moved or already released, is
    // ignored.
    if (slot < 1 || slot > fullslot || links[slot].sock != sock)
        return;
    Link &link = links[slot];
    std::deque<std::string> messages;
    while (sock->bytesAvailable() > 0) {
        const QByteArray bytes = sock->Receive();
        link.framer.feed(std::string_view(bytes.constData(), bytes.size()), messages);
        // Reading stops once the framer has overflowed; the messages it completed before that are
        // still queued below.
        if (link.framer.overflowed())
            break;
    }
    const bool flooded = link.framer.overflowed();
    // The gate is charged once per read with the number of complete messages, and local links are
    // exempt.
    const bool tooFast = !messages.empty() && !link.local
        && !link.rate.admit(int(messages.size()), RateGate::Clock::now());
    for (std::string &text : messages)
        enqueue(slot, std::move(text), false);
    if (flooded) {
        log(QStringLiteral("slot %1 sent more than %2 bytes without a terminator; closing it")
                .arg(slot)
                .arg(Framer::MaxPending)
                .toStdString());
        sock->Close();
    } else if (tooFast) {
        log(QStringLiteral("slot %1 sent more than %2 messages a second for %3 seconds; closing it")
                .arg(slot)
                .arg(hostlimits::MaxMessagesPerSecond)
                .arg(hostlimits::RateGraceSeconds)
                .toStdString());
        sock->Close();
    }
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
    // A socket that closes during its own greeting must not be bound afterwards by socketOf.
    if (sock == m_accepting)
        m_accepting = nullptr;
    // Only the socket currently bound to the slot releases it; a stale one is only disposed of.
    if (slot >= 1 && slot <= fullslot && links[slot].sock == sock) {
        Link &link = links[slot];
        link.sock = nullptr;
        link.framer = Framer();
        if (slot <= maxslot) {
            link.loginDeadline->stop();
            // closing keeps socketOf, Sock1Accept and moveToSeat from giving the slot to a new
            // socket until handle has told the match, and the marker queues behind the slot's last
            // messages so they are handled first. Slots above maxslot are freed at once without a
            // marker.
            link.closing = true;
            enqueue(slot, std::string(), true);
        }
    }
    sock->disconnect(this);
    sock->deleteLater();
}

void TServer::enqueue(int slot, std::string text, bool closed)
{
    // m_arrivals gives every entry a global order across slots, which dispatchOldestOne compares.
    links[slot].received.push_back({std::move(text), closed, m_arrivals++});
    socktimer->wake();
}

void TServer::socktimerTimer()
{
    if (m_legacyTick.count() > 0)
        dispatchOldestOne();
    else
        dispatchTurn();
    syncClock();
    // Wakes again while anything is queued, so a backlog is worked off over several wakes rather
    // than in one.
    if (queued() > 0)
        socktimer->wake();
}

void TServer::dispatchTurn()
{
    // Only what waits now belongs to this turn: what arrives while it runs
    // waits for the next one, so the round clock and the sockets get their
    // turn in between however hard a connection sends.
    std::array<std::size_t, maxslot + 1> waiting{};
    for (int slot = 1; slot <= maxslot; ++slot)
        waiting[slot] = links[slot].received.size();
    // One message from each connection in turn: a long queue on one
    // connection never holds up another's next message.
    for (bool handled = true; handled;) {
        handled = false;
        for (int k = 0; k < maxslot; ++k) {
            const int slot = 1 + (m_turnStart + k) % maxslot;
            if (waiting[slot] == 0)
                continue;
            --waiting[slot];
            handled = true;
            const Received entry = std::move(links[slot].received.front());
            links[slot].received.pop_front();
            handle(slot, entry);
        }
    }
    // The next turn starts one slot later, so no slot is always served first.
    m_turnStart = (m_turnStart + 1) % maxslot;
}

void TServer::dispatchOldestOne()
{
    int oldest = 0;
    for (int slot = 1; slot <= maxslot; ++slot) {
        const auto &queue = links[slot].received;
        // The earliest arrival among all queue fronts wins.
        if (!queue.empty() && (oldest == 0 || queue.front().arrival < links[oldest].received.front().arrival))
            oldest = slot;
    }
    if (oldest == 0)
        return;
    const Received entry = std::move(links[oldest].received.front());
    links[oldest].received.pop_front();
    handle(oldest, entry);
}

void TServer::handle(int slot, const Received &entry)
{
    try {
        if (entry.closed) {
            // closing is cleared before the match hears of the close, so from then on the slot can
            // take a new connection.
            links[slot].closing = false;
            match.connectionClosed(slot);
            emit tableChanged();
        } else {
            match.dispatch(slot, entry.text);
            // A login changes the player table, so observers are told.
            if (splitMessage(entry.text).name == msg::LoginInfo::name)
                emit tableChanged();
        }
    } catch (const std::exception &e) {
        // A throwing handler is only reported, so the dispatch loop goes on with the next message.
        reporterror(QString::fromStdString(e.what()));
    }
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

void TServer::loginDeadlinePassed(int slot)
{
    Link &link = links[slot];
    // Nothing to do if the connection already left or the player logged in in time.
    if (!link.sock || match.loggedIn(slot))
        return;
    log(QStringLiteral("slot %1 did not log in within %2 s; closing it")
            .arg(slot)
            .arg(double(m_loginDeadline.count()) / 1000)
            .toStdString());
    link.sock->Close();
}

void TServer::bind(int slot, TSock *sock)
{
    Link &link = links[slot];
    link.sock = sock;
    link.framer = Framer();
    // The local flag is decided once per binding, and each socket starts with a fresh framer and a
    // full rate budget.
    link.local = isLocal(sock->hostName());
    link.rate = RateGate(hostlimits::MaxMessagesPerSecond, hostlimits::RateGraceSeconds);
    sock->setTag(slot);
    if (link.loginDeadline)
        link.loginDeadline->start(m_loginDeadline);
}

TSock *TServer::socketOf(int slot)
{
    if (slot < 1 || slot > fullslot)
        return nullptr;
    Link &link = links[slot];
    // Lazy binding of the socket being greeted: the first slot the match writes to during the
    // greeting that is free and not closing receives it.
    if (!link.sock && !link.closing && m_accepting) {
        bind(slot, m_accepting);
        m_accepting = nullptr;
    }
    return link.sock;
}

void TServer::syncClock()
{
    // Game start and game end change what the table shows, so each change is signalled once.
    if (match.gamerunning != m_gameWasRunning) {
        m_gameWasRunning = match.gamerunning;
        emit tableChanged();
    }
    // Timer1 runs exactly while the match reports its clock running.
    if (match.clockRunning()) {
        if (!Timer1->isActive())
            Timer1->start();
    } else if (Timer1->isActive()) {
        Timer1->stop();
    }
}

void TServer::reporterror(const QString &text)
{
    // Errors bypass log and its sink and go straight to standard error.
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
