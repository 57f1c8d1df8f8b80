#pragma once

#include "matchoutput.h"
#include "messages.h"
#include "player.h"
#include "random.h"
#include "rules.h"
#include "version.h"

#include <array>
#include <string>
#include <string_view>

/** Highest slot handed to a connection: seats 1..6, spy slots 7..9. */
inline constexpr int maxslot = 9;
/** Seats (slots with a board) are 1..seats. */
inline constexpr int seats = 6;
/** The slot a tenth connection is parked in while it is turned away. */
inline constexpr int fullslot = 10;
/** Entries of the shared tile supply. */
inline constexpr int supplysize = 70;

// The host's game: player table, logins and relays, dealing, the tile supply,
// moves and bombs, rounds and the winner. Plain C++ without sockets or
// timers: the transport feeds it connections, messages and clock ticks, and
// it answers through MatchOutput. Every call runs to completion; nothing here
// is thread-safe, nor needs to be.
class Match {
public:
    /** The version text a client must log in with to raise no warning. */
    static constexpr std::string_view ownversion = quenzarVersion;
    /** Ticks of the round clock in one round (it counts 92 down to -1). */
    static constexpr int roundseconds = rules::roundSeconds;
    /** Ticks of the pause after a round, with and without the winner's path. */
    static constexpr int pathpause = 40;
    static constexpr int shortpause = 10;

    Match(MatchOutput &out, Random &random);

    /** A connection was accepted: binds it to the lowest free slot and greets it ("CMD_sendlogininfo"); a tenth connection gets "CMD_full+" and is closed. Returns the slot bound to the connection. */
    int connectionOpened();
    /** The connection bound to `slot` has closed (the socket reported "Socket Closed"). */
    void connectionClosed(int slot);
    /** True when the connection in `from` may move into the free seat `to`: between games only. */
    bool canmoveplayer(int from, int to) const;
    /** Moves the connection in `from` into the free seat `to` (the transport has rebound it): the others see it leave, and it is greeted again in its seat to log in from there. */
    void moveplayer(int from, int to);
    /** One received message from the connection bound to `slot` (one dispatcher tick). Never throws: a bad message is dropped with one log line. */
    void dispatch(int slot, std::string_view message);
    /** One tick of the round clock Timer1. */
    void Timer1Timer();
    /** True once the connection in `slot` has logged in; false for a free slot. */
    bool loggedIn(int slot) const { return slot >= 1 && slot <= maxslot && doors[slot].loggedin; }
    /** Makes removing players the right of a slot-1 window that presents `key` ("CMD_operatorkey"); empty keeps the rule that slot 1 removes. */
    void setOperatorKey(std::string key) { operatorkey = std::move(key); }
    /** Turns removing players off for everyone (a public game without an operator key); slot 1 still starts games. */
    void setKicksAllowed(bool allowed) { kicksallowed = allowed; }
    /** Seats taken and spy slots taken by logged-in players, for the game directory. */
    int seatsTaken() const;
    int spectatorsPresent() const;
    /** True while a game runs and Timer1 must tick; the transport runs its timer only then (check it after every call). */
    bool clockRunning() const { return timer1 && gamerunning; }

    // The game's steps, each as the host runs it. Public so that tests can
    // drive one step at a time; the transport only needs the calls above.

