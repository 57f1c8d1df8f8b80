#pragma once

#include <QtGlobal>

/** The game port: QUENZAR_PORT when set to a port number (0 lets the host pick one), else 7772. */
quint16 gamePort();

/** The lobby link's port on 127.0.0.1: QUENZAR_LOBBY_PORT when set, else 9001. */
quint16 lobbyPort();
