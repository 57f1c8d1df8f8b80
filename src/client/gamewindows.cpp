#include "gamewindows.h"

#include "artwork.h"
#include "chatform.h"
#include "gamestartform.h"
#include "soundplayer.h"
#include "spylistform.h"
#include "tserver.h"

GameWindows::~GameWindows()
{
    // The main window goes first, so the host closing its connection cannot reach a half-gone window.
    chat.reset();
}

std::unique_ptr<GameWindows> createWindows(const QStringList &params)
{
    auto windows = std::make_unique<GameWindows>();
    const QPixmap background = windowPicture(Artwork::Background);
    windows->chat = std::make_unique<Tchat>(params);
    windows->chat->setsoundplayer(new EffectSoundPlayer(windows->chat.get()));
    windows->spylist = std::make_unique<Tspylist>(background);
    windows->server = std::make_unique<TServer>(windows->random);
    windows->server->setLogSink([](const std::string &) {});
    windows->gamestart = std::make_unique<Tgamestart>(background);
    windows->chat->setwindows(windows->spylist.get(), windows->server.get(), windows->gamestart.get());
    return windows;
}
