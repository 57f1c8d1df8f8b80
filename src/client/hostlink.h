#pragma once

#include "framer.h"
#include "tsock.h"

#include <QObject>
#include <QString>

#include <chrono>

#include <deque>
#include <string>
#include <string_view>

class DispatchTimer;
class QTimer;

// The player's two connections: `hostLink` to the match host and `lobbyLink`
// to the lobby on this machine. It cuts what arrives into messages, queues
// them in arrival order and hands them on one at a time from the
// `dispatcher`, which runs only while messages wait. A closed connection is
// queued behind what it sent before closing, so a last word such as
// "Game is full" is still handled. A peer that sends more than
// Framer::MaxPending bytes without a terminator is cut off and reported.
class HostLink : public QObject {
    Q_OBJECT
public:
    explicit HostLink(QObject *parent = nullptr);

    /** Starts connecting to the match host; while it cannot be reached, tries again every retryInterval(). */
    void connectHost(const QString &address, quint16 port);
    /** The pause between attempts to reach the host (5 s; tests shorten it). */
    std::chrono::milliseconds retryInterval() const { return m_retryInterval; }
    void setRetryInterval(std::chrono::milliseconds interval) { m_retryInterval = interval; }
    /** Starts connecting to the lobby on this machine. */
    void connectLobby(quint16 port);
    /** True while the connection to the host is up. */
    bool hostConnected() const;
    /** Sends one message text to the host (the framer adds the terminator); nothing when not connected. */
    void send(std::string_view text);

    /** Queues one received message for the dispatcher. */
    void queue(std::string message);
    /** Messages (and closes) waiting for the dispatcher. */
    std::size_t waiting() const { return m_receivedlist.size(); }
    /** The dispatcher's timer, running only while messages wait. */
    DispatchTimer *dispatcher() const { return m_dispatcher; }
    /** The dispatcher's turn: hands on every message waiting when it begins, oldest first, each to its end. */
    void dispatchNext();

    /** The connection to the host (the game's `sock`). */
    TSock *hostSocket() const { return m_hostLink; }
    /** The connection to the lobby (the game's `Sock11`). */
    TSock *lobbySocket() const { return m_lobbyLink; }

signals:
    /** One received message, in arrival order. */
    void received(const std::string &message);
    /** A connection has ended ("Socket Closed"); the game ends with it. */
    void closed();
    /** Something failed that the player should read about; the game goes on. */
    void failed(const QString &text);
    /** The host could not be reached at `address` and `port` for `reason`; another attempt follows. Said again only when the reason changes. */
    void hostUnreachable(const QString &address, quint16 port, const QString &reason);

private:
    void read(TSock *sender);
    void info(TSock *sender, TSock::SocketInfo kind, const QString &text);
    void retryHost();

    TSock *m_hostLink;
    TSock *m_lobbyLink;
    Framer m_hostFramer;
    Framer m_lobbyFramer;
    // One received message, or the close of a connection in its place in line.
    struct Received {
        std::string message;
        bool closed = false;
    };
    std::deque<Received> m_receivedlist;
    DispatchTimer *m_dispatcher;
    TSock *m_cutOff = nullptr;
    // Where the host is, for the next attempt while it cannot be reached.
    QString m_hostAddress;
    quint16 m_hostPort = 0;
    QString m_lastUnreachable;
    std::chrono::milliseconds m_retryInterval{5000};
    QTimer *m_retry;
};
