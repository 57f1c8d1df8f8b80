/*
 * Moves the keyboard cursor within the board and picks the cell it goes to after a blast.
 */
#include "boardcursor.h"

#include <algorithm>
#include <array>
#include <utility>

void BoardCursor::step(int dx, int dy)
{
    // Clamped, not wrapped: at x = 0, a step of -1 stays at 0.
    x = std::clamp(x + dx, 0, boardsize - 1);
    y = std::clamp(y + dy, 0, boardsize - 1);
}

void BoardCursor::place(int cellx, int celly)
{
    if (onboard(cellx, celly)) {
        x = cellx;
        y = celly;
    }
}

BoardCursor cellAfterBlast(const Board &tiles, int current, int x, int y)
{
    // Clockwise from the right: right, down-right, down, down-left, left, up-left, up, up-right.
    static constexpr std::array<std::pair<int, int>, 8> Neighbours = {
        {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
    for (auto [dx, dy] : Neighbours) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (!onboard(nx, ny))
            continue;
        const int tile = tiles[nx][ny];
        // Only codes from yellow to multi are tiles; any other code is skipped.
        const bool isTile = tile >= tilecode::yellow && tile <= tilecode::multi;
        if (isTile && (tile == current || tile == tilecode::multi || current == tilecode::multi))
            return {nx, ny};
    }
    // place ignores an off-board cell, so an off-board (x, y) yields (0, 0).
    BoardCursor stay;
    stay.place(x, y);
    return stay;
}
