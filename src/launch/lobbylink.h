#pragma once

#include "portnumbers.h"

#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

/// The lobby's end of the link to the games it started: it listens on
/// 127.0.0.1 (QUENZAR_LOBBY_PORT, default 9001) for each game to connect.
/// Closing the link ends those games.
class LobbyLink : public QObject {
    Q_OBJECT

public:
    explicit LobbyLink(QObject *parent = nullptr);
    ~LobbyLink() override;

    /// The link port: QUENZAR_LOBBY_PORT when valid, else 9001.
    static quint16 defaultPort();
    /// The same, with the reason when a bad QUENZAR_LOBBY_PORT was passed over.
    static ports::Choice defaultPortChoice();

    /// Starts listening on 127.0.0.1 \a port (0: any free port); false with the reason in errorString().
    bool listen(quint16 port);
    /// The port listened on, 0 when not listening.
    quint16 port() const { return m_server.serverPort(); }
    /// Why listen() failed.
    QString errorString() const { return m_server.errorString(); }
    /// How many games hold the link now.
    int gameCount() const { return int(m_games.size()); }
    /// Closes every game's link and stops listening.
    void close();

signals:
    /// A game connected to the link.
    void gameLinked();
    /// A game's link closed (the game ended).
    void gameUnlinked();

private:
    void acceptGames();

    QTcpServer m_server;
    QList<QTcpSocket *> m_games;
};
