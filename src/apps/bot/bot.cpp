/*
 * Drives one headless player through the game protocol. Each message from ProtocolClient reaches
 * handle(), which updates the roster, game and round flags and the ScoreKeeper, and only then
 * passes the same message to the BoardTracker and SeatView, so every handler sees the board as it
 * was before that message. A SetNextTile starts the think timer, and click() then sends one
 * SelectTile and waits for an answer, guarded by the reply timer. Connection changes go through
 * changed() to linkLost(), which reconnects a chaotic bot and ends an honest one. finish() runs
 * once: it prints the summary and emits finished().
 */
#include "bot.h"

#include "colortext.h"
#include "fields.h"
#include "messages.h"
#include "version.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

/** A click the host has not answered by then is taken as lost (a round end or a merged message swallowed it). */
constexpr int ReplyTimeout = 2 * 1000;
/** A seat refused this often in one round stops clicking until the next one: its view of the board is off. */
constexpr int MaxRefusedPerRound = 3;
/** A misbehaving bot tries this often in a row to get back in before it gives up. */
constexpr int MaxReconnectAttempts = 50;
/** Pause between a winner and the next game, so every player has seen the winner. */
constexpr int NextGameDelay = 300;

const std::vector<std::string> &chatLines()
{
    static const std::vector<std::string> lines = {
        "Good luck, everyone!", "That was a long trail.", "Nice board this round.",
        "Who took all the reds?", "One more mission!", "Well played.",
    };
    return lines;
}

const std::vector<std::string> &phraseLines()
{
    static const std::vector<std::string> lines = {"Hello!", "Good game!", "Wow!", "Oops...", "Bye!"};
    return lines;
}

