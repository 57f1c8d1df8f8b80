#pragma once

#include <array>

// The words host and client share about a board: its size, how a cell holds
// a tile and a bonus, and the codes they are written in on the wire.

/** Cells per side of a board; a cell is (x, y), x the column, y the row, both 0..5. */
inline constexpr int boardsize = 6;

/** One 6 x 6 layer of codes, indexed [x][y]: all six cells of column 0 first. */
using Board = std::array<std::array<int, boardsize>, boardsize>;

/** True when (x, y) lies on a board. */
constexpr bool onboard(int x, int y)
{
    return x >= 0 && x < boardsize && y >= 0 && y < boardsize;
}

// Tile codes: what a cell, the Current, the Next and the tile after Next hold.
namespace tilecode {
inline constexpr int cleared = -1; // client only: an empty cell without a blast mark
inline constexpr int blasted = 0;  // host: nothing left in the cell
inline constexpr int yellow = 1;
inline constexpr int green = 2;
inline constexpr int orange = 3;
inline constexpr int purple = 4;
inline constexpr int red = 5;
inline constexpr int multi = 6; // matches every colour
inline constexpr int colours = 5;
} // namespace tilecode

// Bonus codes: the second layer over the board.
namespace bonuscode {
inline constexpr int none = 0;
inline constexpr int transport = 1;
inline constexpr int bomb = 2;
inline constexpr int twice = 3;  // the 2x marker
inline constexpr int thrice = 4; // the 3x marker
} // namespace bonuscode
