#include "boardtracker.h"

#include "commands.h"
#include "fields.h"

void BoardTracker::apply(std::string_view message)
{
    const SplitMessage split = splitMessage(message);
    FieldCutter cut(split.rest);
    if (split.name == cmd::settiles) {
        while (!cut.atEnd()) {
            const int x = cut.number();
            const int y = cut.number();
            const int tile = cut.number();
            if (onboard(x, y))
                tiles[x][y] = tile;
        }
    } else if (split.name == cmd::setnexttile) {
        current = cut.number();
        next = cut.number();
    } else if (split.name == cmd::removetile) {
        if (cut.number() != m_slot)
            return;
        const int x = cut.number();
        const int y = cut.number();
        if (onboard(x, y))
            tiles[x][y] = tilecode::blasted;
    } else if (split.name == cmd::bombed) {
        if (cut.number() != m_slot)
            return;
        for (int i = 0; i < 4; ++i)
            cut.number(); // link and the three scores
        while (!cut.atEnd()) {
            const int x = cut.number();
            const int y = cut.number();
            if (onboard(x, y))
                tiles[x][y] = tilecode::blasted;
        }
    }
}

std::optional<std::pair<int, int>> BoardTracker::legalMove() const
{
    for (int x = 0; x < boardsize; ++x)
        for (int y = 0; y < boardsize; ++y)
            if (tiles[x][y] > 0 && (tiles[x][y] == current || current == tilecode::multi))
                return std::pair(x, y);
    return std::nullopt;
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
