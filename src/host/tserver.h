#pragma once

#include "dispatchtimer.h"
#include "framer.h"
#include "hostlimits.h"
#include "match.h"
#include "matchoutput.h"
#include "portnumbers.h"
#include "rategate.h"
#include "tsock.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class Random;

// The match host's transport and time: the listener Sock1 and one accepted
// socket per slot, each with its own receive queue, the dispatcher socktimer
// that works them off, and the round clock Timer1. Everything about the game
// itself is the Match's; this class carries its messages and ticks and keeps
// each connection within its bounds (hostlimits.h). It has no window: the
// headless host runs it alone, the player's program embeds it when hosting.
class TServer : public QObject, public MatchOutput {
    Q_OBJECT

public:
    /** The first build's dispatcher tick, kept for measuring against: one message per tick. */
    static constexpr std::chrono::milliseconds LegacyDispatchTick{10};
    /** Length of one tick of the round clock in a real game. */
    static constexpr std::chrono::milliseconds DefaultSecond{1000};
    /** The game's port. */
    static constexpr quint16 DefaultPort = ports::game;

    /** A host with nothing listening yet; `random` deals every board and must outlive it. */
    explicit TServer(Random &random, QObject *parent = nullptr);
    ~TServer() override;

    /** Starts hosting on `port` (0 picks a free one); throws ESockException when it cannot be bound. */
    void listen(quint16 port);
    /** The port being listened on; 0 when not hosting. */
    quint16 port() const;

    /** The hosting player's "Show Winner's Path" option (on by default). */
    void setShowWinnersPath(bool on) { m_showWinnersPath = on; }
    /** Where log lines go; by default each is written to stdout and flushed. */
    void setLogSink(std::function<void(const std::string &)> sink) { m_logSink = std::move(sink); }
    /** Length of one tick of Timer1; shortened by tests and benchmarks. */
    void setSecondLength(std::chrono::milliseconds length) { Timer1->setInterval(length); }
    /** With a tick above 0, the dispatcher works as the first build did: one message per tick, in arrival order over all connections. 0 (the default) handles every waiting message on each turn. */
    void setLegacyTick(std::chrono::milliseconds tick);
    /** Makes `key` the operator's: only a slot-1 window that presents it may remove players. */
    void setOperatorKey(const std::string &key) { match.setOperatorKey(key); }
    /** Whether loopback and this machine's own addresses are spared the rate and per-address limits (on by default). */
    void setLocalExemption(bool on) { m_localExempt = on; }
    /** How long a connection may take to log in; tests shorten it. */
    void setLoginDeadline(std::chrono::milliseconds deadline) { m_loginDeadline = deadline; }
    /** Entries waiting in the connections' queues (messages and connection ends). */
    std::size_t queued() const;
    /** Bytes from the connection in `slot` still waiting for their terminator. */
    std::size_t pending(int slot) const;

    /** Moves a person's connection from a spy slot into the free seat `to`, between games only; the player logs in again from there. Returns whether it moved. */
    bool moveToSeat(int from, int to);

    void send(int slot, const std::string &text) override;
    void close(int slot) override;
    bool showWinnersPath() const override { return m_showWinnersPath; }
    /** Writes one line; control characters from a peer's text appear as \xNN, so every event stays one line. */
    void log(const std::string &text) override;

    /** The listener. */
    TSock *Sock1;
    /** The dispatcher: one turn works off what waits in the queues; it runs only while something does. */
    DispatchTimer *socktimer;
    /** The round clock, running only while the match needs it. */
    QTimer *Timer1;
    /** The game. */
    Match match;

signals:
    /** A connection arrived, logged in, moved or ended, or a game began or ended: who sits where may change now. */
    void tableChanged();

private:
    // One entry of a connection's queue: a message, or the news that the
    // connection has ended. Ends travel through the queue too, so a slot's
    // earlier messages are handled while it is still that player's, and the
    // slot is only freed after them.
    struct Received {
        std::string text;
        bool closed;
        std::uint64_t arrival; // order over all connections, for the legacy tick
    };

    // The connection bound to a slot: the bytes it sent that wait for their
    // terminator, its messages waiting for the dispatcher, its pace.
    struct Link {
        TSock *sock = nullptr;
        Framer framer;
        std::deque<Received> received;
        bool closing = false;
        bool local = false; // loopback or this machine: spared the rate limit
        RateGate rate{hostlimits::MaxMessagesPerSecond, hostlimits::RateGraceSeconds};
        QTimer *loginDeadline = nullptr;
    };

    void Sock1Accept(TSock *listener);
    void Sock1Read(TSock *sock);
    void tempsockDisconnect(TSock *sock);
    void tempsockInfo(TSock *sock, TSock::SocketInfo kind, const QString &text);
    void socktimerTimer();
    void Timer1Timer();

    void dispatchTurn();
    void dispatchOldestOne();
    void handle(int slot, const Received &entry);
    void enqueue(int slot, std::string text, bool closed);
    bool admitAddress(TSock *sock);
    bool isLocal(const QString &address) const;
    void loginDeadlinePassed(int slot);
    void bind(int slot, TSock *sock);
    TSock *socketOf(int slot);
    void syncClock();
    void reporterror(const QString &text);

    std::array<Link, fullslot + 1> links;
    std::uint64_t m_arrivals = 0;
    int m_turnStart = 0; // the queue a turn starts with moves on, so no slot is always first
    std::chrono::milliseconds m_legacyTick{0};
    std::chrono::milliseconds m_loginDeadline = hostlimits::LoginDeadline;
    bool m_localExempt = true;
    // The socket being accepted: Match greets it before telling us its slot,
    // so the first send to a slot without a socket binds it.
    TSock *m_accepting = nullptr;
    bool m_showWinnersPath = true;
    bool m_gameWasRunning = false;
    std::function<void(const std::string &)> m_logSink;
};
