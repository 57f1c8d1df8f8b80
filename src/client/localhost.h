#pragma once

#include <QObject>
#include <QString>

#include <memory>

class Random;
class TServer;

// The match host inside the hosting player's program: it owns the TServer,
// starts it listening on the game port when the window asks to host, and
// follows the window's "Show Winner's Path" switch. The window learns only
// the port it then connects to, or why hosting failed.
class LocalHost : public QObject {
    Q_OBJECT
public:
    /** A host with nothing listening yet; `random` deals every board and must outlive it. */
    explicit LocalHost(Random &random, QObject *parent = nullptr);
    ~LocalHost() override;

    /** The host itself, for the computer opponents that sit at it. */
    TServer &server() { return *m_server; }
    /** The port being listened on; 0 when not hosting. */
    quint16 port() const;

public slots:
    /** Starts hosting on the game port: `listening` with the port, or `failed`. */
    void start();
    /** Whether the host sends the winner's moves for the replay after a game. */
    void setShowWinnersPath(bool on);

signals:
    /** Hosting has begun on `port`. */
    void listening(quint16 port);
    /** Hosting could not begin: the fixed report and what it leaves out (the port, the system's reason). */
    void failed(const QString &text, const QString &detail);

private:
    std::unique_ptr<TServer> m_server;
};
