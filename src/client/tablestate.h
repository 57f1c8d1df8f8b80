#pragma once

#include "rules.h"
#include "tiles.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// One group (x, y, code) of a deal or a bonus layer.
struct CellCode {
    int x, y, code;
};

// What the player's window knows about the table, apart from any widget: the
// six seats, the spies, the score order, the own slot, whose turn it is, the
// board and bonus mirrors, Current and Next, the clock and the variant. The
// window's handlers hand each decoded message to one of these calls, then
// draw what the answer says has changed. QtCore only, so every rule here is
// tested without a window.
class TableState {
public:
    /** What the name of a free seat reads. */
    static inline const QString Waiting = QStringLiteral("<Waiting>");
    /** Seconds on the clock when a mission's board is dealt. */
    static constexpr int TurnSeconds = rules::shownSeconds;
    /** Width of the clock bar when the clock is full. */
    static constexpr int ClockBarFull = 198;
    /** Clock ticks the finished-trail pop-up stays up. */
    static constexpr int PopupTicks = 2;

    // One of the six seats of the score board.
    struct Seat {
        QString name = Waiting;
        bool connected = false;
        QString total = QStringLiteral("0"); // as the host wrote it
        int trail = 0;                        // the trail running now, for the pop-up when it ends
        QString last;                         // "+N" after a mission, empty otherwise
        std::optional<int> bombTotal;         // the total a bomb report carried
        bool watching = false;
    };
    // A spy: a participant numbered 7 and up, listed in arrival order.
    struct Spy {
        int number = 0;
        QString name;
        bool operator==(const Spy &) const = default;
    };

    // ---- roster ----
    // What an arrival means for the window.
    struct Arrival {
        bool self = false;   // this window's own login confirmed
        bool spy = false;    // listed among the spies, not seated
        bool seated = false; // a seat now shows the name
    };
    /** A player or spy has arrived (or was already there). */
    Arrival arrive(int number, const QString &name);
    // What a departure means for the window.
    struct Departure {
        std::optional<QString> seatLeft; // the name of the seated player who left
        bool seatFreed = false;          // the seat was valid and now reads "<Waiting>"
        std::optional<QString> spyLeft;  // the name of the spy who left
    };
    /** A connection ended; a spy is struck only when number and name both match. */
    Departure leave(int number, const QString &name);
    /** The host confirms a change of just-watch state; false when `number` is no seat. */
    bool setWatching(int number, bool watching);
    /** Seats that are taken. */
    int seatsTaken() const;
    /** The own seat's name, empty when this window has no seat. */
    QString ownName() const;
    /** The own seat's total as shown, empty when this window has no seat. */
    QString ownTotal() const;
    /** True when `number` is one of the six seats. */
    static bool isSeat(int number) { return number >= 1 && number <= 6; }

    // ---- scores ----
    /** One seat's row of a score report: its total and its last trail. */
    void postscore(int seat, const QString &total, std::optional<int> last);
    /** Re-sorts the rows by total: a strictly higher total moves up, equal totals keep their order. */
    void sortscores();
    /** Every seat back to 0 and the tile mirror cleared, for a new game. */
    void clearall();

    // ---- board and moves ----
    /** A new deal: every bonus is cleared, the cells given get their tiles. */
    void deal(const std::vector<CellCode> &cells);
    /** The bonus layer of a deal: every bonus is cleared, the cells given get theirs. */
    void dealbonus(const std::vector<CellCode> &cells);
    /** The new Current and Next; the own turn may click from now on. */
    void setnexttile(int current, int next);
    // Where a click on the board leads.
    struct Click {
        enum Kind { Ignored, Invalid, Send } kind = Ignored;
        int x = 0, y = 0; // the cell, for Send
    };
    /** A mouse button was released over the board at pixel (X, Y). */
    Click click(int X, int Y);
    // What a blast changed.
    struct Blast {
        bool valid = false;     // seat and cell were in range; nothing changed otherwise
        int popup = 0;          // the finished trail to show, when > 0
        bool transport = false; // the cell held a transport
        std::vector<std::pair<int, int>> cleared; // earlier blasted cells now empty again
    };
    /** The host blasted one clicked tile. */
    Blast removetile(int seat, int x, int y, int link, int trail, const QString &total);
    /** A bomb blasted `cells`; off-board cells are skipped. False when `seat` is no seat. */
    bool bombed(int seat, int trail, std::optional<int> total, const std::vector<std::pair<int, int>> &cells);

    // ---- rounds and clock ----
    /** A game has begun; false when it is a repeat of the start already seen. */
    bool startgame(int variant);
    /** A mission begins for `seat`; false when it is no seat. */
    bool nextplayer(int seat);
    /** A turn has ended with the given total. */
    void turnover(int seat, int total);
    /** The clock's one-second tick: the pop-up counts down, the clock and its bar run down. */
    void tick();
    /** True while the finished-trail pop-up should show. */
    bool popupShown() const { return popupTicks >= 0; }

    // ---- the data, read by the panels ----
    std::array<Seat, 7> seats{}; // [1..6]
    std::vector<Spy> spies;
    std::array<int, 6> scoreorder{1, 2, 3, 4, 5, 6};
    int playernumber = 0;   // the own slot, given at login
    bool loggedin = false;
    int currentplayer = 0;  // 0: nobody's turn
    int arrowseat = 0;      // the seat the turn arrow points at; it stays there after the turn
    bool canclick = false;
    Board boardtiles{};
    Board boardbonus{};
    int current = tilecode::cleared;
    int next = tilecode::cleared;
    bool tilesShown = false; // Current and Next are blank between turns
    int clockseconds = 0;
    int clockbar = 0;
    int popupTicks = 0;
    int gamevariant = 0;
    bool gamestartlatch = false;
};
