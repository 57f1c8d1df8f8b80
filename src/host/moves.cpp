// Resolving a click: is the tile allowed, does the trail go on, what does it
// score; and the bombs. A move changes only the mover's record.

#include "match.h"

#include "messages.h"
#include "rules.h"

#include <algorithm>
#include <cstdlib>

void Match::selecttile(int slot, int x, int y)
{
    // Both click entry points share resolve; the flag selects the Classic rules.
    resolve(slot, x, y, false);
}

void Match::classicselecttile(int slot, int x, int y)
{
    resolve(slot, x, y, true);
}

// True only for the eight cells around the last click: with the last click at (2, 3), a click on
// (3, 4) gives dx = dy = 1 and chains, while (2, 3) itself and (4, 3) do not.
bool Match::checkforlast(int x, int y, int slot) const
{
    const tplayer &p = players[slot];
    const int dx = std::abs(x - p.lastx);
    const int dy = std::abs(y - p.lasty);
    return dx <= 1 && dy <= 1 && (dx != 0 || dy != 0);
}

void Match::resolve(int slot, int x, int y, bool classic)
{
    // Out-of-range input is logged and dropped before players[slot] or a board is indexed; clicks
    // outside round phase 1 are ignored without a reply.
    if (slot < 1 || slot > seats || !onboard(x, y)) {
        m_out.log("move of slot " + std::to_string(slot) + " on (" + std::to_string(x) + ", "
                  + std::to_string(y) + ") dropped: no such seat or cell");
        return;
    }
    if (roundphase != 1)
        return;

    tplayer &p = players[slot];
    // On a round's first click this keeps the value link had before, since only the else branch
    // below updates it.
    int reported = p.link;
    const int tile = p.tiles[x][y];
    if (!rules::canClick(tile, p.current, classic)) {
        sendto(slot, msg::Error{}.text());
        return;
    }
    // Marked blasted before any bomb square is walked, so blast skips this cell and counts it only
    // through its starting count of 1.
    p.tiles[x][y] = tilecode::blasted;

    // here is a reference, so clearing or changing it below edits the mover's bonus board for
    // later clicks.
    int &here = p.bonus[x][y];
    if (p.lastx == -1) {
        p.link = 1;
        p.trailscore = 0;
        p.tilescore = 0;
    } else {
        int &before = p.bonus[p.lastx][p.lasty];
        const auto onperimeter = [&] {
            return p.bombx != nobomb && std::max(std::abs(x - p.bombx), std::abs(y - p.bomby)) == 2;
        };
        // The chain rules are tried in order and the first match wins; the ring of cells exactly
        // two steps from an armed Classic bomb continues the chain once and disarms the bomb. A
        // click that matches no rule banks the trail into roundscore and starts a new chain at
        // link 1.
        if (classic && onperimeter()) {
            ++p.link;
            p.bombx = p.bomby = nobomb;
        } else if (here == bonuscode::transport) {
            ++p.link;
        } else if (before == bonuscode::transport) {
            before = bonuscode::none; // a transport carries the trail once
            ++p.link;
        } else if (!classic && here == bonuscode::bomb) {
            ++p.link;
        } else if (checkforlast(x, y, slot)) {
            ++p.link;
        } else {
            p.roundscore += p.trailscore;
            p.trailscore = 0;
            p.tilescore = 0;
            p.link = 1;
        }
        reported = p.link;
    }
    p.lastx = x;
    p.lasty = y;

    if (classic) {
        // A marker multiplies this tile's points only; the next tile builds on them.
        if (here == bonuscode::twice || here == bonuscode::thrice) {
            const int factor = here == bonuscode::twice ? 2 : 3;
            // Example: plain clicks score 10 then 20, a trail of 30; a doubling marker on the
            // third gives tilescore (20 + 10) * 2 = 60 and trail 90, and the marker is used up.
            p.tilescore = (p.tilescore + 10) * factor;
            p.link *= factor;
            p.trailscore += p.tilescore;
            here = bonuscode::none;
        } else if (here != bonuscode::bomb) {
            p.tilescore += 10;
            p.trailscore += p.tilescore;
        }
    } else {
        // A marker multiplies the whole running trail.
        if (here == bonuscode::twice || here == bonuscode::thrice) {
            const int factor = here == bonuscode::twice ? 2 : 3;
            p.link *= factor;
            p.tilescore = p.link * 10;
            // Example: link reaches 3 on this click with trail 30; a doubling marker makes link 6,
            // tilescore 60 and trail (30 + 60) * 2 = 180.
            p.trailscore = (p.trailscore + p.tilescore) * factor;
            here = bonuscode::none;
        } else {
            // Otherwise the tile is worth ten points per chain link: at link 4 it scores 40.
            p.tilescore = p.link * 10;
            p.trailscore += p.tilescore;
        }
    }

    sendto(slot, msg::RemoveTile{slot, x, y, reported, p.trailscore, p.tilescore, p.totalscore}.text());
    // Logged before the bomb and next-tile steps, so any cells a bomb blasts follow this click in
    // the move list.
    p.addmove({x, y, reported, p.tilescore, p.roundscore + p.trailscore, p.next, nntile(slot, classic), "f"});

    if (here == bonuscode::bomb) {
        here = bonuscode::none;
        if (classic) {
            // Arms the bomb at this cell, so a later click on its ring chains through the first
            // rule above.
            p.bombx = x;
            p.bomby = y;
            classicbombit(slot, x, y);
        } else {
            bombit(slot, x, y);
            // The emptied bomb cell carries the trail to the next click, like a transport.
            here = bonuscode::transport;
        }
    }

    if (classic)
        classicsetnexttile(slot);
    else
        setnexttile(slot);
}

