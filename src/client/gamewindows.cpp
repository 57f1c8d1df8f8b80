/*
 * Creates and wires the application's top-level objects: the main chat window, spy list,
 * game-start dialog, local host and computer opponents. `createWindows` builds them in the order
 * their dependencies need, and the destructor tears down the chat and the computers first.
 */
#include "gamewindows.h"

#include "artwork.h"
#include "chatform.h"
#include "computertable.h"
#include "gamestartform.h"
#include "soundplayer.h"
#include "spylistform.h"
#include "localhost.h"
#include "tserver.h"

GameWindows::~GameWindows()
{
    // The main window goes first, so the host closing its connection cannot reach a half-gone window;
    // the computer opponents go before the host they sit at.
    chat.reset();
    // Only these two are reset here; the remaining members go with the object itself.
    computers.reset();
}

std::unique_ptr<GameWindows> createWindows(const QStringList &params)
{
    auto windows = std::make_unique<GameWindows>();
    const QPixmap background = windowPicture(Artwork::Background);
    // The chat window comes first, because the host, the computers and every connection below
    // attach to it.
    windows->chat = std::make_unique<Tchat>(params);
    windows->chat->setsoundplayer(new EffectSoundPlayer(windows->chat.get()));
    windows->spylist = std::make_unique<Tspylist>(background);
    windows->localhost = std::make_unique<LocalHost>(windows->random);
    windows->gamestart = std::make_unique<Tgamestart>(background);
    Tchat *chat = windows->chat.get();
    chat->setwindows(windows->spylist.get(), windows->gamestart.get());
    LocalHost *host = windows->localhost.get();
    // Copies the current option once; the connection below keeps the host in step with later
    // changes.
    host->setShowWinnersPath(chat->winnerspathshown());
    QObject::connect(chat, &Tchat::winnerspathchanged, host, &LocalHost::setShowWinnersPath);
    QObject::connect(chat, &Tchat::hostrequested, host, &LocalHost::start);
    QObject::connect(host, &LocalHost::listening, chat, &Tchat::hosting);
    QObject::connect(host, &LocalHost::failed, chat, &Tchat::hostfailed);
    // Needs the local host's server, so it is created only after the host.
    windows->computers = std::make_unique<ComputerTable>(host->server(), windows->random);
    ComputerTable *computers = windows->computers.get();
    QObject::connect(windows->chat.get(), &Tchat::computeropponents, computers,
                     [computers](int count, const QString &strength) {
                         // A strength name that does not parse falls back to Medium.
                         computers->setPlayers(count, ComputerPlayer::fromName(strength.toStdString()).value_or(Strength::Medium));
                     });
    return windows;
}
