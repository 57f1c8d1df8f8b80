/*
 * Keeps one seat's board in step with the host's messages and answers which of its cells may be
 * clicked. apply dispatches on the message name. The start and load messages set the variant, a
 * deal writes the dealt tiles, the bonus message fills the bonus layer, and the tile pair sets
 * current and next. Removals and blasts change the board only when they belong to the followed
 * seat. The queries scan with x outer and y inner, so the first hit has the lowest x, then the
 * lowest y. Coordinates off the board in any message are skipped.
 */
#include "boardtracker.h"

#include "fields.h"
#include "messages.h"
#include "rules.h"

void BoardTracker::apply(std::string_view message)
{
    const SplitMessage split = splitMessage(message);
    if (split.name == msg::StartGame::name) {
        classic = msg::StartGame::parse(split.rest).variant == 2;
    } else if (split.name == msg::LoadStats::name) {
        classic = msg::LoadStats::parse(split.rest).variant == 2;
    } else if (split.name == msg::SetTiles::name) {
        const msg::SetTiles deal = msg::SetTiles::parse(split.rest);
        // A deal clears all bonuses of the previous game, so a bonus message has to come after the
        // deal to survive.
        bonus = Board{};
        for (const msg::CellCode &cell : deal.cells)
            if (onboard(cell.x, cell.y))
                tiles[cell.x][cell.y] = cell.code;
    } else if (split.name == msg::SetBonus::name) {
        for (const msg::CellCode &cell : msg::SetBonus::parse(split.rest).cells)
            if (onboard(cell.x, cell.y))
                bonus[cell.x][cell.y] = cell.code;
    } else if (split.name == msg::SetNextTile::name) {
        const msg::SetNextTile pair = msg::SetNextTile::parse(split.rest);
        current = pair.current;
        next = pair.next;
    } else if (split.name == msg::RemoveTile::name) {
        const msg::RemoveTile move = msg::RemoveTile::parse(split.rest);
        // Each seat has its own board, so moves of other seats are ignored, as is a move off the
        // board.
        if (move.slot != m_slot || !onboard(move.x, move.y))
            return;
        tiles[move.x][move.y] = tilecode::blasted;
        // A marker counts once and a bomb goes off once; a transport stays until crossed.
        int &here = bonus[move.x][move.y];
        if (here != bonuscode::transport)
            here = bonuscode::none;
    } else if (split.name == msg::Bombed::name) {
        const msg::Bombed blast = msg::Bombed::parse(split.rest);
        if (blast.slot != m_slot)
            return;
        for (const msg::Cell &cell : blast.cells) {
            if (!onboard(cell.x, cell.y))
                continue;
            tiles[cell.x][cell.y] = tilecode::blasted;
            int &here = bonus[cell.x][cell.y];
            // A blast uses up only twice and thrice bonuses on the cells it clears; any other
            // bonus code there stays.
            if (here == bonuscode::twice || here == bonuscode::thrice)
                here = bonuscode::none;
        }
    }
}

bool BoardTracker::isLegal(int x, int y) const
{
    // onboard is checked first, so tiles is never indexed out of range.
    return onboard(x, y) && rules::canClick(tiles[x][y], current, classic);
}

std::optional<std::pair<int, int>> BoardTracker::legalMove() const
{
    // When (0,5) and (1,0) are both legal, (0,5) is returned because columns are scanned first.
    for (int x = 0; x < boardsize; ++x)
        for (int y = 0; y < boardsize; ++y)
            if (isLegal(x, y))
                return std::pair(x, y);
    return std::nullopt;
}

std::vector<std::pair<int, int>> BoardTracker::legalMoves() const
{
    std::vector<std::pair<int, int>> moves;
    for (int x = 0; x < boardsize; ++x)
        for (int y = 0; y < boardsize; ++y)
            if (isLegal(x, y))
                moves.emplace_back(x, y);
    return moves;
}

std::optional<std::pair<int, int>> BoardTracker::emptyCell() const
{
    // Nothing is found until some tile has been removed or blasted.
    for (int x = 0; x < boardsize; ++x)
        for (int y = 0; y < boardsize; ++y)
            if (tiles[x][y] == tilecode::blasted)
                return std::pair(x, y);
    return std::nullopt;
}

int BoardTracker::tilesLeft() const
{
    // Only cells whose code is above zero count as tiles left.
    int left = 0;
    for (const auto &column : tiles)
        for (int tile : column)
            left += tile > 0;
    return left;
}
