#pragma once

#include "computeropponent.h"
#include "computerplayer.h"

#include <QObject>
#include <QStringList>

#include <vector>

class Random;
class TServer;

// The computer opponents of one host, in the host's own process: it seats up
// to five of them as clients of the host over loopback, from the lowest free
// seat, never in slot 1 (that stays for the person who starts the games), and
// only once slot 1 is taken. People come first: between games, a person who
// finds every seat taken gets the seat of a computer opponent. A computer
// opponent removed by the hosting player stays away until the count is set
// again. It reacts to the host's table changes only; no timer of its own.
class ComputerTable : public QObject {
    Q_OBJECT

public:
    /** Most computer opponents at one table: every seat but slot 1. */
    static constexpr int MaxPlayers = 5;

    /** Seats computer opponents at `server`; their think times and chat draw from `random`, which must outlive it. */
    ComputerTable(TServer &server, Random &random, QObject *parent = nullptr);

    /** How many computer opponents to seat (0..5) and how strong; the table fills or empties to match. */
    void setPlayers(int count, Strength strength);
    /** The count asked for, less those the hosting player removed since. */
    int wanted() const { return m_wanted; }
    Strength strength() const { return m_strength; }
    /** The opponents at the table or on their way to it. */
    std::vector<const ComputerOpponent *> opponents() const;
    /** Opponents logged into a seat. */
    int seated() const;

    /** Opponents think `percent` of their strength's time (tests and benchmarks play faster than people). */
    void setPace(int percent);

    /** The names computer opponents play under, in the order they are given out. */
    static const QStringList &names();

signals:
    /** An opponent sat down or left. */
    void changed();

private:
    void reconsider();
    void forget(ComputerOpponent *opponent);
    void handOverSeats();
    QString freeName() const;
    bool seatFree() const;

    TServer &m_server;
    Random &m_random;
    int m_wanted = 0;
    Strength m_strength = Strength::Medium;
    std::vector<ComputerOpponent *> m_opponents;
    std::vector<ComputerOpponent *> m_leaving; // asked to go by the table itself
    int m_handOverTo = 0; // the spy slot of a person waiting for a computer's seat
    bool m_reconsidering = false;
    int m_pacePercent = 100;
};
