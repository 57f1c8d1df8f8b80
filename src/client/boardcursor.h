#pragma once

#include "tiles.h"

// The keyboard's cell on the board: where the arrow keys have put it, and
// where it goes on after the player's own blast, so a trail is easy to
// continue without the mouse.
struct BoardCursor {
    int x = 0;
    int y = 0;

    /** Moves by (dx, dy); a step past an edge stops at that edge (no wrap, so a held key cannot run round the board). */
    void step(int dx, int dy);
    /** Moves to (x, y) when that cell is on the board. */
    void place(int cellx, int celly);
};

/** The cell after a blast at (x, y) when `current` is the next tile to place: the first
 *  neighbour, clockwise from the one to the right, whose tile `current` may blast (a
 *  multi-image matches any colour), since only a neighbour continues the trail; (x, y)
 *  itself when no neighbour fits. */
BoardCursor cellAfterBlast(const Board &tiles, int current, int x, int y);
