/*
 * Keeps the player window's copy of the table and turns each decoded host message into state
 * changes, plus a small result struct telling the caller what to redraw. Numbers 1 to 6 are seats
 * and 7 and up are spies. Scores are stored as the host's text, and scoreorder is ordered by their
 * numeric value. Board calls fill the tile and bonus mirrors, decide clicks and record blasts, and
 * round calls move the turn and run the clock. canclick links them: setnexttile opens it for the
 * own turn, a Send from click closes it, and dealbonus and turnover close it as well.
 */
#include "tablestate.h"

#include "fields.h"
#include "rules.h"

#include <algorithm>

namespace {

// Returns no value instead of throwing when toInt refuses the text, so sortscores can leave an
// unreadable total where it is.
std::optional<int> numberin(const QString &text)
{
    try {
        return toInt(text.toStdString());
    } catch (const ConversionError &) {
        return std::nullopt;
    }
}

// The board is 6 cells of 52 pixels; the last pixel row and column belong to no cell.
constexpr int CellPixels = rules::cellPixels;
// This is the highest pixel that click accepts; with the 6 cells of 52 pixels above it is 311, and
// X = 311 still maps to cell 5.
constexpr int LastPixel = boardsize * CellPixels - 1;

} // namespace

// ---------------------------------------------------------------- roster

TableState::Arrival TableState::arrive(int number, const QString &name)
{
    Arrival arrival;
    arrival.self = number == playernumber;
    // Numbers 7 and up are appended to the spies with no check for one already listed, 1 to 6 fill
    // a seat, and 0 or below changes nothing, so only self can be set.
    if (number >= 7) {
        spies.push_back({number, name});
        arrival.spy = true;
    } else if (number >= 1) {
        seats[number].name = name;
        seats[number].connected = true;
        arrival.seated = true;
    }
    return arrival;
}

TableState::Departure TableState::leave(int number, const QString &name)
{
    Departure departure;
    // A valid seat is freed whether or not it was connected; seatLeft carries a name only for a
    // connected seat, so leaving an empty seat reports no one.
    if (isSeat(number)) {
        Seat &seat = seats[number];
        if (seat.connected)
            departure.seatLeft = seat.name;
        seat.name = Waiting;
        seat.connected = false;
        departure.seatFreed = true;
    }
    // The spy list is searched for the same number and name, independently of the seat, and only
    // the first match is removed.
    const auto spy = std::find(spies.begin(), spies.end(), Spy{number, name});
    if (spy != spies.end()) {
        departure.spyLeft = name;
        spies.erase(spy);
    }
    return departure;
}

bool TableState::setWatching(int number, bool watching)
{
    if (!isSeat(number))
        return false;
    seats[number].watching = watching;
    return true;
}

int TableState::seatsTaken() const
{
    // Counting starts at index 1 because seats[0] is never a seat.
    return int(std::count_if(seats.begin() + 1, seats.end(), [](const Seat &seat) { return seat.connected; }));
}

QString TableState::ownName() const
{
    return isSeat(playernumber) ? seats[playernumber].name : QString();
}

QString TableState::ownTotal() const
{
    return isSeat(playernumber) ? seats[playernumber].total : QString();
}

// ---------------------------------------------------------------- scores

void TableState::postscore(int seat, const QString &total, std::optional<int> last)
{
    if (!isSeat(seat))
        return;
    seats[seat].total = total;
    // A missing or zero last trail leaves the previous "+N" in place; nextplayer clears these
    // strings for every seat.
    if (last && *last != 0)
        seats[seat].last = "+" + QString::number(*last);
}

void TableState::sortscores()
{
    // Six bubble passes; a total that is no number never moves, nor lets another pass it.
    for (int pass = 0; pass < 6; ++pass) {
        // Compares rows r and r + 1 of scoreorder; totals 10 above 30 swap so 30 rises. Five pairs
        // over six passes are enough to order six rows, and equal totals never swap.
        for (int r = 0; r < 5; ++r) {
            const std::optional<int> upper = numberin(seats[scoreorder[r]].total);
            const std::optional<int> lower = numberin(seats[scoreorder[r + 1]].total);
            if (upper && lower && *lower > *upper)
                std::swap(scoreorder[r], scoreorder[r + 1]);
        }
    }
}

void TableState::clearall()
{
    for (int seat = 1; seat <= 6; ++seat) {
        seats[seat].total = QStringLiteral("0");
        seats[seat].last.clear();
        seats[seat].watching = false;
    }
    // Only the tile mirror is reset here; bonuses stay until the next deal or dealbonus.
    for (auto &column : boardtiles)
        column.fill(tilecode::cleared);
}

// ---------------------------------------------------------------- board and moves

void TableState::deal(const std::vector<CellCode> &cells)
{
    // Bonuses are wiped before the tiles arrive, and off-board cells are skipped; tiles not named
    // in cells keep their old code. The clock is then refilled.
    for (auto &column : boardbonus)
        column.fill(bonuscode::none);
    for (const CellCode &cell : cells)
        if (onboard(cell.x, cell.y))
            boardtiles[cell.x][cell.y] = cell.code;
    clockbar = ClockBarFull;
    clockseconds = TurnSeconds;
}

