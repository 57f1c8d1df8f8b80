#pragma once

#include "tiles.h"

// The rules the host and every player agree on. The host judges by them; a
// player's window and the bot use them to guess what the host will say.
namespace rules {

/** Points for emptying the whole board. */
inline constexpr int clearBoardBonus = 200;

/** Ticks of the host's round clock: it counts 92 down to -1, then the round is over. */
inline constexpr int roundSeconds = 92;
/** Seconds a player's clock shows at the deal; the host's clock, not this one, ends the turn. */
inline constexpr int shownSeconds = 90;

/** Pixels per side of a board cell on screen; a click at pixel p is in cell p / cellPixels. */
inline constexpr int cellPixels = 52;
/** Pixels per side of a tile or bonus picture, drawn 2 pixels inside its cell. */
inline constexpr int picturePixels = 48;

/** True when a cell holding `tile` may be clicked while the Current is `current`. In the
    Normal game a multi-image Current takes any tile; in the Classic game a multi-image
    on the board is taken by any Current. */
constexpr bool canClick(int tile, int current, bool classic)
{
    if (tile <= tilecode::blasted)
        return false;
    return tile == current || (classic ? tile == tilecode::multi : current == tilecode::multi);
}

} // namespace rules
