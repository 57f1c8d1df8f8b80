#include "computeropponent.h"

#include "colortext.h"
#include "commands.h"
#include "fields.h"
#include "match.h"
#include "message.h"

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
        if (m_client.state() == QAbstractSocket::UnconnectedState) {
            m_think.stop();
            m_inRound = false;
            const bool was = m_loggedIn;
            m_loggedIn = false;
            if (was || m_slot != 0)
                emit changed();
        }
    });
    m_think.setSingleShot(true);
    connect(&m_think, &QTimer::timeout, this, &ComputerOpponent::click);
}

void ComputerOpponent::join(quint16 port)
{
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
    FieldCutter cut(split.rest);
    try {
        m_view.follow(message, m_slot);
        if (split.name == cmd::sendlogininfo) {
            m_slot = cut.number();
            m_client.send(Message(cmd::logininfo).add(m_slot).add(Match::ownversion).add(m_name.toStdString()));
        } else if (split.name == cmd::newplayerinfo) {
            if (cut.number() == m_slot && !m_loggedIn) {
                m_loggedIn = true;
                // Who is a computer, and how strong, shows in the chat when it sits down.
                const std::string line = "sits down (computer player, "
                    + std::string(ComputerPlayer::nameOf(m_player.strength())) + ")|"
                    + colortext::colorToText(colortext::navy);
                m_client.send(Message(cmd::action).add(m_slot).add(line));
                emit changed();
            }
        } else if (split.name == cmd::startgame) {
            m_total = 0;
            m_checking = true;
        } else if (split.name == cmd::loadstats) {
            m_checking = false; // came in halfway: no account of the rounds before
        } else if (split.name == cmd::postscores) {
            checkTotal(split.rest);
        } else if (split.name == cmd::nextplayer) {
            m_roundChecked = false;
            m_inRound = m_slot >= 1 && m_slot <= seats;
            m_awaitingReply = false;
            m_think.stop();
        } else if (split.name == cmd::setnexttile) {
            m_awaitingReply = false;
            if (m_inRound)
                m_think.start(m_player.thinkMs(m_random) * m_pacePercent / 100);
        } else if (split.name == cmd::error) {
            // Our view of the board is off: wait for the next round rather than click blindly.
            m_awaitingReply = false;
            ++m_refused;
        } else if (split.name == cmd::turnover) {
            if (cut.number() == m_slot) {
                m_inRound = false;
                m_think.stop();
                sayNowAndThen(4);
            }
        } else if (split.name == cmd::winner) {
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
    if (!m_inRound || m_awaitingReply || !m_loggedIn)
        return;
    const auto cell = m_player.choose(m_view, m_random);
    if (!cell)
        return;
    m_awaitingReply = true;
    m_client.send(Message(cmd::selecttile).add(m_slot).add(cell->first).add(cell->second));
}

void ComputerOpponent::checkTotal(std::string_view scores)
{
    // When every board was cleared the table comes in six growing parts: ours is in the first that holds it.
    FieldCutter cut(scores);
    while (!cut.atEnd() && !m_roundChecked) {
        const int slot = cut.number();
        const int total = cut.number();
        cut.number(); // the round's points
        if (slot != m_slot)
            continue;
        m_roundChecked = true;
        if (m_checking && total != m_total + m_view.roundscore + m_view.trailscore)
            ++m_mismatches;
        m_total = total;
    }
}

void ComputerOpponent::sayNowAndThen(int chanceInHundred)
{
    if (!m_loggedIn || m_random(100) >= chanceInHundred)
        return;
    const std::string phrase = Phrases[std::size_t(m_random(int(Phrases.size())))];
    m_client.send(Message(cmd::phrase).add(m_slot).add(" says: " + phrase + "|" + colortext::colorToText(colortext::navy)));
}
