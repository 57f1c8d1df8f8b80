/*
 * Keeps one seat's board, bonus layer and trail in step with the host's messages, and can replay a
 * click with the same scoring. follow() dispatches each message: game and round starts reset
 * state, tile and bonus messages fill the two layers, and a RemoveTile for this seat runs click()
 * before the host's scores replace ours. click() carries lastx/lasty, link, the scores and the
 * armed bomb from call to call, so clicks have to arrive in play order.
 */
#include "seatview.h"

#include "fields.h"
#include "messages.h"
#include "rules.h"

#include <algorithm>
#include <cstdlib>

bool SeatView::isLegal(int x, int y) const
{
    // onboard is checked first, so tiles is never indexed off the board.
    return onboard(x, y) && rules::canClick(tiles[x][y], current, classic);
}

bool SeatView::holds(int colour) const
{
    // In the Classic game a single multi-image makes this true even when no tile of colour is
    // left.
    for (const auto &column : tiles)
        for (int tile : column)
            if (tile == colour || (classic && tile == tilecode::multi))
                return true;
    return false;
}

int SeatView::countOf(int colour) const
{
    int n = 0;
    for (const auto &column : tiles)
        for (int tile : column)
            n += tile == colour;
    return n;
}

int SeatView::tilesLeft() const
{
    int n = 0;
    // Blasted (0) and the client's cleared (-1) both count as empty.
    for (const auto &column : tiles)
        for (int tile : column)
            n += tile > tilecode::blasted;
    return n;
}

int SeatView::click(int x, int y)
{
    if (!isLegal(x, y))
        return 0;
    tiles[x][y] = tilecode::blasted;
    // A reference, so the marker and bomb branches below use up the bonus on the board itself.
    int &here = bonus[x][y];
    if (lastx == -1) {
        link = 1;
        trailscore = 0;
        tilescore = 0;
        trailTiles = 0;
    } else {
        int &before = bonus[lastx][lasty];
        // Classic only: a click at distance 2 from the armed bomb, the ring just outside its
        // blasted square, continues the trail once and disarms the bomb.
        const bool onPerimeter = classic && bombx != noBomb && std::max(std::abs(x - bombx), std::abs(y - bomby)) == 2;
        const bool adjacent = std::abs(x - lastx) <= 1 && std::abs(y - lasty) <= 1;
        if (onPerimeter) {
            ++link;
            bombx = bomby = noBomb;
        } else if (here == bonuscode::transport) {
            ++link;
        } else if (before == bonuscode::transport) {
            before = bonuscode::none;
            ++link;
        } else if (!classic && here == bonuscode::bomb) {
            ++link;
        } else if (adjacent) {
            ++link;
        } else {
            roundscore += trailscore;
            trailscore = 0;
            tilescore = 0;
            link = 1;
            trailTiles = 0;
        }
    }
    lastx = x;
    lasty = y;

    const bool marker = here == bonuscode::twice || here == bonuscode::thrice;
    const int factor = here == bonuscode::thrice ? 3 : 2;
    if (classic) {
        if (marker) {
            // Classic example: plain clicks give tilescore 10, 20 and trailscore 10, 30; a 2x next
            // gives tilescore (20+10)*2 = 60 and trailscore 90. A Classic bomb adds nothing here.
            tilescore = (tilescore + 10) * factor;
            link *= factor;
            trailscore += tilescore;
            here = bonuscode::none;
        } else if (here != bonuscode::bomb) {
            tilescore += 10;
            trailscore += tilescore;
        }
    } else if (marker) {
        // Normal example: link 2 and trail 30, then a 3x: link 6, tilescore 60, trailscore
        // (30+60)*3 = 270.
        link *= factor;
        tilescore = link * 10;
        trailscore = (trailscore + tilescore) * factor;
        here = bonuscode::none;
    } else {
        tilescore = link * 10;
        trailscore += tilescore;
    }
    ++trailTiles;
    if (here != bonuscode::bomb)
        return 1;

    // The bomb blasts its 3 x 3 square; markers in it multiply, other bonuses stay dead.
    here = bonuscode::none;
    if (classic) {
        bombx = x;
        bomby = y;
        // A Classic bomb that starts a trail has tilescore 0, which the multiplications below
        // would keep at 0.
        if (tilescore == 0)
            tilescore = 10;
    }
    int count = 1;
    int multiplier = 1;
    for (int bx = x - 1; bx <= x + 1; ++bx) {
        for (int by = y - 1; by <= y + 1; ++by) {
            // The clicked cell is already blasted, so it is skipped and each tile is counted once.
            if (!onboard(bx, by) || tiles[bx][by] <= tilecode::blasted)
                continue;
            tiles[bx][by] = tilecode::blasted;
            if (!classic)
                ++link;
            ++count;
            int &b = bonus[bx][by];
            if (b == bonuscode::twice || b == bonuscode::thrice) {
                multiplier *= b == bonuscode::twice ? 2 : 3;
                b = bonuscode::none;
            }
        }
    }
    trailTiles += count - 1;
    if (classic) {
        // Example: a bomb starting a trail with four tiles around it, one a 2x: count 5,
        // multiplier 2, tilescore 20, trailscore 100, tilescore 100.
        link *= multiplier;
        tilescore *= multiplier;
        trailscore += tilescore * count;
        tilescore *= count;
    } else {
        // Example: a Normal bomb starting a trail (link 1, trail 10) with three plain neighbours:
        // link 4, tilescore 40, trailscore 10 + 160 = 170.
        tilescore = link * 10;
        trailscore += tilescore * count;
        link *= multiplier;
        trailscore *= multiplier;
        here = bonuscode::transport; // the emptied bomb cell carries the trail once
    }
    return count;
}