/** The sample at share p (0..1) of the sorted samples, by nearest rank. */
double percentile(const std::vector<double> &sorted, double p)
{
    // With no samples the percentile is 0; latencyLine reports the maximum as 0 in the same case.
    if (sorted.empty())
        return 0;
    // Nearest rank: with 10 samples, p 0.5 gives rank ceil(5) = 5, which is sorted[4], and p 0.99
    // gives ceil(9.9) = 10, which is sorted[9]; p 0 gives rank 0, which the clamp raises to 1, the
    // smallest sample.
    const std::size_t rank = std::size_t(std::ceil(p * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

// A seed of 0 means a seed drawn from the global generator. m_pace is seeded from the first draw
// of m_random, so one seed repeats both the bot's own choices and the computer player's draws.
// Chaos keeps a reference to m_random, so it draws from the same stream.
Bot::Bot(const BotOptions &options, QObject *parent)
    : QObject(parent),
      m_options(options),
      m_random(options.seed != 0 ? options.seed : QRandomGenerator::global()->generate()),
      m_pace(m_random.generate()),
      m_chaos(m_random)
{
    if (options.strength)
        m_computer.emplace(*options.strength);
    // Every complete message from the host goes straight into handle().
    m_client.setKeepHistory(false);
    m_client.onMessage = [this](const std::string &message) { handle(message); };
    connect(&m_client, &ProtocolClient::changed, this, &Bot::changed);

    m_thinkTimer.setSingleShot(true);
    connect(&m_thinkTimer, &QTimer::timeout, this, &Bot::click);
    m_chatTimer.setSingleShot(true);
    connect(&m_chatTimer, &QTimer::timeout, this, &Bot::chatNow);
    m_replyTimer.setSingleShot(true);
    m_replyTimer.setInterval(ReplyTimeout);
    // A click that gets no answer within ReplyTimeout is given up: the wait ends, the latency
    // clock is cleared so a late answer is not counted as a reply, and a new click is scheduled.
    connect(&m_replyTimer, &QTimer::timeout, this, [this] {
        m_awaitingReply = false;
        m_clickClock.invalidate();
        thinkThenClick();
    });
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        finish(OutOfTime, QStringLiteral("out of time after %1 of %2 games").arg(m_gamesEnded).arg(m_options.games));
    });
}

void Bot::start()
{
    // The deadline starts before connecting, so time spent getting in counts against it too.
    m_deadline.start(m_options.deadlineSeconds * 1000);
    connectToHost();
}

QString Bot::summary() const
{
    return QStringLiteral("quenzar-bot %1 slot %2: games %3/%4, moves %5, refused %6, chats %7, mischief %8, "
                          "reconnects %9, score checks %10, mismatches %11: %12")
        .arg(m_options.name)
        .arg(m_slot)
        .arg(m_gamesEnded)
        .arg(m_options.games)
        .arg(m_moves)
        .arg(m_refused)
        .arg(m_chats)
        .arg(m_mischief)
        .arg(m_reconnects)
        .arg(m_checks)
        .arg(m_mismatches)
        .arg(m_outcome);
}

void Bot::connectToHost()
{
    // Nothing reconnects after finish(). Login, slot and roster are reset because a new connection
    // is given its slot again through SendLoginInfo.
    if (m_done)
        return;
    m_linkOpen = true;
    m_loggedIn = false;
    m_slot = 0;
    m_present.fill(false);
    m_client.open(m_options.host, m_options.port);
}

void Bot::changed()
{
    const auto state = m_client.state();
    if (state == QAbstractSocket::ConnectedState) {
        m_wasConnected = true;
        return;
    }
    // Only a fall to unconnected while a link is wanted counts as a loss. Clearing m_linkOpen
    // makes later state signals for the same connection ignored until connectToHost() sets it
    // again.
    if (state != QAbstractSocket::UnconnectedState || !m_linkOpen || m_done)
        return;
    m_linkOpen = false;
    linkLost();
}

void Bot::linkLost()
{
    m_thinkTimer.stop();
    m_replyTimer.stop();
    m_chatTimer.stop();
    m_loggedIn = false;
    m_inRound = false;
    m_awaitingReply = false;
    m_clickClock.invalidate();
    m_present.fill(false);
    // The score account stops here, because it misses whatever happened while the bot was away.
    // The pause before reconnecting is 100..399 ms. m_reconnectAttempts is reset on each
    // successful login, so only failures in a row count toward the limit.
    if (!honest()) {
        // Dropped on purpose, or thrown out for a flood: come back in.
        m_checking = false;
        if (++m_reconnectAttempts > MaxReconnectAttempts) {
            finish(Failed, QStringLiteral("could not get back in"));
            return;
        }
        QTimer::singleShot(100 + m_random.bounded(300), this, &Bot::connectToHost);
        return;
    }
    // For an honest bot a lost link ends the run: never connected is a failure, enough games ended
    // is Ok, and anything else is a failure.
    if (!m_wasConnected)
        finish(Failed, QStringLiteral("cannot connect to %1:%2").arg(m_options.host).arg(m_options.port));
    else if (m_gamesEnded >= m_options.games)
        finish(Ok);
    else
        finish(Failed, QStringLiteral("the host closed the connection after %1 of %2 games")
                           .arg(m_gamesEnded)
                           .arg(m_options.games));
}

void Bot::handle(const std::string &message)
{
    if (m_done)
        return;
    const SplitMessage split = splitMessage(message);
    // The host follows a click on a bomb at once with "bombed" when the blast
    // hit anything; whatever else comes first means it hit nothing.
    if (split.name != msg::Bombed::name && split.name != msg::RemoveTile::name)
        m_score.settleSilentBomb();
    try {
        if (split.name == msg::SendLoginInfo::name) {
            // The host assigns the slot first; the bot answers with its slot, the program version
            // and its name.
            m_slot = msg::SendLoginInfo::parse(split.rest).slot;
            m_tracker.setSlot(m_slot);
            send(msg::LoginInfo{m_slot, std::string(quenzarVersion), m_options.name.toStdString()}.text());
        } else if (split.name == msg::NewPlayerInfo::name || split.name == msg::ExistingPlayers::name) {
            const int slot = msg::NewPlayerInfo::parse(split.rest).slot; // both read "slot+name"
            roster(slot, true);
            // Only our own entry in NewPlayerInfo marks the login, and only once per connection.
            if (split.name == msg::NewPlayerInfo::name && slot == m_slot && !m_loggedIn) {
                m_loggedIn = true;
                m_reconnectAttempts = 0;
                // A headless host started with an operator key lets only its holder remove players.
                if (m_slot == 1 && !m_options.operatorKey.empty())
                    send(msg::OperatorKey{m_options.operatorKey}.text());
                if (!m_everLoggedIn) {
                    m_everLoggedIn = true;
                    // The starter role is decided at the first login only, so a reconnect into
                    // another slot neither gains nor loses it.
                    m_starter = m_slot == 1 && !m_options.spectator;
                } else if (m_gamesStarted > 0) {
                    // Back after a drop: the roster arrives right behind our own entry.
                    QTimer::singleShot(1000, this, [this] {
                        // One second after a reconnect: if slot 1 is still missing from the
                        // roster, or we now hold slot 1 ourselves without being the starter, the
                        // hosting player has gone.
                        if (m_loggedIn && (!m_present[1] || m_slot == 1) && !m_starter)
                            sessionOver();
                    });
                }
                // The first chat comes 2..6 s after login.
                m_chatTimer.start(2000 + m_random.bounded(4000));
            }
            maybeStartFirstGame();
        } else if (split.name == msg::PlayerDisconnected::name) {
            const int slot = msg::PlayerDisconnected::parse(split.rest).slot;
            roster(slot, false);
            // Slot 1 leaving once games have begun ends the session for every bot but the starter.
            if (slot == 1 && !m_starter && m_gamesStarted > 0)
                sessionOver();
        } else if (split.name == msg::Full::name) {
            // Only an honest bot ends on Full; a chaotic one does not finish here.
            if (honest())
                finish(Failed, QStringLiteral("Game is full"));
        } else if (split.name == msg::StartGame::name) {
            gameStarted();
        } else if (split.name == msg::LoadStats::name) {
            // Joining a game already under way: the bot is in the game, but its score account
            // cannot be checked.
            m_inGame = true;
            m_checking = false; // we came in halfway: our account would start in the middle
        } else if (split.name == msg::NextPlayer::name) {
            roundStarted();
        } else if (split.name == msg::SetNextTile::name) {
            // A new tile only starts a click while we play this round and no click of ours is
            // still waiting.
            if (m_inRound && !m_awaitingReply)
                thinkThenClick();
        } else if (split.name == msg::RemoveTile::name) {
            const msg::RemoveTile move = msg::RemoveTile::parse(split.rest);
            if (move.slot == m_slot) {
                // onboard() is checked before indexing the bonus grid. The tracker is updated only
                // after this dispatch, so it still shows the bomb at that cell.
                const bool onBomb = onboard(move.x, move.y) && m_tracker.bonus[move.x][move.y] == bonuscode::bomb;
                m_awaitingReply = false;
                m_replyTimer.stop();
                ++m_moves;
                m_lastClick = std::pair(move.x, move.y);
                m_score.removed(move.link, move.trailscore, move.tilescore, onBomb, m_tracker.classic);
            }
        } else if (split.name == msg::SetNNTile::name) {
            replyArrived();
        } else if (split.name == msg::Bombed::name) {
            const msg::Bombed blast = msg::Bombed::parse(split.rest);
            if (blast.slot == m_slot)
                m_score.bombed(blast.trailscore, blast.tilescore);
        } else if (split.name == msg::Error::name) {
            // A refusal ends the wait. m_refusedThisRound becomes 1, then 2, and each of these
            // retries; at 3 it reaches MaxRefusedPerRound and the bot stops clicking until the
            // next round resets it.
            replyArrived();
            m_awaitingReply = false;
            m_replyTimer.stop();
            ++m_refused;
            if (++m_refusedThisRound < MaxRefusedPerRound)
                thinkThenClick();
        } else if (split.name == msg::TurnOver::name) {
            const msg::TurnOver over = msg::TurnOver::parse(split.rest);
            if (over.slot == m_slot)
                turnOver(over.reason);
        } else if (split.name == msg::PostScores::name) {
            checkScores(msg::PostScores::parse(split.rest));
        } else if (split.name == msg::Winner::name) {
            gameWon();
        }
        // Runs after the dispatch above. A ConversionError skips both calls, so an unreadable
        // message changes neither the tracker nor the view.
        m_tracker.apply(message);
        m_view.follow(message, m_slot);
    } catch (const ConversionError &error) {
        // Only the first 80 characters of the message are printed.
        std::fprintf(stderr, "quenzar-bot %s: unreadable message from the host (%s): %.80s\n",
                     qPrintable(m_options.name), error.what(), message.c_str());
    }
}

void Bot::roster(int slot, bool in)
{
    // Slots outside 1..9 are ignored; m_present has 10 entries and index 0 is never set.
    if (slot >= 1 && slot < int(m_present.size()))
        m_present[slot] = in;
}

void Bot::gameStarted()
{
    ++m_gamesStarted;
    m_inGame = true;
    m_inRound = false;
    // The score is checked only for an honest bot seated in a player slot 1..6 that saw the game
    // start.
    m_checking = honest() && m_slot >= 1 && m_slot <= 6;
    m_score.startGame();
    // A spectator given a player seat sets that seat to watching.
    if (m_options.spectator && m_slot >= 1 && m_slot <= 6)
        send(msg::JustWatch{m_slot, std::string(msg::JustWatch::watching)}.text());
}

void Bot::roundStarted()
{
    // A spectator never clicks.
    m_inRound = !m_options.spectator;
    m_roundChecked = false;
    m_awaitingReply = false;
    m_clickClock.invalidate();
    m_replyTimer.stop();
    m_thinkTimer.stop();
    m_lastClick.reset();
    m_refusedThisRound = 0;
    m_score.startRound();
}

void Bot::turnOver(int reason)
{
    // Reason 2: we cleared the board (worth the clear-board bonus); 3: time is up.
    if (reason == msg::TurnOver::cleared)
        m_score.cleared();
    m_inRound = false;
    m_awaitingReply = false;
    m_clickClock.invalidate();
    m_thinkTimer.stop();
    m_replyTimer.stop();
}

void Bot::checkScores(const msg::PostScores &scores)
{
    // Each round is checked at most once, and only while the account covers the whole game.
    if (!m_checking || m_roundChecked || m_slot < 1 || m_slot > 6)
        return;
    for (const msg::SeatScore &seat : scores.seats) {
        const int total = seat.totalscore;
        const int round = seat.roundscore;
        if (seat.slot != m_slot)
            continue;
        // When every board was cleared the table comes in six growing parts; ours is in the first that holds it.
        m_roundChecked = true;
        ++m_checks;
        std::string why;
        // bank() compares the host's total and round score with our own account; a mismatch prints
        // its reason and ends the run as Failed.
        if (!m_score.bank(total, round, why)) {
            ++m_mismatches;
            const QString line = QStringLiteral("quenzar-bot %1 slot %2: score mismatch in game %3: %4")
                                     .arg(m_options.name)
                                     .arg(m_slot)
                                     .arg(m_gamesStarted)
                                     .arg(QString::fromStdString(why));
            std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
            finish(Failed, QStringLiteral("score mismatch"));
        }
        // Our own seat was found; the other seats in the table do not matter.
        return;
    }
}

void Bot::gameWon()
{
    m_inGame = false;
    m_inRound = false;
    m_thinkTimer.stop();
    m_replyTimer.stop();
    ++m_gamesEnded;
    // Only the starter asks for the next game; the other bots wait for the host's StartGame.
    if (m_gamesEnded >= m_options.games) {
        finish(Ok);
        return;
    }
    if (m_starter)
        QTimer::singleShot(NextGameDelay, this, &Bot::startGame);
}

void Bot::thinkThenClick()
{
    if (!m_inRound || m_awaitingReply)
        return;
    // The pause comes from the computer player's pace unless --think-ms was given or there is no
    // computer player, in which case m_options.thinkMs is used.
    m_thinkTimer.start(m_computer && !m_options.thinkMsSet ? m_computer->thinkMs(m_pace) : m_options.thinkMs);
}

void Bot::click()
{
    // Login is required too, since a click can fire between a reconnect and the login that follows
    // it.
    if (!m_inRound || m_awaitingReply || !m_loggedIn)
        return;
    const auto chosen = computerMove();
    if (!chosen)
        return;
    const auto move = *chosen;

    if (!honest()) {
        // With chaos 0.5, a click drops the connection 5% of the time; otherwise a bad message
        // goes before the real click half the time.
        if (m_random.generateDouble() < m_options.chaos / 10) {
            dropConnection();
            return;
        }
        if (m_random.generateDouble() < m_options.chaos)
            misbehave();
        // If the link is no longer wanted after the mischief, the real click is not sent.
        if (!m_linkOpen)
            return;
    }
    send(msg::SelectTile{m_slot, move.first, move.second}.text());
    // The clock runs only when a latency report was asked for; replyArrived() ignores answers
    // while it is invalid.
    if (m_options.latencyReport)
        m_clickClock.start();
    // The click now waits for RemoveTile or Error, or for the reply timer to give up after
    // ReplyTimeout.
    m_awaitingReply = true;
    m_replyTimer.start();
}

std::optional<std::pair<int, int>> Bot::computerMove()
{
    // The computer player chooses from the seat view, not from the tracker's legal moves.
    if (m_computer)
        return m_computer->choose(m_view, m_pace);
    const auto moves = m_tracker.legalMoves();
    if (moves.empty())
        return std::nullopt;
    // Legal moves next to our last click are preferred, so the trail goes on: after (2,3) that
    // means x 1..3 and y 2..4. If there are none, any legal move is taken, chosen uniformly.
    std::vector<std::pair<int, int>> near;
    if (m_lastClick) {
        for (const auto &move : moves)
            if (std::abs(move.first - m_lastClick->first) <= 1 && std::abs(move.second - m_lastClick->second) <= 1)
                near.push_back(move);
    }
    const auto &from = near.empty() ? moves : near;
    return from[m_random.bounded(int(from.size()))];
}

void Bot::chatNow()
{
    if (!m_loggedIn)
        return;
    // Mischief can also go out ahead of a chat line.
    if (!honest() && m_random.generateDouble() < m_options.chaos)
        misbehave();
    // The chat text ends with "|" and the navy colour name.
    const std::string colour = "|" + colortext::colorToText(colortext::navy);
    // Chat or phrase, each half the time; the next chat follows in 2..8 s.
    if (m_random.bounded(2) == 0) {
        const auto &lines = chatLines();
        send(msg::ChatRequest{m_slot, lines[m_random.bounded(int(lines.size()))] + colour}.text());
    } else {
        const auto &lines = phraseLines();
        send(msg::PhraseRequest::saying(m_slot, lines[m_random.bounded(int(lines.size()))] + colour).text());
    }
    ++m_chats;
    m_chatTimer.start(2000 + m_random.bounded(6000));
}

void Bot::send(const std::string &text)
{
    // While not connected the text is dropped without notice.
    if (m_client.isConnected())
        m_client.send(text);
}

void Bot::misbehave()
{
    // Mischief is counted even when the link is down and nothing is sent.
    const Chaos::Mischief mischief = m_chaos.make(m_slot);
    ++m_mischief;
    if (!m_client.isConnected())
        return;
    // Garbage and flood go out as raw bytes with no terminator; all other kinds go out as message
    // text.
    if (!mischief.raw.isEmpty())
        m_client.sendRaw(mischief.raw);
    else
        m_client.send(mischief.text);
}

void Bot::dropConnection()
{
    // Only click() calls this, and only for a chaotic bot, so the closed link leads to linkLost()
    // and a reconnect.
    ++m_reconnects;
    m_inRound = false;
    m_awaitingReply = false;
    m_client.close();
}

void Bot::startGame()
{
    if (m_done || !m_loggedIn)
        return;
    // Mixed games take turns by games started: 0 gives normal (1), 1 gives classic (2), and so on.
    const int variant = m_options.variant != 0 ? m_options.variant : (m_gamesStarted % 2 == 0 ? 1 : 2);
    send(msg::StartGameRequest{m_options.name.toStdString(), variant}.text());
}

void Bot::maybeStartFirstGame()
{
    // The first game is asked for only once, and only when enough players are in; m_present counts
    // our own slot.
    if (!m_starter || m_startRequested || !m_loggedIn)
        return;
    if (std::count(m_present.begin(), m_present.end(), true) < m_options.waitFor)
        return;
    m_startRequested = true;
    QTimer::singleShot(NextGameDelay, this, &Bot::startGame);
}

void Bot::sessionOver()
{
    // When the hosting player leaves it is Ok once enough games ended, and always Ok for a chaotic
    // bot.
    if (m_gamesEnded >= m_options.games || !honest())
        finish(Ok, QStringLiteral("the hosting player left"));
    else
        finish(Failed, QStringLiteral("the hosting player left after %1 of %2 games")
                           .arg(m_gamesEnded)
                           .arg(m_options.games));
}

void Bot::finish(int result, const QString &why)
{
    // The first call decides the result; later calls change nothing.
    if (m_done)
        return;
    m_done = true;
    // An Ok with a reason reads "ok (reason)"; a failure shows the reason alone.
    m_outcome = result == Ok ? (why.isEmpty() ? QStringLiteral("ok") : QStringLiteral("ok (%1)").arg(why)) : why;
    m_thinkTimer.stop();
    m_chatTimer.stop();
    m_replyTimer.stop();
    m_deadline.stop();
    std::printf("%s\n", qPrintable(summary()));
    if (m_options.latencyReport)
        std::printf("%s\n", qPrintable(latencyLine()));
    std::fflush(stdout);
    // m_done is already set, so the state change from this close does not reach linkLost().
    m_client.close();
    emit finished(result);
}

void Bot::replyArrived()
{
    // A deal brings a setnntile too: only an answer while a click waits counts.
    if (!m_clickClock.isValid())
        return;
    // Nanoseconds to milliseconds.
    m_latenciesMs.push_back(double(m_clickClock.nsecsElapsed()) / 1e6);
    m_clickClock.invalidate();
}

QString Bot::latencyLine() const
{
    // A sorted copy keeps the recorded samples untouched in this const method.
    std::vector<double> sorted = m_latenciesMs;
    std::sort(sorted.begin(), sorted.end());
    return QStringLiteral("quenzar-bot %1 slot %2: click to reply over %3 clicks: p50 %4 ms, p99 %5 ms, max %6 ms")
        .arg(m_options.name)
        .arg(m_slot)
        .arg(sorted.size())
        .arg(percentile(sorted, 0.50), 0, 'f', 3)
        .arg(percentile(sorted, 0.99), 0, 'f', 3)
        .arg(sorted.empty() ? 0.0 : sorted.back(), 0, 'f', 3);
}
