#pragma once

#include "tiles.h"

#include <array>
#include <cstdint>
#include <string>

/** A board holds 36 tiles, so a round has at most 36 moves. */
inline constexpr int maxmoves = boardsize * boardsize;

/** Coordinates of a bomb that is not armed (Classic game). */
inline constexpr int nobomb = 100;

// One entry of a player's move list: a tile that left the board, as the
// winner's path replays it.
struct tmove {
    int x = -1;
    int y = -1;
    int link = -1;      // chain count reported for a click; 0 for a bomb-blasted cell
    int tilescore = -1; // points of a click; 0 for a bomb-blasted cell
    int score = -1;     // roundscore + trailscore at that step
    int current = 0;    // Current shown by the replay at that step
    int next = 0;       // Next shown by the replay at that step
    std::string kind = "f"; // "f" clicked, "t" blasted by a bomb

    bool operator==(const tmove &) const = default;
};

// The host's record of one slot. The board fields are used for seats 1..6 only.
struct tplayer {
    std::string name;
    std::uint8_t connected = 0; // 1 while the slot's connection is in use
    int sock = 0;               // the slot the transport's connection is bound to; 0 while none is
    int totalscore = 0;
    std::uint8_t justwatch = 0;
    std::uint8_t finished = 0; // the player's turn in this round is over
    Board tiles{};
    Board bonus{};
    std::array<tmove, maxmoves> moves{}; // entry k (1..movecount) of the list is moves[k - 1]
    int movecount = 0;
    int current = 0;
    int next = 0;
    int lastx = -1; // -1 before the first click of a round
    int lasty = -1;
    int link = 0;
    int trailscore = 0;
    int roundscore = 0;
    int supplyindex = 0; // the next tile supply entry not yet served
    int bombx = nobomb;  // Classic game: the armed bomb, nobomb when none is
    int bomby = nobomb;
    int tilescore = 0;

    bool operator==(const tplayer &) const = default;

    /** Appends one entry to the move list; a full list (36 entries) takes no more. */
    void addmove(const tmove &move)
    {
        if (movecount < maxmoves)
            moves[movecount++] = move;
    }

    /** Empties the move list for a new round; Current and Next of the old entries stay. */
    void resetmoves()
    {
        movecount = 0;
        for (tmove &m : moves) {
            m.x = m.y = m.link = m.tilescore = m.score = -1;
            m.kind = "f";
        }
    }
};
