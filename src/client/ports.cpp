/*
 * Reads the game and lobby ports from the environment, with fixed defaults.
 */
#include "ports.h"

#include <QByteArray>

namespace {

quint16 portFrom(const char *variable, quint16 fallback)
{
    const QByteArray text = qgetenv(variable).trimmed();
    bool ok = false;
    const uint port = text.toUInt(&ok);
    // An unset or non-numeric value, or one above 65535, gives the fallback.
    return ok && port <= 65535 ? quint16(port) : fallback;
}

} // namespace

quint16 gamePort()
{
    return portFrom("QUENZAR_PORT", 7772);
}

quint16 lobbyPort()
{
    return portFrom("QUENZAR_LOBBY_PORT", 9001);
}
