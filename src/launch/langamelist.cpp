#include "langamelist.h"

#include "lanannouncement.h"

#include <QNetworkDatagram>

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

void LanGameList::readDatagrams()
{
    bool changed = false;
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram(LanAnnouncement::MaxDatagramSize + 1);
        const auto announcement = LanAnnouncement::decode(datagram.data());
        if (!announcement)
            continue;
        QHostAddress sender = datagram.senderAddress();
        if (sender.protocol() == QAbstractSocket::IPv6Protocol) {
            bool mapped = false;
            const quint32 v4 = sender.toIPv4Address(&mapped);
            if (mapped)
                sender = QHostAddress(v4);
        }

        qsizetype index = -1;
        for (qsizetype i = 0; i < m_games.size(); ++i)
            if (m_games.at(i).id == announcement->id)
                index = i;

        if (announcement->goodbye) {
            if (index >= 0 && m_games.at(index).port == announcement->port) {
                m_games.removeAt(index);
                changed = true;
            }
            continue;
        }
        if (index < 0) {
            if (m_games.size() >= MaxGames)
                continue;
            m_games.append(LanGame{announcement->id, announcement->name, sender, announcement->port, 0, 0, 0});
            index = m_games.size() - 1;
            changed = true;
        }
        LanGame &game = m_games[index];
        // A host on this machine is heard both on its network address and on
        // the loop-back; the loop-back address always works from here.
        if (sender.isLoopback() && !game.address.isLoopback()) {
            game.address = sender;
            changed = true;
        }
        if (game.name != announcement->name || game.port != announcement->port
            || game.seatsTaken != announcement->seatsTaken || game.seatsTotal != announcement->seatsTotal) {
            game.name = announcement->name;
            game.port = announcement->port;
            game.seatsTaken = announcement->seatsTaken;
            game.seatsTotal = announcement->seatsTotal;
            changed = true;
        }
        game.lastSeen = QDateTime::currentMSecsSinceEpoch();
    }
    if (changed)
        emit gamesChanged();
}

void LanGameList::expire()
{
    const qint64 oldest = QDateTime::currentMSecsSinceEpoch() - m_expiry;
    const qsizetype removed = m_games.removeIf([oldest](const LanGame &game) { return game.lastSeen < oldest; });
    if (removed > 0)
        emit gamesChanged();
}