    /** Normal game: deals the round to all six seats and tells every connection. */
    void settiles();
    /** Classic game: deals the round to all six seats and tells every connection. */
    void classicsettiles();
    /** Normal game: random colours for all boards and tile supply entries 0..35. */
    void setrandom();
    /** Classic game: as setrandom, with up to three multi-images on the boards. */
    void classicsetrandom();
    /** Normal game: serves the seat its next Current and Next, or ends its turn on an empty board. */
    void setnexttile(int slot);
    /** Classic game: serves the seat its next Current and Next, or ends its turn on an empty board. */
    void classicsetnexttile(int slot);
    /** Normal game: resolves a click of seat `slot` on cell (x, y). */
    void selecttile(int slot, int x, int y);
    /** Classic game: resolves a click of seat `slot` on cell (x, y). */
    void classicselecttile(int slot, int x, int y);
    /** True when (x, y) is one of the eight neighbours of the seat's last clicked cell. */
    bool checkforlast(int x, int y, int slot) const;
    /** Normal game: the bomb at (bx, by) blasts its 3 x 3 square. */
    void bombit(int slot, int bx, int by);
    /** Classic game: the bomb at (bx, by) blasts its 3 x 3 square. */
    void classicbombit(int slot, int bx, int by);
    /** Starts a game of `newvariant` (1 Normal, 2 Classic) from round 1. */
    void startgame(std::string_view startername, int newvariant);
    /** Starts the next round, or ends the game when the last round is behind and one player leads. */
    void findplayer();
    /** The seat's board is empty: its round is over; the round ends once every connected seat is done. */
    void endround(int slot);
    /** True when every connected seat has finished the round. */
    bool checkall() const;
    /** Sends the round's deal and the best seat's move list for the winner's path, then clears the round scores. */
    void postpath();
    /** Names the winner when exactly one connected seat leads with more than 0; returns whether one was named. */
    bool checkforwin();

    // The host's records: plain data, read by tests and set by them to build
    // a position; during play only the steps above change them.

    /** The player table, slots 1..11; index 0 is unused so that a slot is its own index. */
    std::array<tplayer, 12> players{};
    /** Highest slot handed out so far; never decreases. */
    int slotcount = 0;
    /** The round's tile supply, shared by all seats. */
    std::array<int, supplysize> tilesupply{};
    /** The round's deal, column by column, kept for the winner's path. */
    msg::CellCodes dealtiles;
    msg::CellCodes dealbonus;
    /** 1 Normal game, 2 Classic game, 0 before the first game. */
    int variant = 0;
    int roundspergame = 3;
    /** The round being played, from 1; extra rounds count on. */
    int roundcounter = 0;
    bool gamerunning = false;
    bool kicksallowed = true;
    /** The round clock's count. */
    int seconds = 0;
    /** 1 while a round is played, 2 in the pause after it, 0 before the first game. */
    int roundphase = 0;
    /** Whether Timer1 is switched on. */
    bool timer1 = false;

private:
    // What the door knows of one slot's connection; reset whenever the
    // connection in the slot changes.
    struct Door {
        bool loggedin = false;
        bool operatorrights = false; // presented the operator key
        bool keytried = false;       // one try per connection
        int droppedbeforelogin = 0;
    };

    // Each handler gets its message read, and the raw rest for the log of a refusal.
    void receivedlogininfo(int from, const msg::LoginInfo &login, std::string_view rest);
    void kickhim(int from, const msg::KickHim &kick, std::string_view rest);
    void operatorkeymessage(int from, const msg::OperatorKey &presented);
    bool maykick(int slot) const;
    void dropbeforelogin(int slot, std::string_view message);
    void disconnectsock(int slot);
    template <typename Relayed, typename Request>
    void relay(int from, const Request &request, std::string_view joint, std::string_view rest);
    void justwatch(int from, const msg::JustWatch &request, std::string_view rest);
    void startgamemessage(int from, const msg::StartGameRequest &request, std::string_view rest);
    void selecttilemessage(int from, const msg::SelectTile &click, std::string_view rest);

    void deal(bool classic);
    void placebonus(int code, msg::CellCodes &placed);
    void serve(int slot, bool classic);
    void resolve(int slot, int x, int y, bool classic);
    void blast(int slot, int bx, int by, bool classic);
    int nntile(int slot, bool classic) const;
    void bank(int slot, msg::PostScores &scores);
    void startpause();

    void sendto(int slot, const std::string &text);
    void sendtoall(const std::string &text);
    void drop(int from, std::string_view message, std::string_view why);

    std::array<Door, 12> doors{};
    std::string operatorkey;
    MatchOutput &m_out;
    Random &m_random;
};
