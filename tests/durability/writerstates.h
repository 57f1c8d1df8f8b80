#pragma once

#include "gamesettings.h"
#include "tallybook.h"

#include <QString>

// The successive states the durability writer saves, numbered from 1, so
// that the test can rebuild the exact file any state must leave behind.

/** The settings of state k: every key the writer sets depends on k. */
inline GameSettings settingsState(int k)
{
    GameSettings s;
    s.textSize = 8 + k % 17;
    s.textColor = colortext::rgb(k % 256, (k / 256) % 256, 7);
    s.actionColor = colortext::rgb(3, k % 256, 9);
    s.playSounds = k % 2 == 0;
    s.winnersPath = k % 3 != 0;
    s.tiles = QStringLiteral("set-%1").arg(k);
    return s;
}

/** The state number a settings file's "Tiles" key names; 0 for a file no state wrote yet. */
inline int settingsStateOf(const QString &tiles)
{
    return tiles.startsWith(QStringLiteral("set-")) ? tiles.mid(4).toInt() : 0;
}

/** State k of a tally: its high score is k, nothing else changes. */
inline void tallyState(TallyBook &book, int k)
{
    book.raiseto(TallyBook::HighScore, k);
}
