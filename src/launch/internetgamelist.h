#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkReply;

/// A game listed in the score server's game directory.
struct InternetGame {
    QString name;
    QString host;    ///< the hosting player's name
    QString address; ///< an IPv4 or IPv6 address, without brackets
    quint16 port = 0;
    bool classic = false;
    int taken = 0;
    int free = 0;
    int spectators = 0;
    bool running = false;
    QString version;
};

/// The games of the score server's directory (GET /games), asked for every
/// 10 s while start()ed. A server that cannot be reached, or answers with
/// something else than the list, leaves the list empty and says why in
/// problem(); nothing is shown as a box.
class InternetGameList : public QObject {
    Q_OBJECT
public:
    /// The directory of the score server at \a server ("http://host:port").
    explicit InternetGameList(const QUrl &server, QObject *parent = nullptr);

    /// Asks now and every refreshInterval() until stop().
    void start();
    /// No more asking (the window is hidden).
    void stop();
    /// The pause between two requests (10 s; tests shorten it).
    void setRefreshInterval(std::chrono::milliseconds interval) { m_refresh.setInterval(interval); }

    /// The games of the last answer, newest first.
    QList<InternetGame> games() const { return m_games; }
    /// Empty after a good answer, else a line saying why there is no list.
    QString problem() const { return m_problem; }
    /// The directory's server, as shown to the player.
    QString serverText() const { return m_server.authority(); }

    /// The games in a directory's JSON answer; nothing when it is not one. Entries with a bad field are left out.
    static std::optional<QList<InternetGame>> parse(const QByteArray &json);

signals:
    /// A new answer (or a new problem) arrived.
    void gamesChanged();

private:
    void ask();
    void answered(QNetworkReply *reply);

    QUrl m_server;
    QNetworkAccessManager m_network;
    QTimer m_refresh;
    QNetworkReply *m_asking = nullptr;
    QList<InternetGame> m_games;
    QString m_problem;
};
