#pragma once

#include "tiles.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

// A player's view of its own board, kept up to date from the host's
// messages, so that a test or a bot can always click a legal tile.
class BoardTracker {
public:
    /** Tracks the board of the seat in `slot`. */
    explicit BoardTracker(int slot = 0) : m_slot(slot) {}

    /** Sets the seat whose moves are followed. */
    void setSlot(int slot) { m_slot = slot; }
    /** Takes one message from the host into account; other messages are ignored. */
    void apply(std::string_view message);

    /** A cell the Current allows clicking, by the rules of the game being played, or nothing when none is left. */
    std::optional<std::pair<int, int>> legalMove() const;
    /** True when clicking (x, y) is a legal move now. */
    bool isLegal(int x, int y) const;
    /** Every cell that is a legal move now, column by column. */
    std::vector<std::pair<int, int>> legalMoves() const;
    /** A cell that is empty, so clicking it is refused. */
    std::optional<std::pair<int, int>> emptyCell() const;
    /** Tiles left on the board. */
    int tilesLeft() const;

    /** The board as dealt and blasted, indexed [x][y]. */
    Board tiles{};
    /** The bonus layer as dealt, indexed [x][y]; markers and bombs leave it when used. */
    Board bonus{};
    int current = 0;
    int next = 0;
    /** True in a Classic game (a multi-image on the board is always clickable), from "startgame" or "loadstats". */
    bool classic = false;

private:
    int m_slot;
};
