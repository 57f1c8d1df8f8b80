#include "gamewindows.h"

#include "artwork.h"
#include "chatform.h"
#include "computertable.h"
#include "gamestartform.h"
#include "soundplayer.h"
#include "spylistform.h"
#include "tserver.h"

GameWindows::~GameWindows()
{
    // The main window goes first, so the host closing its connection cannot reach a half-gone window;
    // the computer opponents go before the host they sit at.
    chat.reset();
    computers.reset();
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
    windows->computers = std::make_unique<ComputerTable>(*windows->server, windows->random);
    ComputerTable *computers = windows->computers.get();
    QObject::connect(windows->chat.get(), &Tchat::computeropponents, computers,
                     [computers](int count, const QString &strength) {
                         computers->setPlayers(count, ComputerPlayer::fromName(strength.toStdString()).value_or(Strength::Medium));
                     });
    return windows;
}
