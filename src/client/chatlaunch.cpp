// Tchat's side of the lobby hand-off: the download window over a solo game,
// the announcement of a game hosted for other players on the local network,
// and its listing in the score server's game directory for players elsewhere.

#include "chatform.h"

#include "downloadform.h"
#include "gamelisting.h"
#include "gamesettings.h"
#include "lanannouncer.h"
#include "webserver.h"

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
    updatelisting();
}

void Tchat::listgameClick(bool on)
{
    const QString problem = writeListGame(settingsfile, on);
    if (!problem.isEmpty())
        reporterror(problem);
    updatelisting();
}

void Tchat::updatelisting()
{
    const bool wanted = ishost && hostport != 0 && ListGame1->isChecked();
    if (!wanted) {
        if (listing) {
            // Gone once the withdrawal is answered; deleting it sooner would cut the request.
            connect(listing, &GameListing::withdrawn, listing, &QObject::deleteLater);
            listing->stop();
            listing = nullptr;
        }
        return;
    }
    ListedGame game;
    game.name = playername.left(40);
    game.host = playername.left(30);
    game.port = hostport;
    game.taken = std::clamp(seatstaken(), 1, 6);
    game.free = 6 - game.taken;
    game.version = QString::fromLatin1(versiontext.data(), qsizetype(versiontext.size()));
    if (listing) {
        listing->update(game);
        return;
    }
    listing = new GameListing(WebServer::forRun().rootUrl(), this);
    // What the directory says (listed, or why not) goes into the chat log once.
    connect(listing, &GameListing::notice, this,
            [this](const QString &text) { addlinetochat(text, noticecolour::grey); });
    listing->start(game);
}

int Tchat::seatstaken() const
{
    return table.seatsTaken();
}
