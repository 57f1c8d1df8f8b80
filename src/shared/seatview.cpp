#include "seatview.h"

#include "commands.h"
#include "fields.h"

#include <algorithm>
#include <cstdlib>

bool SeatView::isLegal(int x, int y) const
{
    if (!onboard(x, y) || tiles[x][y] <= tilecode::blasted)
        return false;
    const int tile = tiles[x][y];
    return tile == current || (classic ? tile == tilecode::multi : current == tilecode::multi);
}

bool SeatView::holds(int colour) const
{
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
    int &here = bonus[x][y];
    if (lastx == -1) {
        link = 1;
        trailscore = 0;
        tilescore = 0;
        trailTiles = 0;
    } else {
        int &before = bonus[lastx][lasty];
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
            tilescore = (tilescore + 10) * factor;
            link *= factor;
            trailscore += tilescore;
            here = bonuscode::none;
        } else if (here != bonuscode::bomb) {
            tilescore += 10;
            trailscore += tilescore;
        }
    } else if (marker) {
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
        if (tilescore == 0)
            tilescore = 10;
    }
    int count = 1;
    int multiplier = 1;
    for (int bx = x - 1; bx <= x + 1; ++bx) {
        for (int by = y - 1; by <= y + 1; ++by) {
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
        link *= multiplier;
        tilescore *= multiplier;
        trailscore += tilescore * count;
        tilescore *= count;
    } else {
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
    bombx = bomby = noBomb;
}

void SeatView::follow(std::string_view message, int slot)
{
    const SplitMessage split = splitMessage(message);
    FieldCutter cut(split.rest);
    if (split.name == cmd::startgame) {
        // The starter's name may hold "+": the variant is the second field from the right.
        std::string_view body = split.rest;
        if (!body.empty() && body.back() == '+')
            body.remove_suffix(1);
        const auto rounds = body.rfind('+');
        body = rounds == std::string_view::npos ? std::string_view() : body.substr(0, rounds);
        const auto plus = body.rfind('+');
        startGame(toInt(plus == std::string_view::npos ? body : body.substr(plus + 1)));
    } else if (split.name == cmd::loadstats) {
        startGame(cut.number());
    } else if (split.name == cmd::nextplayer) {
        startRound();
    } else if (split.name == cmd::settiles) {
        bonus = Board{};
        while (!cut.atEnd()) {
            const int x = cut.number();
            const int y = cut.number();
            const int tile = cut.number();
            if (onboard(x, y))
                tiles[x][y] = tile;
        }
    } else if (split.name == cmd::setbonus) {
        while (!cut.atEnd()) {
            const int x = cut.number();
            const int y = cut.number();
            const int code = cut.number();
            if (onboard(x, y))
                bonus[x][y] = code;
        }
    } else if (split.name == cmd::setnexttile) {
        current = cut.number();
        next = cut.number();
    } else if (split.name == cmd::setnntile) {
        afterNext = cut.number();
    } else if (split.name == cmd::removetile) {
        if (cut.number() != slot)
            return;
        const int x = cut.number();
        const int y = cut.number();
        cut.number(); // the link as reported: markers leave it unmultiplied, so ours is kept
        const int trail = cut.number();
        const int tile = cut.number();
        // The click is played here, a bomb's blast with it; the host's figures then win
        // (for a bomb, "bombed" brings the figures after the blast).
        if (!onboard(x, y) || tiles[x][y] <= tilecode::blasted)
            return;
        const bool bomb = bonus[x][y] == bonuscode::bomb;
        const int shown = current;
        if (!isLegal(x, y))
            current = classic ? tiles[x][y] : tilecode::multi;
        click(x, y);
        current = shown;
        if (!bomb) {
            trailscore = trail;
            tilescore = tile;
        }
    } else if (split.name == cmd::bombed) {
        if (cut.number() != slot)
            return;
        link = cut.number();
        trailscore = cut.number();
        tilescore = cut.number();
        cut.number(); // total
        while (!cut.atEnd()) {
            const int x = cut.number();
            const int y = cut.number();
            if (onboard(x, y))
                tiles[x][y] = tilecode::blasted;
        }
    } else if (split.name == cmd::turnover) {
        if (cut.number() != slot)
            return;
        cut.number();
        cut.number();
        if (cut.number() == 2)
            roundscore += 200;
    }
}
