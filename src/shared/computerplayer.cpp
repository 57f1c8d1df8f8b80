#include "computerplayer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

using Cell = std::pair<int, int>;

std::vector<Cell> legalCells(const SeatView &view)
{
    std::vector<Cell> cells;
    for (int x = 0; x < boardsize; ++x)
        for (int y = 0; y < boardsize; ++y)
            if (view.isLegal(x, y))
                cells.emplace_back(x, y);
    return cells;
}

/** True when the host would serve `colour` as the Current of this board (it skips colours that are gone). */
bool servable(const SeatView &view, int colour)
{
    return colour == tilecode::multi ? !view.classic : view.holds(colour);
}

/** A click that keeps the trail going without a search: a neighbour of the last cell, else any. */
Cell carelessCell(const SeatView &view, const std::vector<Cell> &cells, Random &random)
{
    std::vector<Cell> near;
    if (view.lastx != -1)
        for (const Cell &c : cells)
            if (std::abs(c.first - view.lastx) <= 1 && std::abs(c.second - view.lasty) <= 1)
                near.push_back(c);
    const std::vector<Cell> &from = near.empty() || random(2) == 0 ? cells : near;
    return from[std::size_t(random(int(from.size())))];
}

// A click tried on a copy of the board, with what the position after it is worth.
struct Candidate {
    SeatView view;
    Cell cell;
    double worth;
};

/** Orders candidates best first. */
bool better(const Candidate &a, const Candidate &b)
{
    return a.worth > b.worth;
}

} // namespace

ComputerPlayer::ComputerPlayer(Strength strength)
    : ComputerPlayer(tuningOf(strength), strength)
{
}

ComputerPlayer::ComputerPlayer(const Tuning &tuning, Strength strength)
    : m_strength(strength),
      m_tuning(tuning)
{
}

ComputerPlayer::Tuning ComputerPlayer::tuningOf(Strength strength)
{
    switch (strength) {
    case Strength::Easy:
        return {1, 1, 1, 45, false};
    case Strength::Medium:
        return {1, 1, 1, 12, true};
    case Strength::Hard:
        break;
    }
    return {3, 10, 6, 0, true};
}

std::string_view ComputerPlayer::nameOf(Strength strength)
{
    switch (strength) {
    case Strength::Easy:
        return "easy";
    case Strength::Medium:
        return "medium";
    case Strength::Hard:
        break;
    }
    return "hard";
}

std::optional<Strength> ComputerPlayer::fromName(std::string_view name)
{
    std::string lower;
    for (const char c : name)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (const Strength s : {Strength::Easy, Strength::Medium, Strength::Hard})
        if (lower == nameOf(s))
            return s;
    return std::nullopt;
}

int ComputerPlayer::thinkMs(Random &random) const
{
    // A quick person needs about 0.6 to 1 s a click; Hard stays just behind that.
    switch (m_strength) {
    case Strength::Easy:
        return 1700 + random(1500);
    case Strength::Medium:
        return 1200 + random(1000);
    case Strength::Hard:
        break;
    }
    return 850 + random(600);
}

std::optional<Cell> ComputerPlayer::choose(const SeatView &view, Random &random, std::span<const int> later) const
{
    const std::vector<Cell> cells = legalCells(view);
    if (cells.empty())
        return std::nullopt;
    if (m_tuning.carelessPercent > 0 && random(100) < m_tuning.carelessPercent)
        return carelessCell(view, cells, random);

    // The Currents still to come as far as the seat knows them; the search skips
    // those the host would skip because their colour is gone.
    std::vector<int> currents{view.next, view.afterNext};
    currents.insert(currents.end(), later.begin(), later.end());

    std::vector<Candidate> candidates;
    candidates.reserve(cells.size());
    for (const Cell &cell : cells) {
        Candidate c{view, cell, 0.0};
        c.view.click(cell.first, cell.second);
        c.worth = worth(c.view);
        candidates.push_back(c);
    }
    if (m_tuning.depth <= 1)
        return std::min_element(candidates.begin(), candidates.end(), better)->cell;

    // Only the most promising clicks are followed further: the bounds keep a choice under a millisecond.
    const std::size_t followed = std::min(candidates.size(), std::size_t(std::max(1, m_tuning.rootBeam)));
    std::partial_sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(followed), candidates.end(), better);
    // Among clicks worth the same, chance picks: two computer players of one strength
    // on the same deal would otherwise play the same game and tie for ever.
    Cell best = candidates.front().cell;
    double bestWorth = -1.0;
    int equals = 0;
    for (std::size_t i = 0; i < followed; ++i) {
        const double w = search(candidates[i].view, currents.data(), int(currents.size()), m_tuning.depth - 1);
        if (w > bestWorth) {
            bestWorth = w;
            best = candidates[i].cell;
            equals = 1;
        } else if (w == bestWorth && random(++equals) == 0) {
            best = candidates[i].cell;
        }
    }
    return best;
}

