#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>

// What the game directory shows of a hosted game.
struct ListedGame {
    QString name;              // the game's name, 1..40 characters
    QString host;              // the hosting player's name, 1..30
    quint16 port = 0;
    bool classic = false;
    int taken = 0;             // seats taken, 0..6
    int free = 6;              // seats free, taken + free <= 6
    int spectators = 0;        // 0..3
    bool running = false;
    QString version;
};

// Lists a hosted game in the score server's game directory (/games), so
// players elsewhere find it: announces it, renews the listing every 30 s with
// the current seats, announces afresh when the server no longer knows it
// (404, say after a restart) and withdraws it at stop(). The server first
// checks that it can reach the host; its refusal ("your port 7772 is not
// reachable from the Internet") is reported once through notice(), and the
// announcer keeps trying at the renewal pace, so a host that becomes
// reachable gets listed.
class GameListing : public QObject {
    Q_OBJECT
public:
    /** A listing in the directory of the score server at `server` ("http://host:port"). */
    explicit GameListing(const QUrl &server, QObject *parent = nullptr);
    ~GameListing() override;

    /** Announces `game` and keeps it listed until stop(). */
    void start(const ListedGame &game);
    /** The seats and state sent with the next renewal. */
    void update(const ListedGame &game);
    /** Withdraws the listing; withdrawn() follows once the server answered or gave up. */
    void stop();

    /** Whether the directory lists the game now. */
    bool listed() const { return !m_token.isEmpty(); }
    /** The listing's secret token; empty while not listed. */
    QString token() const { return m_token; }
    /** The pause between renewals (30 s, or what the server asks; tests shorten it). */
    void setRenewInterval(std::chrono::milliseconds interval);

signals:
    /** A line for the log: listed, refused with the server's reason, not reachable. Each refusal is said once. */
    void notice(const QString &text);
    /** The listing came or went. */
    void listedChanged(bool listed);
    /** stop() is done: the server answered the withdrawal, or could not be reached. */
    void withdrawn();

private:
    void announce();
    void renew();
    void post(const char *path, const QByteArray &body, bool announcing);
    void answered(QNetworkReply *reply, bool announcing);
    void refused(const QString &reason);
    QByteArray seatFields() const;

    QUrl m_server;
    ListedGame m_game;
    QString m_token;
    QString m_lastRefusal;
    QNetworkAccessManager m_network;
    QTimer m_renew;
    bool m_fixedInterval = false;
    bool m_running = false;
};
