#pragma once

#include "computerplayer.h"
#include "messages.h"
#include "protocolclient.h"
#include "seatview.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <string>

class Random;

// One computer opponent at the table: a client of the host over loopback like
// any person's window, which logs in under a player's name, follows its own
// seat through the host's messages and clicks what its ComputerPlayer chooses
// at a person's pace. Its only timer runs while a Current waits for its click,
// so it costs nothing between rounds and games.
class ComputerOpponent : public QObject {
    Q_OBJECT

public:
    /** Plays at `strength`; think times and chat draw from `random`, which must outlive it. */
    ComputerOpponent(const QString &name, Strength strength, Random &random, QObject *parent = nullptr);
    ~ComputerOpponent() override;

    /** Connects to the host at 127.0.0.1:port and logs in when greeted. */
    void join(quint16 port);
    /** Leaves the table: closes the connection. */
    void leave();

    QString name() const { return m_name; }
    Strength strength() const { return m_player.strength(); }
    /** The slot the host gave it; 0 before the greeting. */
    int slot() const { return m_slot; }
    /** True once the host has announced its login. */
    bool seated() const { return m_loggedIn; }
    /** True while its connection is being made or up. */
    bool connected() const;
    /** True while a click is being thought about (its one timer runs). */
    bool thinking() const { return m_think.isActive(); }
    /** What it believes of its seat (tests hold it against the host). */
    const SeatView &view() const { return m_view; }
    /** Clicks the host refused; the view of the board was off. */
    int refused() const { return m_refused; }
    /** The game total by its own account of its clicks, taken from the host's table after each round. */
    int total() const { return m_total; }
    /** Rounds whose banked total differed from its own account. */
    int mismatches() const { return m_mismatches; }
    /** Thinks `percent` of the strength's time (tests and benchmarks play faster than people). */
    void setPace(int percent) { m_pacePercent = percent; }

signals:
    /** Logged in, left, or lost its connection. */
    void changed();

private:
    void handle(const std::string &message);
    void click();
    void sayNowAndThen(int chanceInHundred);
    void checkTotal(const msg::PostScores &scores);

    QString m_name;
    ComputerPlayer m_player;
    Random &m_random;
    ProtocolClient m_client;
    SeatView m_view;
    QTimer m_think;
    int m_slot = 0;
    bool m_loggedIn = false;
    bool m_inRound = false;
    bool m_awaitingReply = false;
    int m_refused = 0;
    int m_total = 0;
    int m_mismatches = 0;
    bool m_checking = false;     // our account covers this whole game
    bool m_roundChecked = false;
    int m_pacePercent = 100;
};
