#include "scorekeeper.h"

#include "rules.h"

void ScoreKeeper::startGame()
{
    m_total = 0;
    startRound();
}

void ScoreKeeper::startRound()
{
    m_round = 0;
    m_trail = 0;
    m_pendingBomb = false;
}

void ScoreKeeper::removed(int link, int trailscore, int tilescore, bool onBomb, bool classic)
{
    settleSilentBomb();
    // A continued trail always reports a link of 2 or more; 0 (first click of a
    // round) or 1 (a broken trail) means the previous trail has been banked.
    if (link <= 1)
        m_round += m_trail;
    m_trail = trailscore;
    if (onBomb) {
        m_pendingBomb = true;
        m_bombTileScore = tilescore;
        m_bombClassic = classic;
    }
}

void ScoreKeeper::bombed(int trailscore, int /*tilescore*/)
{
    m_pendingBomb = false;
    m_trail = trailscore;
}

void ScoreKeeper::settleSilentBomb()
{
    if (!m_pendingBomb)
        return;
    m_pendingBomb = false;
    // The host reports no blast that hit nothing, but the bomb still counts as
    // one explosion: in the Normal game worth the bomb click's points again, in
    // the Classic game the last tile's points (10 when the trail had none).
    if (m_bombClassic)
        m_trail += m_bombTileScore == 0 ? 10 : m_bombTileScore;
    else
        m_trail += m_bombTileScore;
}

void ScoreKeeper::cleared()
{
    settleSilentBomb();
    m_round += rules::clearBoardBonus;
}

bool ScoreKeeper::bank(int hostTotal, int hostRound, std::string &why)
{
    settleSilentBomb();
    const int round = expectedRound();
    const int total = expectedTotal();
    const bool same = round == hostRound && total == hostTotal;
    if (!same)
        why = "own count round " + std::to_string(round) + " total " + std::to_string(total) + ", host round "
            + std::to_string(hostRound) + " total " + std::to_string(hostTotal);
    m_total = hostTotal;
    startRound();
    return same;
}
