#include "computertable.h"

#include "tserver.h"

#include <algorithm>

ComputerTable::ComputerTable(TServer &server, Random &random, QObject *parent)
    : QObject(parent),
      m_server(server),
      m_random(random)
{
    // Queued: the table is looked at after the host has finished the step that changed it.
    connect(&m_server, &TServer::tableChanged, this, &ComputerTable::reconsider, Qt::QueuedConnection);
}

const QStringList &ComputerTable::names()
{
    static const QStringList list{QStringLiteral("Mira"), QStringLiteral("Tobin"), QStringLiteral("Ysolde"),
                                  QStringLiteral("Pavo"), QStringLiteral("Lune"), QStringLiteral("Orrin"),
                                  QStringLiteral("Bexa"), QStringLiteral("Quill")};
    return list;
}

void ComputerTable::setPlayers(int count, Strength strength)
{
    m_wanted = std::clamp(count, 0, MaxPlayers);
    if (strength != m_strength) {
        // A new strength takes effect with new opponents: those seated leave between games.
        m_strength = strength;
        for (ComputerOpponent *opponent : m_opponents)
            if (opponent->strength() != strength && !m_server.match.gamerunning) {
                m_leaving.push_back(opponent);
                opponent->leave();
            }
    }
    reconsider();
}

void ComputerTable::setPace(int percent)
{
    m_pacePercent = std::max(0, percent);
    for (ComputerOpponent *opponent : m_opponents)
        opponent->setPace(m_pacePercent);
}

std::vector<const ComputerOpponent *> ComputerTable::opponents() const
{
    return {m_opponents.begin(), m_opponents.end()};
}

int ComputerTable::seated() const
{
    return int(std::count_if(m_opponents.begin(), m_opponents.end(),
                             [](const ComputerOpponent *o) { return o->seated(); }));
}

void ComputerTable::reconsider()
{
    if (m_reconsidering)
        return;
    m_reconsidering = true;
    const Match &match = m_server.match;

    // Opponents whose connection ended: asked to leave, or removed by the hosting player.
    for (ComputerOpponent *opponent : std::vector<ComputerOpponent *>(m_opponents))
        if (!opponent->connected())
            forget(opponent);

    // One that landed in a spy slot has no seat to play: it goes.
    for (ComputerOpponent *opponent : m_opponents)
        if (opponent->slot() > seats && opponent->connected()
            && std::find(m_leaving.begin(), m_leaving.end(), opponent) == m_leaving.end()) {
            m_leaving.push_back(opponent);
            opponent->leave();
        }

    handOverSeats();

    const auto live = [this] {
        return int(std::count_if(m_opponents.begin(), m_opponents.end(), [this](const ComputerOpponent *o) {
            return std::find(m_leaving.begin(), m_leaving.end(), o) == m_leaving.end();
        }));
    };
    // Too many: the highest seats leave first.
    while (live() > m_wanted) {
        ComputerOpponent *highest = nullptr;
        for (ComputerOpponent *o : m_opponents)
            if (std::find(m_leaving.begin(), m_leaving.end(), o) == m_leaving.end() && (!highest || o->slot() > highest->slot()))
                highest = o;
        m_leaving.push_back(highest);
        highest->leave();
    }

    // Too few: one at a time, so that each takes the lowest seat free when it arrives.
    const bool arriving = std::any_of(m_opponents.begin(), m_opponents.end(),
                                      [](const ComputerOpponent *o) { return !o->seated(); });
    const bool hostIn = match.players[1].connected == 1;
    if (live() < m_wanted && !arriving && hostIn && seatFree() && m_handOverTo == 0 && m_server.port() != 0) {
        auto *opponent = new ComputerOpponent(freeName(), m_strength, m_random, this);
        opponent->setPace(m_pacePercent);
        connect(opponent, &ComputerOpponent::changed, this, &ComputerTable::reconsider, Qt::QueuedConnection);
        m_opponents.push_back(opponent);
        opponent->join(m_server.port());
    }
    m_reconsidering = false;
}

void ComputerTable::forget(ComputerOpponent *opponent)
{
    const auto asked = std::find(m_leaving.begin(), m_leaving.end(), opponent);
    if (asked != m_leaving.end())
        m_leaving.erase(asked);
    else if (opponent->slot() == 0)
        m_wanted = std::max(0, int(m_opponents.size()) - 1); // the host let it in nowhere: no more tries
    else if (opponent->slot() >= 1 && opponent->slot() <= seats && m_wanted > 0)
        --m_wanted; // removed by the hosting player: it stays away
    m_opponents.erase(std::find(m_opponents.begin(), m_opponents.end(), opponent));
    opponent->deleteLater();
    emit changed();
}

void ComputerTable::handOverSeats()
{
    const Match &match = m_server.match;
    if (match.gamerunning)
        return;
    if (m_handOverTo != 0) {
        // The computer opponent has gone: the waiting person moves into the seat it left.
        if (match.players[m_handOverTo].connected != 1) {
            m_handOverTo = 0;
        } else if (seatFree()) {
            for (int s = 2; s <= seats; ++s)
                if (match.players[s].connected != 1) {
                    if (m_server.moveToSeat(m_handOverTo, s))
                        m_handOverTo = 0;
                    break;
                }
        }
        return;
    }
    if (seatFree())
        return;
    // A person who logged into a spy slot while every seat is taken.
    int waiting = 0;
    for (int s = seats + 1; s <= maxslot && waiting == 0; ++s) {
        const tplayer &p = match.players[s];
        const bool ours = std::any_of(m_opponents.begin(), m_opponents.end(),
                                      [s](const ComputerOpponent *o) { return o->slot() == s; });
        if (p.connected == 1 && !p.name.empty() && !ours)
            waiting = s;
    }
    ComputerOpponent *highest = nullptr;
    for (ComputerOpponent *o : m_opponents)
        if (o->seated() && o->slot() <= seats && (!highest || o->slot() > highest->slot()))
            highest = o;
    if (waiting == 0 || !highest)
        return;
    m_handOverTo = waiting;
    m_leaving.push_back(highest);
    highest->leave();
}

QString ComputerTable::freeName() const
{
    const Match &match = m_server.match;
    for (const QString &name : names()) {
        bool taken = false;
        for (int s = 1; s <= maxslot && !taken; ++s)
            taken = match.players[s].connected == 1 && QString::fromStdString(match.players[s].name) == name;
        for (const ComputerOpponent *o : m_opponents)
            taken = taken || o->name() == name;
        if (!taken)
            return name;
    }
    return names().front();
}

bool ComputerTable::seatFree() const
{
    for (int s = 1; s <= seats; ++s)
        if (m_server.match.players[s].connected != 1)
            return true;
    return false;
}
