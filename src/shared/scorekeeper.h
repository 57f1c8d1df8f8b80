#pragma once

#include <string>

// A seat's own account of its score, kept from the host's replies to its
// clicks alone, so that it can be held against the host's score table at the
// end of every round. It follows the host's banking: a trail is added to the
// round when the next trail begins, the round to the total when the round ends.
// The bot checks the host with it, and so does the match fuzzer for every seat.
class ScoreKeeper {
public:
    /** A new game: the total is 0. */
    void startGame();
    /** A new round: no trail, no round points. */
    void startRound();

    /** The host's "removetile" for our click: `link` as reported, the trail and tile points after it. `onBomb` says the cell held a bomb. */
    void removed(int link, int trailscore, int tilescore, bool onBomb, bool classic);
    /** The host's "bombed": the trail points after the blast. */
    void bombed(int trailscore, int tilescore);
    /** Something else arrived first after a click on a bomb: the blast hit no tile, yet it still scores. */
    void settleSilentBomb();
    /** The board was cleared: the clear-board bonus. */
    void cleared();

    /** The round points we expect the host to bank (round plus the running trail). */
    int expectedRound() const { return m_round + m_trail; }
    /** The total we expect after this round is banked. */
    int expectedTotal() const { return m_total + expectedRound(); }
    /** Banks the round as the host did, taking its total from here on; false when the host's figures differ from ours. */
    bool bank(int hostTotal, int hostRound, std::string &why);

    /** The total of the game so far. */
    int total() const { return m_total; }
    /** The points banked this round: finished trails and the clear-board bonus. */
    int banked() const { return m_round; }

private:
    int m_total = 0;
    int m_round = 0;
    int m_trail = 0;
    bool m_pendingBomb = false;
    int m_bombTileScore = 0;
    bool m_bombClassic = false;
};