double ComputerPlayer::search(const SeatView &view, const int *currents, int count, int depth) const
{
    if (depth <= 0 || view.tilesLeft() == 0)
        return worth(view);
    while (count > 0 && !servable(view, *currents)) {
        ++currents;
        --count;
    }
    if (count == 0)
        return worth(view);

    SeatView here = view;
    here.current = *currents;
    const std::vector<Cell> cells = legalCells(here);
    if (cells.empty())
        return worth(view);

    std::vector<Candidate> candidates;
    candidates.reserve(cells.size());
    for (const Cell &cell : cells) {
        Candidate c{here, cell, 0.0};
        c.view.click(cell.first, cell.second);
        c.worth = worth(c.view);
        candidates.push_back(c);
    }
    if (depth == 1)
        return std::min_element(candidates.begin(), candidates.end(), better)->worth;

    const std::size_t followed = std::min(candidates.size(), std::size_t(std::max(1, m_tuning.beam)));
    std::partial_sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(followed), candidates.end(), better);
    double best = candidates.front().worth;
    for (std::size_t i = 0; i < followed; ++i)
        best = std::max(best, search(candidates[i].view, currents + 1, count - 1, depth - 1));
    return best;
}

double ComputerPlayer::worth(const SeatView &view) const
{
    double points = view.roundscore + view.trailscore;
    std::array<int, tilecode::multi + 1> counts{};
    int left = 0;
    for (const auto &column : view.tiles)
        for (const int tile : column)
            if (tile > tilecode::blasted && tile <= tilecode::multi) {
                ++counts[std::size_t(tile)];
                ++left;
            }
    if (left == 0)
        return points + 200; // the cleared board's bonus
    if (!m_tuning.weighFuture)
        return points;

    // Which colours would carry the trail on: the neighbours of the last cell,
    // transports (and in the Normal game the bomb) from anywhere, the armed
    // bomb's ring in the Classic game; after a transport, everything.
    std::array<bool, tilecode::multi + 1> carries{};
    const bool anywhere = view.lastx == -1 || view.bonus[view.lastx][view.lasty] == bonuscode::transport;
    for (int x = 0; x < boardsize; ++x) {
        for (int y = 0; y < boardsize; ++y) {
            const int tile = view.tiles[x][y];
            if (tile <= tilecode::blasted)
                continue;
            const int code = view.bonus[x][y];
            bool goesOn = anywhere || code == bonuscode::transport || (!view.classic && code == bonuscode::bomb);
            if (!goesOn && view.lastx != -1)
                goesOn = std::abs(x - view.lastx) <= 1 && std::abs(y - view.lasty) <= 1;
            if (!goesOn && view.classic && view.bombx != SeatView::noBomb)
                goesOn = std::max(std::abs(x - view.bombx), std::abs(y - view.bomby)) == 2;
            if (goesOn)
                carries[std::size_t(tile)] = true;

            // An unused marker is worth more the longer the trail it may multiply.
            if (code == bonuscode::twice || code == bonuscode::thrice) {
                const int gain = code == bonuscode::twice ? 1 : 2;
                points += view.classic ? gain * 0.5 * (view.tilescore + 20) : gain * (0.3 * view.trailscore + 40.0);
            }
        }
    }
    double chance = 0.0;
    if (carries[tilecode::multi]) {
        chance = 1.0;
    } else {
        for (int c = tilecode::yellow; c <= tilecode::red; ++c)
            if (carries[std::size_t(c)])
                chance += double(counts[std::size_t(c)]) / left;
        if (!view.classic)
            chance += (1.0 - chance) * 0.1; // a multi-image Current carries any trail
    }
    const int nextTile = view.classic ? view.tilescore + 10 : (view.link + 1) * 10;
    return points + chance * nextTile * 1.5;
}