void TableState::dealbonus(const std::vector<CellCode> &cells)
{
    // Clicking stays shut until setnexttile reopens it for the own turn.
    canclick = false;
    for (auto &column : boardbonus)
        column.fill(bonuscode::none);
    for (const CellCode &cell : cells)
        if (onboard(cell.x, cell.y))
            boardbonus[cell.x][cell.y] = cell.code;
}

void TableState::setnexttile(int currenttile, int nexttile)
{
    current = currenttile;
    next = nexttile;
    tilesShown = true;
    // Seat 0 is nobody's turn, not the turn of a window that has no seat yet.
    if (currentplayer != 0 && currentplayer == playernumber)
        canclick = true;
}

TableState::Click TableState::click(int X, int Y)
{
    // Anything other than the own turn with clicking open is Ignored, and so is a pixel off the
    // board.
    if (currentplayer != playernumber || !canclick)
        return {};
    if (X < 0 || X > LastPixel || Y < 0 || Y > LastPixel)
        return {};
    // Pixel to cell by integer division: with 52-pixel cells, X = 120 and Y = 53 give cell (2, 1).
    const int x = X / CellPixels;
    const int y = Y / CellPixels;
    const int t = boardtiles[x][y];
    // The click is valid when the cell matches Current, or when either the cell or Current is the
    // multi tile; Invalid leaves clicking open for another try.
    if (t != current && t != tilecode::multi && current != tilecode::multi)
        return {Click::Invalid};
    // Shut again so a second click cannot send before the next setnexttile.
    canclick = false;
    return {Click::Send, x, y};
}

TableState::Blast TableState::removetile(int seat, int x, int y, int link, int trail, const QString &total)
{
    Blast blast;
    if (!isSeat(seat) || !onboard(x, y))
        return blast;
    blast.valid = true;
    // The first tile of a new trail: the one before it has ended.
    if (link == 1) {
        // The trail stored before this update is the one just finished; a positive one restarts
        // the pop-up countdown.
        blast.popup = seats[seat].trail;
        if (blast.popup > 0)
            popupTicks = PopupTicks;
        // Cells blasted by the previous trail become empty now, and their positions are returned
        // so the window can redraw them.
        for (int cx = 0; cx < boardsize; ++cx) {
            for (int cy = 0; cy < boardsize; ++cy) {
                if (boardtiles[cx][cy] == tilecode::blasted) {
                    boardtiles[cx][cy] = tilecode::cleared;
                    blast.cleared.emplace_back(cx, cy);
                }
            }
        }
    }
    // Total and trail are taken as the host gives them, and the cell loses its bonus only after
    // the transport flag has been read.
    seats[seat].total = total;
    seats[seat].trail = trail;
    boardtiles[x][y] = tilecode::blasted;
    blast.transport = boardbonus[x][y] == bonuscode::transport;
    boardbonus[x][y] = bonuscode::none;
    return blast;
}

bool TableState::bombed(int seat, int trail, std::optional<int> total, const std::vector<std::pair<int, int>> &cells)
{
    if (!isSeat(seat))
        return false;
    // Only a total the report carried is stored, and a zero trail keeps the one running.
    if (total)
        seats[seat].bombTotal = total;
    if (trail != 0)
        seats[seat].trail = trail;
    for (auto [x, y] : cells) {
        if (!onboard(x, y))
            continue;
        boardtiles[x][y] = tilecode::blasted;
        boardbonus[x][y] = bonuscode::none;
    }
    return true;
}

// ---------------------------------------------------------------- rounds and clock

bool TableState::startgame(int variant)
{
    // The variant is stored even for a repeated start.
    gamevariant = variant;
    // The host may announce a start twice; only the first begins the game here.
    if (gamestartlatch)
        return false;
    gamestartlatch = true;
    clearall();
    return true;
}

bool TableState::nextplayer(int seat)
{
    // Any mission reopens the latch, so the next start announcement begins a new game.
    gamestartlatch = false;
    for (int k = 1; k <= 6; ++k)
        seats[k].last.clear();
    // currentplayer takes the value even when it is not a seat, such as 0 for nobody; arrowseat
    // and the trail change only for a real seat.
    currentplayer = seat;
    if (!isSeat(seat))
        return false;
    arrowseat = seat;
    seats[seat].trail = 0;
    return true;
}

void TableState::turnover(int seat, int total)
{
    // The clock, clicking and the Current and Next display all stop, and currentplayer 0 means it
    // is nobody's turn.
    clockseconds = 0;
    clockbar = 0;
    canclick = false;
    if (isSeat(seat))
        seats[seat].total = QString::number(total);
    currentplayer = 0;
    tilesShown = false;
}

void TableState::tick()
{
    // popupTicks may go negative, and popupShown turns false only then, so after removetile sets 2
    // the pop-up stays through two ticks and goes at the third.
    --popupTicks;
    // Seconds never drop below 0, and at 0 the bar is left alone. Otherwise the bar drops 3 while
    // it is more than one pixel above the seconds, and else snaps to them: bar 50 with seconds 40
    // gives 47; bar 41 with seconds 40 gives 40.
    clockseconds = std::max(0, clockseconds - 1);
    // The bar runs three pixels a second until it reaches the seconds left.
    if (clockseconds != 0)
        clockbar = std::max(0, clockbar - 1 > clockseconds ? clockbar - 3 : clockseconds);
}
