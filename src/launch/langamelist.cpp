#include "langamelist.h"

#include "lanannouncement.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>

#include <algorithm>

LanGameList::LanGameList(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &LanGameList::readDatagrams);
    connect(&m_sweep, &QTimer::timeout, this, &LanGameList::expire);
    m_sweep.setInterval(m_expiry / 4);
}

bool LanGameList::listen(quint16 port)
{
    // Shared, so a second lobby on the same machine hears broadcasts too.
    if (!m_socket.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return false;
    m_sweep.start();
    return true;
}

void LanGameList::setExpiry(int msecs)
{
    m_expiry = msecs;
    m_sweep.setInterval(qMax(1, msecs / 4));
}

namespace {

// How often the list of this machine's own addresses is read again at most.
constexpr qint64 OwnAddressesRefresh = 5 * 1000;

} // namespace

void LanGameList::readDatagrams()
{
    bool changed = false;
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram(LanAnnouncement::MaxDatagramSize + 1);
        const auto announcement = LanAnnouncement::decode(datagram.data());
        if (announcement && heard(senderKey(datagram.senderAddress()), *announcement))
            changed = true;
    }
    if (changed)
        emit gamesChanged();
}

// A host on this machine is heard both on the loop-back and, through its
// broadcasts, on its network addresses: those count as 127.0.0.1, which
// always works from here and keeps one game one entry.
QHostAddress LanGameList::senderKey(QHostAddress sender)
{
    bool mapped = false;
    const quint32 v4 = sender.toIPv4Address(&mapped);
    if (mapped)
        sender = QHostAddress(v4);
    if (sender.isLoopback())
        return sender;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_ownAddressesRead == 0 || now - m_ownAddressesRead > OwnAddressesRefresh) {
        m_ownAddresses = QNetworkInterface::allAddresses();
        m_ownAddressesRead = now;
    }
    return m_ownAddresses.contains(sender) ? QHostAddress(QHostAddress::LocalHost) : sender;
}

// Takes one announcement from sender into the list; true when the list changed.
bool LanGameList::heard(const QHostAddress &sender, const LanAnnouncement &announcement)
{
    const auto index = std::find_if(m_games.cbegin(), m_games.cend(), [&](const LanGame &game) {
                           return game.address == sender && game.id == announcement.id;
                       }) - m_games.cbegin();
    const bool known = index < m_games.size();

    if (announcement.goodbye) {
        if (!known || m_games.at(index).port != announcement.port)
            return false;
        m_games.removeAt(index);
        return true;
    }

    bool changed = false;
    if (!known) {
        makeRoomFor(sender);
        m_games.append(LanGame{announcement.id, announcement.name, sender, announcement.port, 0, 0, 0, 0});
        changed = true;
    }
    LanGame &game = known ? m_games[index] : m_games.back();
    if (game.name != announcement.name || game.port != announcement.port || game.seatsTaken != announcement.seatsTaken
        || game.seatsTotal != announcement.seatsTotal) {
        game.name = announcement.name;
        game.port = announcement.port;
        game.seatsTaken = announcement.seatsTaken;
        game.seatsTotal = announcement.seatsTotal;
        changed = true;
    }
    game.lastSeen = QDateTime::currentMSecsSinceEpoch();
    game.heardOrder = ++m_heardCount;
    return changed;
}

// Before a new game from sender joins: the sender's own least recently heard
// game goes when it has its share, else the least recently heard of all when
// the list is full.
void LanGameList::makeRoomFor(const QHostAddress &sender)
{
    const auto leastRecent = [this](auto &&counts) {
        qsizetype oldest = -1;
        for (qsizetype i = 0; i < m_games.size(); ++i)
            if (counts(m_games.at(i)) && (oldest < 0 || m_games.at(i).heardOrder < m_games.at(oldest).heardOrder))
                oldest = i;
        return oldest;
    };
    const auto fromSender = [&sender](const LanGame &game) { return game.address == sender; };
    if (std::count_if(m_games.cbegin(), m_games.cend(), fromSender) >= MaxGamesPerAddress)
        m_games.removeAt(leastRecent(fromSender));
    else if (m_games.size() >= MaxGames)
        m_games.removeAt(leastRecent([](const LanGame &) { return true; }));
}

void LanGameList::expire()
{
    const qint64 oldest = QDateTime::currentMSecsSinceEpoch() - m_expiry;
    const qsizetype removed = m_games.removeIf([oldest](const LanGame &game) { return game.lastSeen < oldest; });
    if (removed > 0)
        emit gamesChanged();
}
