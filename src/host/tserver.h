#pragma once

#include "dispatchtimer.h"
#include "framer.h"
#include "match.h"
#include "matchoutput.h"
#include "portnumbers.h"
#include "tsock.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <string>

class Random;

// The match host's transport and time: the listener Sock1 and one accepted
// socket per slot, the receive queue with its dispatcher socktimer, and the
// round clock Timer1. Everything about the game itself is the Match's; this
// class only carries its messages and ticks. It has no window: the headless
// host runs it alone, the player's program embeds it when hosting.
class TServer : public QObject, public MatchOutput {
    Q_OBJECT

public:
    /** Ticks of the dispatcher stay at least this far apart. */
    static constexpr std::chrono::milliseconds DispatchInterval{10};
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
    /** Entries waiting in receivedlist (messages and connection ends). */
    std::size_t queued() const { return receivedlist.size(); }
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
    /** The dispatcher: one entry of receivedlist per tick, running only while entries wait. */
    DispatchTimer *socktimer;
    /** The round clock, running only while the match needs it. */
    QTimer *Timer1;
    /** The game. */
    Match match;

signals:
    /** A connection arrived, logged in, moved or ended, or a game began or ended: who sits where may change now. */
    void tableChanged();

private:
    // One entry of the receive queue: a message from the connection bound to
    // `slot`, or the news that this connection has ended. Ends travel through
    // the queue too, so a slot's earlier messages are handled while it is
    // still that player's, and the slot is only freed after them.
    struct Received {
        int slot;
        std::string text;
        bool closed;
    };

    // The connection bound to a slot and the bytes it sent that wait for
    // their terminator.
    struct Link {
        TSock *sock = nullptr;
        Framer framer;
        bool closing = false;
    };

    void Sock1Accept(TSock *listener);
    void Sock1Read(TSock *sock);
    void tempsockDisconnect(TSock *sock);
    void tempsockInfo(TSock *sock, TSock::SocketInfo kind, const QString &text);
    void socktimerTimer();
    void Timer1Timer();

    void bind(int slot, TSock *sock);
    TSock *socketOf(int slot);
    void syncClock();
    void reporterror(const QString &text);

    std::array<Link, fullslot + 1> links;
    std::deque<Received> receivedlist;
    // The socket being accepted: Match greets it before telling us its slot,
    // so the first send to a slot without a socket binds it.
    TSock *m_accepting = nullptr;
    bool m_showWinnersPath = true;
    bool m_gameWasRunning = false;
    std::function<void(const std::string &)> m_logSink;
};
