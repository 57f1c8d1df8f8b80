// The game clock and referee: starting a game, its rounds, the round end
// (time-out or every board cleared), the winner's path and the winner.

#include "match.h"

#include "messages.h"
#include "playertext.h"

void Match::startgame(std::string_view startername, int newvariant)
{
    variant = newvariant;
    roundspergame = variant == 2 ? 6 : 3;
    roundcounter = 0;
    // Windows read the variant after the name: a "+" in it must not move it.
    sendtoall(msg::StartGame{nameAsField(startername), variant, roundspergame}.text());
    for (int s = 1; s <= seats; ++s) {
        tplayer &p = players[s];
        p.totalscore = 0;
        p.roundscore = 0;
        p.justwatch = 0;
        p.next = m_random(5) + 1;
        p.bombx = p.bomby = nobomb;
    }
    gamerunning = true;
    m_out.log("game started by " + shortenedForLog(startername, 80) + ", variant " + std::to_string(variant));
    findplayer();
}

void Match::findplayer()
{
    for (int s = 1; s <= seats; ++s) {
        tplayer &p = players[s];
        p.link = 0;
        p.trailscore = 0;
        p.roundscore = 0;
        p.tilescore = 0;
        p.lastx = p.lasty = -1;
        p.finished = 0;
        p.resetmoves();
    }
    ++roundcounter;
    if (roundcounter > roundspergame && checkforwin())
        return;

    for (int s = 1; s <= seats; ++s)
        if (players[s].connected == 1)
            sendto(s, msg::NextPlayer{roundcounter, s}.text());
    for (int s = 1; s <= seats; ++s)
        players[s].bonus = Board{};
    const bool classic = variant == 2;
    if (classic)
        classicsettiles();
    else
        settiles();
    for (int s = 1; s <= seats; ++s) {
        if (classic)
            classicsetnexttile(s);
        else
            setnexttile(s);
    }
    roundphase = 1;
    seconds = roundseconds;
    timer1 = true;
    m_out.log("round " + std::to_string(roundcounter) + " started");
}

void Match::Timer1Timer()
{
    if (!timer1)
        return;
    --seconds;
    if (seconds < 0 && roundphase == 1 && gamerunning) {
        msg::PostScores scores;
        for (int s = 1; s <= seats; ++s) {
            bank(s, scores);
            const tplayer &p = players[s];
            sendto(s, msg::TurnOver{s, p.roundscore, p.totalscore, msg::TurnOver::timedOut}.text());
        }
        sendtoall(scores.text());
        m_out.log("round " + std::to_string(roundcounter) + " timed out");
        postpath();
        if (roundcounter + 1 > roundspergame && checkforwin()) {
            timer1 = false;
            return;
        }
        startpause();
    } else if (seconds < 0 && roundphase == 2 && gamerunning) {
        timer1 = false;
        findplayer();
    }
}

void Match::endround(int slot)
{
    tplayer &p = players[slot];
    p.finished = 1;
    // The second field is not a score here; receivers ignore it.
    sendto(slot, msg::TurnOver{slot, p.next, p.totalscore, msg::TurnOver::cleared}.text());
    if (!checkall())
        return;

    // Six score messages, the k-th with the seats 1..k, as the clients expect.
    msg::PostScores scores;
    for (int s = 1; s <= seats; ++s) {
        bank(s, scores);
        sendtoall(scores.text());
    }
    m_out.log("round " + std::to_string(roundcounter) + " ended: every board cleared");
    postpath();
    startpause();
}

bool Match::checkall() const
{
    for (int s = 1; s <= seats; ++s)
        if (players[s].connected == 1 && players[s].finished != 1)
            return false;
    return true;
}

void Match::bank(int slot, msg::PostScores &scores)
{
    tplayer &p = players[slot];
    p.roundscore += p.trailscore;
    p.totalscore += p.roundscore;
    scores.seats.push_back({slot, p.totalscore, p.roundscore});
}

void Match::startpause()
{
    roundphase = 2;
    seconds = m_out.showWinnersPath() ? pathpause : shortpause;
    timer1 = true;
}

void Match::postpath()
{
    int best = 0;
    for (int s = 1; s <= seats; ++s) {
        const tplayer &p = players[s];
        if (p.connected == 1 && p.roundscore > 0 && (best == 0 || p.roundscore > players[best].roundscore))
            best = s;
    }
    if (best != 0) {
        sendtoall(msg::ResetTiles{dealtiles}.text());
        sendtoall(msg::ResetBonus{dealbonus}.text());
        const tplayer &p = players[best];
        // The replay reads the name up to the first "+": one inside it would
        // turn the rest of the name into moves and a final score.
        msg::ThePath path{nameAsField(p.name), {}, std::to_string(p.roundscore)};
        for (const tmove &m : p.moves)
            path.moves.push_back({m.kind, m.x, m.y, m.link, std::to_string(m.tilescore), std::to_string(m.score),
                                  m.current, m.next});
        if (m_out.showWinnersPath())
            sendtoall(path.text());
    }
    for (int s = 1; s <= seats; ++s)
        players[s].roundscore = 0;
}

bool Match::checkforwin()
{
    int leader = 0;
    for (int s = 1; s <= seats; ++s) {
        const tplayer &p = players[s];
        if (p.connected == 1 && p.totalscore > 0 && (leader == 0 || p.totalscore > players[leader].totalscore))
            leader = s;
    }
    if (leader == 0)
        return false;
    for (int s = 1; s <= seats; ++s)
        if (s != leader && players[s].connected == 1 && players[s].totalscore == players[leader].totalscore)
            return false;
    sendtoall(msg::Winner{players[leader].name}.text());
    gamerunning = false;
    // The game is over: no round is in play any more, so late clicks are not resolved.
    roundphase = 0;
    m_out.log("winner: " + players[leader].name);
    return true;
}
