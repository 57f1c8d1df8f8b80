#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Where to join a game, as a player types it: a host name, an IPv4 address
// or an IPv6 address, with an optional port: "host", "host:port",
// "192.168.1.20:7800", "2001:db8::7" (a bare IPv6 address has no port) or
// "[2001:db8::7]:7800". The port follows the rule of portnumbers.h.
struct JoinAddress {
    /** The host name or address, without brackets. */
    QString host;
    /** The port written after it; nothing when none was written. */
    std::optional<quint16> port;

    /** The address `text` names, or nothing when it names none. */
    static std::optional<JoinAddress> parse(QStringView text);
    /** The text to pass on as the window's host parameter: brackets around an IPv6 address when a port follows. */
    static QString text(const QString &host, quint16 port, quint16 defaultPort);
};