void SeatView::startRound()
{
    lastx = lasty = -1;
    link = trailscore = tilescore = roundscore = trailTiles = 0;
}

void SeatView::startGame(int variant)
{
    classic = variant == 2;
    startRound();
    // Done here because startRound leaves the bomb position alone.
    bombx = bomby = noBomb;
}

void SeatView::follow(std::string_view message, int slot)
{
    const SplitMessage split = splitMessage(message);
    if (split.name == msg::StartGame::name) {
        startGame(msg::StartGame::parse(split.rest).variant);
    } else if (split.name == msg::LoadStats::name) {
        startGame(msg::LoadStats::parse(split.rest).variant);
    } else if (split.name == msg::NextPlayer::name) {
        startRound();
    } else if (split.name == msg::SetTiles::name) {
        const msg::SetTiles deal = msg::SetTiles::parse(split.rest);
        // Zeroing the bonus layer means a SetBonus sent before the deal would be lost. Cells the
        // deal leaves out keep their old tile.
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
    } else if (split.name == msg::SetNNTile::name) {
        afterNext = msg::SetNNTile::parse(split.rest).tile;
    } else if (split.name == msg::RemoveTile::name) {
        const msg::RemoveTile move = msg::RemoveTile::parse(split.rest);
        // A repeated report for the same cell finds it empty and plays nothing twice.
        if (move.slot != slot || !onboard(move.x, move.y) || tiles[move.x][move.y] <= tilecode::blasted)
            return;
        // The click is played here, a bomb's blast with it; the host's figures then win
        // (for a bomb, "bombed" brings the figures after the blast). The reported link
        // leaves markers out, so ours is kept.
        const bool bomb = bonus[move.x][move.y] == bonuscode::bomb;
        const int shown = current;
        // If our view would refuse the click, Current is swapped for the replay and restored
        // afterwards.
        if (!isLegal(move.x, move.y))
            current = classic ? tiles[move.x][move.y] : tilecode::multi;
        click(move.x, move.y);
        current = shown;
        // After a bomb, our figures stand until a Bombed message brings the host's.
        if (!bomb) {
            trailscore = move.trailscore;
            tilescore = move.tilescore;
        }
    } else if (split.name == msg::Bombed::name) {
        const msg::Bombed blast = msg::Bombed::parse(split.rest);
        if (blast.slot != slot)
            return;
        link = blast.link;
        trailscore = blast.trailscore;
        tilescore = blast.tilescore;
        for (const msg::Cell &cell : blast.cells)
            if (onboard(cell.x, cell.y))
                tiles[cell.x][cell.y] = tilecode::blasted;
    } else if (split.name == msg::TurnOver::name) {
        const msg::TurnOver over = msg::TurnOver::parse(split.rest);
        // Only a board cleared by this seat earns the bonus.
        if (over.slot == slot && over.reason == msg::TurnOver::cleared)
            roundscore += rules::clearBoardBonus;
    }
}
