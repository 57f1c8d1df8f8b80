/*
 * Turns a text naming the score server into a host and port, and builds the addresses the game
 * asks of that server. fromText parses the text and forRun chooses where the text comes from.
 * Every address goes through serverUrl, so all of them share the http scheme, host and port and
 * differ only in path and, for posting, the query. A variant of 2 picks the Classic paths; any
 * other number picks the Normal ones.
 */
#include "webserver.h"

#include "fileslocation.h"
#include "gamesettings.h"

#include <optional>

namespace {

constexpr const char *NormalList = "/counter/quenzar.shtml";
constexpr const char *ClassicList = "/counter/reviruduzuvuzo2.shtml";
constexpr const char *NormalPost = "/scgi-bin/quenzar.cgi";
constexpr const char *ClassicPost = "/scgi-bin/reviruduzuvuzo2.cgi";

QByteArray encoded(const QString &text)
{
    return QUrl::toPercentEncoding(text);
}

QUrl serverUrl(const WebServer &server, const char *path)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(server.host);
    url.setPort(server.port);
    url.setPath(QLatin1String(path));
    return url;
}

// Only whole decimal numbers from 1 to 65535 pass, so "0", "70000" or "8o" give nothing.
std::optional<quint16> portOf(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok || value == 0 || value > 65535)
        return std::nullopt;
    return quint16(value);
}

} // namespace

WebServer WebServer::fromText(const QString &input)
{
    WebServer server;
    const QString text = input.trimmed();
    if (text.isEmpty())
        return server;
    QString host = text;
    QString port;
    // "[::1]:8080" gives host "::1" and port "8080". A missing closing bracket rejects the whole
    // text, and the defaults stay.
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return server;
        host = text.mid(1, close - 1);
        if (text.mid(close + 1).startsWith(QLatin1Char(':')))
            port = text.mid(close + 2);
    } else if (text.count(QLatin1Char(':')) == 1) {
        // Only a text with exactly one colon is split into host and port, so a bare IPv6 address
        // such as "::1" is taken whole as the host.
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        host = text.left(colon);
        port = text.mid(colon + 1);
    }
    // Setting a host that QUrl cannot accept leaves the URL invalid, which is how an unusable host
    // is caught.
    QUrl check;
    check.setHost(host);
    if (host.isEmpty() || !check.isValid())
        return server;
    server.host = host;
    // A bad port keeps the default 80 while the host is still taken.
    if (!port.isEmpty()) {
        if (const std::optional<quint16> number = portOf(port))
            server.port = *number;
    }
    return server;
}

WebServer WebServer::forRun(const QString &settingsText)
{
    // The environment variable wins whenever it is not blank after trimming.
    const QString environment = qEnvironmentVariable("QUENZAR_WEBSERVER").trimmed();
    return fromText(environment.isEmpty() ? settingsText : environment);
}

WebServer WebServer::forRun()
{
    return forRun(readSettings(filesLocation().settingsFile()).settings.webServer);
}

QUrl WebServer::rootUrl() const
{
    return serverUrl(*this, "");
}

QUrl WebServer::listUrl(int variant) const
{
    return serverUrl(*this, variant == 2 ? ClassicList : NormalList);
}

QUrl WebServer::postUrl(int variant, const QString &name, const QString &date, const QString &score) const
{
    QUrl url = serverUrl(*this, variant == 2 ? ClassicPost : NormalPost);
    // Each field is encoded before joining, so a name "a&b" is sent as "a%26b" and cannot start a
    // new field.
    const QByteArray query = "name=" + encoded(name) + "&date=" + encoded(date) + "&score=" + encoded(score);
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}
