#pragma once

#include "lanannouncement.h"

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

/// One game announced on the local network.
struct LanGame {
    QByteArray id;
    QString name;
    /// The sender of the announcements; with id, what tells one game from another.
    QHostAddress address;
    quint16 port = 0;
    int seatsTaken = 0;
    int seatsTotal = 6;
    qint64 lastSeen = 0; // msecs since epoch
    quint64 heardOrder = 0; // larger for the more recently heard
};

/// Listens for the announcements of hosting games and keeps the list of games
/// on the local network; a game leaves the list when its host says farewell or
/// stops announcing for a while. A game is known by its sender's address and
/// its id together, so only the sender that announced a game can renew, change
/// or withdraw it.
class LanGameList : public QObject {
    Q_OBJECT

public:
    /// A game not heard from for this long is taken as gone.
    static constexpr int DefaultExpiry = 10 * 1000;
    /// At most this many games are kept; a new one pushes out the game heard
    /// from least recently, so a flood cannot keep a live game out for long.
    static constexpr int MaxGames = 64;
    /// At most this many games from one address: one machine hosting several
    /// games is rare, one machine flooding the list is not.
    static constexpr int MaxGamesPerAddress = 4;

    explicit LanGameList(QObject *parent = nullptr);

    /// Starts listening on UDP \a port (0: any free port); false with the reason in errorString() when it cannot.
    bool listen(quint16 port);
    /// The port listened on, 0 when not listening.
    quint16 port() const { return m_socket.localPort(); }
    /// Why listen() failed.
    QString errorString() const { return m_socket.errorString(); }
    /// Changes how long a silent game stays in the list.
    void setExpiry(int msecs);

    /// The games heard of, in the order they were first heard.
    QList<LanGame> games() const { return m_games; }

signals:
    /// The list changed: a game appeared, changed or left.
    void gamesChanged();

private:
    void readDatagrams();
    bool heard(const QHostAddress &sender, const LanAnnouncement &announcement);
    QHostAddress senderKey(QHostAddress sender);
    void makeRoomFor(const QHostAddress &sender);
    void expire();

    QUdpSocket m_socket;
    QTimer m_sweep;
    int m_expiry = DefaultExpiry;
    QList<LanGame> m_games;
    quint64 m_heardCount = 0;
    QList<QHostAddress> m_ownAddresses;
    qint64 m_ownAddressesRead = 0; // msecs since epoch, 0: never
};