void Match::bombit(int slot, int bx, int by)
{
    blast(slot, bx, by, false);
}

void Match::classicbombit(int slot, int bx, int by)
{
    blast(slot, bx, by, true);
}

void Match::blast(int slot, int bx, int by, bool classic)
{
    tplayer &p = players[slot];
    if (classic && p.tilescore == 0)
        p.tilescore = 10; // a bomb that begins a trail is worth a first tile
    // count starts at 1 for the bomb cell itself.
    int count = 1;
    int doubles = 0;
    int triples = 0;
    std::vector<msg::Cell> blasted;
    for (int x = bx - 1; x <= bx + 1; ++x) {
        for (int y = by - 1; y <= by + 1; ++y) {
            // Only the 3x3 square around the bomb; off-board cells and cells already at or below
            // blasted are passed over.
            if (!onboard(x, y) || p.tiles[x][y] <= tilecode::blasted)
                continue;
            p.tiles[x][y] = tilecode::blasted;
            p.addmove({x, y, 0, 0, p.roundscore + p.trailscore, p.current, p.next, "t"});
            if (!classic)
                ++p.link;
            ++count;
            // Markers in the square count; transports and bombs stay on their empty cells
            // and never act again.
            int &b = p.bonus[x][y];
            if (b == bonuscode::twice) {
                ++doubles;
                b = bonuscode::none;
            } else if (b == bonuscode::thrice) {
                ++triples;
                b = bonuscode::none;
            }
            blasted.push_back({x, y});
        }
    }

    // Markers multiply together: one double and one triple give factor 6.
    int factor = 1;
    for (int k = 0; k < doubles; ++k)
        factor *= 2;
    for (int k = 0; k < triples; ++k)
        factor *= 3;
    // Classic multiplies the carried tile points, then credits them once per cell: a bomb that
    // starts a trail with three neighbours gives count 4 and trail 10 * 4 = 40. Non-Classic raised
    // link per cell, so a first-click bomb with three neighbours has link 4, tilescore 40 and
    // trail 10 + 40 * 4 = 170, and then both link and trail take the factor.
    if (classic) {
        p.link *= factor;
        p.tilescore *= factor;
        p.trailscore += p.tilescore * count;
        p.tilescore *= count;
    } else {
        p.tilescore = p.link * 10;
        p.trailscore += p.tilescore * count;
        p.link *= factor;
        p.trailscore *= factor;
    }

    // No Bombed message is sent when the square held nothing left to blast.
    if (!blasted.empty())
        sendto(slot, msg::Bombed{slot, p.link, p.trailscore, p.tilescore, p.totalscore, blasted}.text());
}
