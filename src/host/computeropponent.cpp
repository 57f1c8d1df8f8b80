/*
 * Drives one computer seat from the host's message stream: every message first updates the
 * SeatView, then a branch logs in, starts or stops rounds, or arms the think timer. The host's
 * greeting gives the slot, LoginInfo answers it, and the host's NewPlayerInfo for that slot marks
 * the login. In each round NextPlayer opens play, each SetNextTile arms the timer, and click sends
 * a SelectTile whose reply is awaited before the next one. checkTotal compares the host's banked
 * totals with the view's own scores and counts mismatches.
 */
#include "computeropponent.h"

#include "colortext.h"
#include "fields.h"
#include "match.h"
#include "messages.h"

#include <QHostAddress>

#include <array>
#include <cstdio>

namespace {

/** A few of the game's built-in phrases a computer opponent says now and then. */
constexpr std::array<const char *, 6> Phrases{"Way To Go!", "Good One!", "Nice Trail", "Nice Round!",
                                              "Good Game Everyone!", "Thanks!"};

} // namespace

ComputerOpponent::ComputerOpponent(const QString &name, Strength strength, Random &random, QObject *parent)
    : QObject(parent),
      m_name(name),
      m_player(strength),
      m_random(random)
{
    m_client.setKeepHistory(false);
    m_client.onMessage = [this](const std::string &message) { handle(message); };
    connect(&m_client, &ProtocolClient::changed, this, [this] {
        // Only a drop to unconnected matters here; changed is emitted only if it had logged in or
        // been given a slot, so a first connect that never got a slot stays silent.
        if (m_client.state() == QAbstractSocket::UnconnectedState) {
            m_think.stop();
            m_inRound = false;
            const bool was = m_loggedIn;
            m_loggedIn = false;
            if (was || m_slot != 0)
                emit changed();
        }
    });
    // Single shot, so each SetNextTile arms at most one click.
    m_think.setSingleShot(true);
    connect(&m_think, &QTimer::timeout, this, &ComputerOpponent::click);
}

ComputerOpponent::~ComputerOpponent()
{
    // The connection closes as it goes, after the timer has gone: it must not report back here.
    disconnect(&m_client, nullptr, this, nullptr);
    m_client.onMessage = nullptr;
}

void ComputerOpponent::join(quint16 port)
{
    // Each new connection has to confirm its login again.
    m_loggedIn = false;
    m_client.open(QHostAddress(QHostAddress::LocalHost).toString(), port);
}

void ComputerOpponent::leave()
{
    m_think.stop();
    m_inRound = false;
    m_client.close();
}

bool ComputerOpponent::connected() const
{
    return m_client.state() != QAbstractSocket::UnconnectedState;
}

void ComputerOpponent::handle(const std::string &message)
{
    const SplitMessage split = splitMessage(message);
    try {
        // The view follows every message before this seat's own handling; a ConversionError from
        // either drops the message after reporting it.
        m_view.follow(message, m_slot);
        if (split.name == msg::SendLoginInfo::name) {
            m_slot = msg::SendLoginInfo::parse(split.rest).slot;
            m_client.send(msg::LoginInfo{m_slot, std::string(Match::ownversion), m_name.toStdString()}.text());
        } else if (split.name == msg::NewPlayerInfo::name) {
            // Only the first announcement of its own slot counts, so repeats send nothing.
            if (msg::NewPlayerInfo::parse(split.rest).slot == m_slot && !m_loggedIn) {
                m_loggedIn = true;
                // Who is a computer, and how strong, shows in the chat when it sits down.
                const std::string line = "sits down (computer player, "
                    + std::string(ComputerPlayer::nameOf(m_player.strength())) + ")|"
                    + colortext::colorToText(colortext::navy);
                m_client.send(msg::ActionRequest{m_slot, line}.text());
                emit changed();
            }
        } else if (split.name == msg::StartGame::name) {
            // A game seen from its start is checked, with the running account beginning at 0.
            m_total = 0;
            m_checking = true;
        } else if (split.name == msg::LoadStats::name) {
            m_checking = false; // came in halfway: no account of the rounds before
        } else if (split.name == msg::PostScores::name) {
            checkTotal(msg::PostScores::parse(split.rest));
        } else if (split.name == msg::NextPlayer::name) {
            m_roundChecked = false;
            // Any NextPlayer puts a seated slot into a round, while a spy slot never plays; a
            // pending timer and reply wait are both cleared.
            m_inRound = m_slot >= 1 && m_slot <= seats;
            m_awaitingReply = false;
            m_think.stop();
        } else if (split.name == msg::SetNextTile::name) {
            m_awaitingReply = false;
            // The think time is the player's draw scaled by pace: 2000 ms at pace 50 gives 1000
            // ms.
            if (m_inRound)
                m_think.start(m_player.thinkMs(m_random) * m_pacePercent / 100);
        } else if (split.name == msg::Error::name) {
            // Our view of the board is off: wait for the next round rather than click blindly.
            m_awaitingReply = false;
            ++m_refused;
        } else if (split.name == msg::TurnOver::name) {
            // Only its own turn ending stops play here, with a 4-in-100 chance of a phrase.
            if (msg::TurnOver::parse(split.rest).slot == m_slot) {
                m_inRound = false;
                m_think.stop();
                sayNowAndThen(4);
            }
        } else if (split.name == msg::Winner::name) {
            // A winner ends play for this seat whoever won, and a phrase comes 25 times in 100.
            m_inRound = false;
            m_think.stop();
            sayNowAndThen(25);
        }
    } catch (const ConversionError &error) {
        std::fprintf(stderr, "computer player %s: unreadable message from the host (%s)\n",
                     qPrintable(m_name), error.what());
    }
}

void ComputerOpponent::click()
{
    // The timer can fire after the round has ended or while a reply is pending, and such clicks
    // are dropped.
    if (!m_inRound || m_awaitingReply || !m_loggedIn)
        return;
    const auto cell = m_player.choose(m_view, m_random);
    if (!cell)
        return;
    // Set before sending, so nothing clicks again until SetNextTile or Error clears it.
    m_awaitingReply = true;
    m_client.send(msg::SelectTile{m_slot, cell->first, cell->second}.text());
}

void ComputerOpponent::checkTotal(const msg::PostScores &scores)
{
    // When every board was cleared the table comes in six growing parts: ours is in the first that holds it.
    if (m_roundChecked)
        return;
    // Only its own row counts, once per round, since m_roundChecked resets at NextPlayer.
    for (const msg::SeatScore &seat : scores.seats) {
        if (seat.slot != m_slot)
            continue;
        m_roundChecked = true;
        // The expected total is the last banked total plus the view's round and trail scores: 100
        // plus 30 plus 5 expects 135. The host's figure is adopted either way, so a single
        // mismatch does not carry into later rounds.
        if (m_checking && seat.totalscore != m_total + m_view.roundscore + m_view.trailscore)
            ++m_mismatches;
        m_total = seat.totalscore;
        return;
    }
}

void ComputerOpponent::sayNowAndThen(int chanceInHundred)
{
    // Speaks only when logged in and when m_random(100) falls below the chance.
    if (!m_loggedIn || m_random(100) >= chanceInHundred)
        return;
    const std::string phrase = Phrases[std::size_t(m_random(int(Phrases.size())))];
    m_client.send(msg::PhraseRequest::saying(m_slot, phrase + "|" + colortext::colorToText(colortext::navy)).text());
}
