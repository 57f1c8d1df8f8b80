#pragma once

#include "random.h"

#include <QStringList>

#include <memory>

class ComputerTable;
class LocalHost;
class Tchat;
class Tgamestart;
class Tspylist;

// Every window of the player's program, made in the order the game needs:
// the main window first, the hidden match host among the others, so it is
// there before the main window is shown and reads its parameters.
struct GameWindows {
    Random random;
    std::unique_ptr<Tchat> chat;
    std::unique_ptr<Tspylist> spylist;
    /** The match host this program runs when its player hosts. */
    std::unique_ptr<LocalHost> localhost;
    std::unique_ptr<Tgamestart> gamestart;
    /** The computer opponents of the game this window hosts. */
    std::unique_ptr<ComputerTable> computers;

    ~GameWindows();
};

/** Makes all windows for the given command-line parameters (name, host, "true"); none is shown yet. */
std::unique_ptr<GameWindows> createWindows(const QStringList &params);
