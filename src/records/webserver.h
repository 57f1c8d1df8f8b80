#pragma once

#include <QString>
#include <QUrl>

// The game's web server, which keeps the Normal and Classic high-score lists,
// and the addresses the game asks of it.
struct WebServer {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 80;

    /** The server named by "host", "host:port", "[v6address]:port" or a bare IPv6 address; empty or unusable text gives the built-in 127.0.0.1 port 80. */
    static WebServer fromText(const QString &text);
    /** The server for this run: QUENZAR_WEBSERVER when set, else the settings file's address, else the built-in one. */
    static WebServer forRun(const QString &settingsText);
    /** The same, reading the settings file's "Webserver" from where the game keeps it. */
    static WebServer forRun();

    /** The server itself, "http://host:port", for the game directory under /games. */
    QUrl rootUrl() const;
    /** The list page of a variant (1 Normal, 2 Classic). */
    QUrl listUrl(int variant) const;
    /** The request that posts a score to the list of a variant; every field is percent-encoded, so a blank, "&", "+" or "#" in a name arrives whole. */
    QUrl postUrl(int variant, const QString &name, const QString &date, const QString &score) const;
};
