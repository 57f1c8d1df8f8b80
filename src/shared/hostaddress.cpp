/*
 * Turns a typed join address into a host and an optional port, and writes one back. parse trims
 * the text and splits off a port in one of two cases: after a closing bracket, or after the colon
 * when there is exactly one. The port goes to ports::parse. Any other text, such as a bare IPv6
 * address with several colons, stays whole as the host. usableHost checks the host last, so every
 * accepted result has one. text reverses the split, adding brackets only for a host with a colon.
 */
#include "hostaddress.h"

#include "portnumbers.h"

#include <QHostAddress>
#include <QUrl>

namespace {

// A host part the system could look up: an address, or a name made of what
// names are made of (QUrl refuses blanks, slashes and the like).
bool usableHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    // An address QHostAddress recognises, IPv4 or IPv6, passes at once; the checks below only
    // screen names.
    if (QHostAddress(host).protocol() != QAbstractSocket::UnknownNetworkLayerProtocol)
        return true;
    // A colon or bracket left in a host that is not a valid address, such as "fe80::zz", cannot
    // belong to a name.
    if (host.contains(QLatin1Char(':')) || host.contains(QLatin1Char('[')) || host.contains(QLatin1Char(']')))
        return false;
    QUrl check;
    check.setHost(host, QUrl::StrictMode);
    return check.isValid() && !check.host().isEmpty();
}

} // namespace

std::optional<JoinAddress> JoinAddress::parse(QStringView input)
{
    const QStringView text = input.trimmed();
    JoinAddress address;
    QStringView host = text;
    // "[2001:db8::7]:7800" gives host "2001:db8::7" through mid(1, close - 1), and rest ":7800".
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return std::nullopt;
        host = text.mid(1, close - 1);
        const QStringView rest = text.mid(close + 1);
        // Nothing after the bracket means no port; anything else must be ":" and a port.
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return std::nullopt;
            address.port = ports::parse(rest.mid(1));
            if (!address.port)
                return std::nullopt;
        }
        // Brackets hold an IPv6 address and nothing else.
        if (QHostAddress(host.toString()).protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
    } else if (text.count(u':') == 1) {
        // Exactly one colon means host:port, so "host:7800" gives "host" and 7800; two or more
        // leave the text whole.
        const qsizetype colon = text.indexOf(u':');
        host = text.left(colon);
        address.port = ports::parse(text.mid(colon + 1));
        if (!address.port)
            return std::nullopt;
    }
    address.host = host.toString();
    if (!usableHost(address.host))
        return std::nullopt;
    return address;
}

QString JoinAddress::text(const QString &host, quint16 port, quint16 defaultPort)
{
    // With the default port nothing follows the host, so it goes back bare, even for IPv6.
    if (port == defaultPort)
        return host;
    // A colon marks IPv6: host "2001:db8::7" with port 7801 gives "[2001:db8::7]:7801".
    const bool v6 = host.contains(QLatin1Char(':'));
    return (v6 ? QLatin1Char('[') + host + QLatin1Char(']') : host) + QLatin1Char(':') + QString::number(port);
}
