/*
 * Wraps the player's own TServer for the window: start() turns the outcome of listening into a
 * listening or failed signal instead of an exception.
 */
#include "localhost.h"

#include "ports.h"
#include "tserver.h"
#include "tsock.h"

LocalHost::LocalHost(Random &random, QObject *parent) : QObject(parent), m_server(std::make_unique<TServer>(random))
{
    // A player's own host keeps no log.
    m_server->setLogSink([](const std::string &) {});
}

LocalHost::~LocalHost() = default;

quint16 LocalHost::port() const
{
    return m_server->port();
}

void LocalHost::start()
{
    try {
        m_server->listen(gamePort());
    } catch (const ESockException &e) {
        emit failed(QString::fromStdString(e.what()), QString::fromStdString(e.detail()));
        return;
    }
    // Read back from the server, since gamePort() can be 0 and leave the choice to it.
    emit listening(m_server->port());
}

void LocalHost::setShowWinnersPath(bool on)
{
    m_server->setShowWinnersPath(on);
}
