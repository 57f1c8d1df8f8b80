#pragma once

#include "tiles.h"

#include <string_view>

// What a person at one seat knows of the round: the own board with its bonus
// layer, Current, Next and the tile after Next, and the running trail. It
// follows the host's messages for that seat, and it can play a click by the
// game's rules on a copy, which is how a computer player looks ahead. It
// knows nothing the host keeps to itself (the rest of the tile supply).
struct SeatView {
    /** Coordinates of a bomb that is not armed (Classic game). */
    static constexpr int noBomb = 100;

    Board tiles{};
    Board bonus{};
    int current = 0;
    int next = 0;
    /** The tile after Next, as the host's "setnntile" shows it. */
    int afterNext = 0;
    /** The own last clicked cell this round; -1 before the first click. */
    int lastx = -1;
    int lasty = -1;
    /** The chain count as the host keeps it (markers multiply it). */
    int link = 0;
    int trailscore = 0;
    int tilescore = 0;
    /** Points banked from finished trails this round, the clear-board bonus included. */
    int roundscore = 0;
    /** Tiles the running trail has removed so far (a bomb's blast included). */
    int trailTiles = 0;
    int bombx = noBomb;
    int bomby = noBomb;
    bool classic = false;

    /** True when the Current allows clicking (x, y). */
    bool isLegal(int x, int y) const;
    /** True when a tile of `colour` (or, in the Classic game, a multi-image) is on the board. */
    bool holds(int colour) const;
    /** Tiles of exactly `colour` left on the board. */
    int countOf(int colour) const;
    /** Tiles left on the board. */
    int tilesLeft() const;

    /** Plays the click on (x, y) by the game's rules: board, bonuses and trail change as the host's do; Current and Next stay. Returns the tiles the click removed (1 plus a bomb's blast); 0 when the click is not legal. */
    int click(int x, int y);

    /** A new round: an empty trail; the armed bomb of a Classic game stays. */
    void startRound();
    /** A new game of the variant (1 Normal, 2 Classic). */
    void startGame(int variant);
    /** Takes one host message into account for the seat in `slot`; others are ignored. Throws ConversionError on a malformed field. */
    void follow(std::string_view message, int slot);
};
