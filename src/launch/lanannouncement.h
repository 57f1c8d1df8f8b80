#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

/// What a hosting game tells the local network about itself, one datagram
/// every few seconds, and the farewell it sends when it stops hosting.
struct LanAnnouncement {
    /// Longest host name carried; longer names are cut.
    static constexpr int MaxNameLength = 40;
    /// Datagrams larger than this are not ours and are not parsed.
    static constexpr int MaxDatagramSize = 512;

    bool goodbye = false;
    /// Tells one hosting program from another, even with equal names and ports.
    QByteArray id;
    QString name;
    quint16 port = 0;
    int seatsTaken = 0;
    int seatsTotal = 6;

    /// The datagram for this announcement.
    QByteArray encode() const;
    /// Reads a received datagram; nothing for anything malformed or foreign.
    static std::optional<LanAnnouncement> decode(const QByteArray &datagram);
};

/// A fresh random id for one hosting program.
QByteArray newAnnouncementId();

/// The UDP port of announcements: QUENZAR_DISCOVERY_PORT when valid, else 7773.
quint16 discoveryPort();
