/*
 * Sends a hosting game's announcement by UDP to a list of targets: at start, on each timer tick
 * while running, and at once when seats change while running. stop(), also run by the destructor,
 * ends the timer and sends one farewell copy of the current announcement. The id is drawn once per
 * announcer, so its announcements and its farewell all carry the same id.
 */
#include "lanannouncer.h"

#include <QNetworkInterface>

LanAnnouncer::LanAnnouncer(QObject *parent)
    : QObject(parent)
    , m_targets(defaultTargets())
    , m_port(discoveryPort())
{
    m_announcement.id = newAnnouncementId();
    m_timer.setInterval(AnnounceInterval);
    connect(&m_timer, &QTimer::timeout, this, &LanAnnouncer::announce);
}

LanAnnouncer::~LanAnnouncer()
{
    stop();
}

QList<QHostAddress> LanAnnouncer::defaultTargets()
{
    QList<QHostAddress> targets;
    const QString chosen = qEnvironmentVariable("QUENZAR_DISCOVERY_TARGETS");
    // When the variable is set, only its parsable addresses are used, with no loopback or
    // broadcasts added; a value with none parsable leaves the list empty and nothing is sent.
    if (!chosen.isEmpty()) {
        for (const QString &text : chosen.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QHostAddress address(text.trimmed());
            if (!address.isNull())
                targets.append(address);
        }
        return targets;
    }
    // Loopback comes first so a lobby on this machine hears the game even without a network.
    targets.append(QHostAddress(QHostAddress::LocalHost));
    // Directed broadcasts, one per local network: they stay on that segment.
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || !(flags & QNetworkInterface::CanBroadcast) || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress broadcast = entry.broadcast();
            // Only IPv4 entries have broadcasts here; an address shared by two interfaces is added
            // once.
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !broadcast.isNull()
                && !targets.contains(broadcast))
                targets.append(broadcast);
        }
    }
    return targets;
}

void LanAnnouncer::start(const QString &hostName, quint16 gamePort, int seatsTaken, int seatsTotal)
{
    m_announcement.name = hostName;
    m_announcement.port = gamePort;
    m_announcement.seatsTaken = seatsTaken;
    m_announcement.seatsTotal = seatsTotal;
    m_timer.start();
    // The first datagram goes out now instead of after the first interval.
    announce();
}

void LanAnnouncer::setSeats(int seatsTaken, int seatsTotal)
{
    m_announcement.seatsTaken = seatsTaken;
    m_announcement.seatsTotal = seatsTotal;
    if (isRunning())
        announce();
}

void LanAnnouncer::stop()
{
    if (!isRunning())
        return;
    m_timer.stop();
    // The copy keeps the id and port, which a listener needs to match the farewell to the game it
    // ends.
    LanAnnouncement bye = m_announcement;
    bye.goodbye = true;
    send(bye.encode());
}

void LanAnnouncer::announce()
{
    send(m_announcement.encode());
}

void LanAnnouncer::send(const QByteArray &datagram)
{
    // Errors (no network, a target that went away) are not worth reporting:
    // the next announcement tries again.
    for (const QHostAddress &target : std::as_const(m_targets))
        m_socket.writeDatagram(datagram, target, m_port);
}
