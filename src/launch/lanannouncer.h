#pragma once

#include "lanannouncement.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

/// Tells the local network, every few seconds, that this program hosts a game:
/// its name, game port and seats. Stopping (or destroying the announcer) sends
/// a farewell so lobbies drop the game at once.
class LanAnnouncer : public QObject {
    Q_OBJECT

public:
    /// Time between two announcements.
    static constexpr int AnnounceInterval = 3 * 1000;

    explicit LanAnnouncer(QObject *parent = nullptr);
    ~LanAnnouncer() override;

    /// Where announcements go: QUENZAR_DISCOVERY_TARGETS (comma-separated
    /// addresses) when set, else the broadcast address of every local IPv4
    /// network and 127.0.0.1.
    static QList<QHostAddress> defaultTargets();

    /// Replaces the addresses announcements are sent to.
    void setTargets(const QList<QHostAddress> &targets) { m_targets = targets; }
    /// Replaces the UDP port announcements are sent to (default: discoveryPort()).
    void setDiscoveryPort(quint16 port) { m_port = port; }

    /// Starts announcing the game \a hostName hosts on \a gamePort; announces at once.
    void start(const QString &hostName, quint16 gamePort, int seatsTaken = 1, int seatsTotal = 6);
    /// Updates the seats shown to lobbies; announces at once when running.
    void setSeats(int seatsTaken, int seatsTotal = 6);
    /// Stops announcing and says farewell; nothing when not running.
    void stop();
    /// True between start() and stop().
    bool isRunning() const { return m_timer.isActive(); }

private:
    void announce();
    void send(const QByteArray &datagram);

    QUdpSocket m_socket;
    QTimer m_timer;
    QList<QHostAddress> m_targets;
    quint16 m_port;
    LanAnnouncement m_announcement;
};
