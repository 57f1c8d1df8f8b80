#pragma once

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
    QHostAddress address;
    quint16 port = 0;
    int seatsTaken = 0;
    int seatsTotal = 6;
    qint64 lastSeen = 0; // msecs since epoch
};

/// Listens for the announcements of hosting games and keeps the list of games
/// on the local network; a game leaves the list when its host says farewell or
/// stops announcing for a while.
class LanGameList : public QObject {
    Q_OBJECT

public:
    /// A game not heard from for this long is taken as gone.
    static constexpr int DefaultExpiry = 10 * 1000;
    /// At most this many games are kept, so a flood of forged announcements stays small.
    static constexpr int MaxGames = 64;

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
    void expire();

    QUdpSocket m_socket;
    QTimer m_sweep;
    int m_expiry = DefaultExpiry;
    QList<LanGame> m_games;
};
