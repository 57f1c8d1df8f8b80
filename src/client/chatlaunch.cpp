// Tchat's side of the lobby hand-off: the download window over a solo game,
// and the announcement of a game hosted for other players on the local network.

#include "chatform.h"

#include "downloadform.h"
#include "lanannouncer.h"

#include <QLabel>

#include <algorithm>

void Tchat::showdownload()
{
    // A tool window of the main window stays on top of it.
    if (!download)
        download = new Tdownload(this);
    download->show();
    download->raise();
}

void Tchat::announcegame()
{
    if (!ishost || hostport == 0)
        return;
    // The hosting player takes seat 1 as soon as his own window logs in.
    announcer->start(playername, hostport, std::max(1, seatstaken()), 6);
}

int Tchat::seatstaken() const
{
    return table.seatsTaken();
}
