#include "boardtracker.h"

#include "commands.h"
#include "fields.h"

void BoardTracker::apply(std::string_view message)
{
    const SplitMessage split = splitMessage(message);
    FieldCutter cut(split.rest);
    if (split.name == cmd::startgame) {
        cut.text(); // the starter's name
        classic = cut.number() == 2;
    } else if (split.name == cmd::loadstats) {
        classic = cut.number() == 2;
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
    } else if (split.name == cmd::removetile) {
        if (cut.number() != m_slot)
            return;
        const int x = cut.number();
        const int y = cut.number();
        if (onboard(x, y)) {
            tiles[x][y] = tilecode::blasted;
            // A marker counts once and a bomb goes off once; a transport stays until crossed.
            if (bonus[x][y] != bonuscode::transport)
                bonus[x][y] = bonuscode::none;
        }
    } else if (split.name == cmd::bombed) {
        if (cut.number() != m_slot)
            return;
        for (int i = 0; i < 4; ++i)
            cut.number(); // link and the three scores
        while (!cut.atEnd()) {
            const int x = cut.number();
            const int y = cut.number();
            if (onboard(x, y)) {
                tiles[x][y] = tilecode::blasted;
                if (bonus[x][y] == bonuscode::twice || bonus[x][y] == bonuscode::thrice)
                    bonus[x][y] = bonuscode::none;
            }
        }
    }
}

bool BoardTracker::isLegal(int x, int y) const
{
    if (!onboard(x, y) || tiles[x][y] <= tilecode::blasted)
        return false;
    const int tile = tiles[x][y];
    return tile == current || (classic ? tile == tilecode::multi : current == tilecode::multi);
}

std::optional<std::pair<int, int>> BoardTracker::legalMove() const
{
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
    for (int x = 0; x < boardsize; ++x)
        for (int y = 0; y < boardsize; ++y)
            if (tiles[x][y] == tilecode::blasted)
                return std::pair(x, y);
    return std::nullopt;
}

int BoardTracker::tilesLeft() const
{
    int left = 0;
    for (const auto &column : tiles)
        for (int tile : column)
            left += tile > 0;
    return left;
}
