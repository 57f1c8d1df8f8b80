/*
 * Accepts TCP connections from started games on the loopback address, keeps their sockets, and
 * signals each link that opens or closes. No data is used on a link; only its being open matters.
 * close() stops listening and shuts every socket after detaching it from this object, so those
 * shutdowns emit no gameUnlinked.
 */
#include "lobbylink.h"

LobbyLink::LobbyLink(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LobbyLink::acceptGames);
}

LobbyLink::~LobbyLink()
{
    close();
}

quint16 LobbyLink::defaultPort()
{
    return defaultPortChoice().port;
}

ports::Choice LobbyLink::defaultPortChoice()
{
    return ports::fromEnvironment("QUENZAR_LOBBY_PORT", ports::lobby);
}

bool LobbyLink::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void LobbyLink::close()
{
    m_server.close();
    // The list is emptied before the loop, which works on a copy.
    const QList<QTcpSocket *> games = m_games;
    m_games.clear();
    for (QTcpSocket *socket : games) {
        // Removes the disconnected handler, so no gameUnlinked comes for links closed here.
        socket->disconnect(this);
        // Let what is queued go out, then the game sees the link close.
        socket->disconnectFromHost();
        socket->deleteLater();
    }
}

void LobbyLink::acceptGames()
{
    // Takes every pending connection, as one signal may stand for several.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        m_games.append(socket);
        // The game sends nothing on the link; whatever arrives is dropped.
        connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_games.removeOne(socket);
            // Deferred delete, as the socket is still emitting its own signal.
            socket->deleteLater();
            emit gameUnlinked();
        });
        emit gameLinked();
    }
}
