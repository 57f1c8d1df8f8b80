// Dealing a round and serving each seat its Current and Next from the shared
// tile supply. The order of the draws is part of the game: a generator seeded
// alike reproduces a deal exactly.

#include "match.h"

#include "messages.h"
#include "rules.h"

namespace {

int count(const Board &tiles, int code)
{
    int n = 0;
    for (const auto &column : tiles)
        for (int tile : column)
            n += tile == code;
    return n;
}

bool empty(const Board &tiles)
{
    return count(tiles, tilecode::blasted) == boardsize * boardsize;
}

} // namespace

void Match::settiles()
{
    deal(false);
}

void Match::classicsettiles()
{
    deal(true);
}

void Match::deal(bool classic)
{
    tilesupply.fill(0);
    for (int s = 1; s <= seats; ++s)
        players[s].tiles = Board{};

    if (classic)
        classicsetrandom();
    else
        setrandom();
    dealtiles = msg::layerCodes(players[1].tiles);

    if (!classic) {
        // Six draws that may repeat: one to six multi-images, the colours they replace are lost.
        for (int k = 0; k < 6; ++k)
            tilesupply[m_random(36)] = tilecode::multi;
    }
    for (int i = 35; i < supplysize; ++i) {
        if (tilesupply[i] == 0)
            tilesupply[i] = classic ? m_random(5) + 1 : m_random(6) + 1;
    }
    for (int s = 1; s <= seats; ++s) {
        players[s].supplyindex = 1;
        players[s].next = tilesupply[0];
    }
    sendtoall(msg::SetTiles{dealtiles}.text());

    msg::SetBonus placed;
    if (classic) {
        // Each count or chance is drawn just before its group is placed.
        const int transports = m_random(5) + 1;
        for (int k = 0; k < transports; ++k)
            placebonus(bonuscode::transport, placed.cells);
        if (m_random(3) > 0)
            placebonus(bonuscode::bomb, placed.cells);
        const int doubles = m_random(2) + 1;
        for (int k = 0; k < doubles; ++k)
            placebonus(bonuscode::twice, placed.cells);
        if (m_random(3) > 0)
            placebonus(bonuscode::thrice, placed.cells);
    } else {
        for (int k = 0; k < 5; ++k)
            placebonus(bonuscode::transport, placed.cells);
        placebonus(bonuscode::bomb, placed.cells);
        placebonus(bonuscode::twice, placed.cells);
        placebonus(bonuscode::twice, placed.cells);
        placebonus(bonuscode::thrice, placed.cells);
    }
    sendtoall(placed.text());
    dealbonus = msg::layerCodes(players[1].bonus);
}

void Match::placebonus(int code, msg::CellCodes &placed)
{
    int x = 0;
    int y = 0;
    do {
        x = m_random(6);
        y = m_random(6);
    } while (players[1].bonus[x][y] != bonuscode::none);
    for (int s = 1; s <= seats; ++s)
        players[s].bonus[x][y] = code;
    placed.push_back({x, y, code});
}

void Match::setrandom()
{
    for (int x = 0; x < boardsize; ++x) {
        for (int y = 0; y < boardsize; ++y) {
            const int c = m_random(5) + 1;
            for (int s = 1; s <= seats; ++s)
                players[s].tiles[x][y] = c;
            int i = 0;
            do
                i = m_random(36);
            while (tilesupply[i] != 0);
            tilesupply[i] = c;
        }
    }
}

void Match::classicsetrandom()
{
    const int limit = m_random(3) + 1;
    int sixes = 0;
    for (int x = 0; x < boardsize; ++x) {
        for (int y = 0; y < boardsize; ++y) {
            int c = m_random(6) + 1;
            if (c == tilecode::multi) {
                ++sixes;
                if (sixes > limit)
                    c = m_random(5) + 1;
            }
            for (int s = 1; s <= seats; ++s)
                players[s].tiles[x][y] = c;
            int i = 0;
            do
                i = m_random(36);
            while (tilesupply[i] != 0);
            // The supply never holds a multi-image in the Classic game.
            if (c == tilecode::multi)
                c = m_random(5) + 1;
            tilesupply[i] = c;
        }
    }
}

void Match::setnexttile(int slot)
{
    serve(slot, false);
}

void Match::classicsetnexttile(int slot)
{
    serve(slot, true);
}

void Match::serve(int slot, bool classic)
{
    tplayer &p = players[slot];
    p.finished = 0;
    if (empty(p.tiles)) {
        p.roundscore += rules::clearBoardBonus;
        endround(slot);
        return;
    }

    // Current: take Next and refill Next from the supply until the Current can be played.
    // The Classic scan also remembers the last tile it met, a multi-image counting as a
    // fresh colour 1..4, to fall back on once the supply is used up.
    int remembered = 0;
    bool acceptable = false;
    do {
        p.current = p.next;
        if (p.supplyindex < supplysize)
            p.next = tilesupply[p.supplyindex++];
        if (classic) {
            acceptable = false;
            for (int x = 0; x < boardsize; ++x) {
                for (int y = 0; y < boardsize; ++y) {
                    const int tile = p.tiles[x][y];
                    if (tile == tilecode::blasted)
                        continue;
                    remembered = tile == tilecode::multi ? m_random(4) + 1 : tile;
                    if (tile == p.current || tile == tilecode::multi) {
                        acceptable = true;
                        break; // this column is done; the scan goes on with the next
                    }
                }
            }
        } else {
            acceptable = p.current == tilecode::multi || count(p.tiles, p.current) > 0;
        }
    } while (!acceptable && p.supplyindex < supplysize);
    if (p.supplyindex >= supplysize)
        p.current = classic ? remembered : tilecode::multi;

    // Next: skip entries whose colour is gone; the same colour as the Current needs a second tile.
    const auto nextplayable = [&] {
        if (!classic && p.next == tilecode::multi)
            return true;
        return count(p.tiles, p.next) >= (p.next == p.current ? 2 : 1);
    };
    while (!nextplayable() && p.supplyindex < supplysize)
        p.next = tilesupply[p.supplyindex++];
    if (!classic && p.supplyindex >= supplysize)
        p.next = tilecode::multi;

    sendto(slot, msg::SetNextTile{p.current, p.next}.text());
    sendto(slot, msg::SetNNTile{nntile(slot, classic)}.text());
}

int Match::nntile(int slot, bool classic) const
{
    const tplayer &p = players[slot];
    if (p.supplyindex < supplysize)
        return tilesupply[p.supplyindex];
    // Used up: the Normal game shows the multi-image; the Classic Next keeps the last value
    // drawn, which is the supply's last entry, and the tile after it is shown the same.
    return classic ? tilesupply[supplysize - 1] : tilecode::multi;
}
