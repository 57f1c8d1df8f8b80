// The host's whole message handling, fed connections, closes, clock ticks and messages from every slot: the table stays sound and each seat's scores add up to what the host told it.
#include "fields.h"
#include "match.h"
#include "messages.h"
#include "rules.h"
#include "scorekeeper.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

namespace {

[[noreturn]] void violated(const char *what, int slot)
{
    std::fprintf(stderr, "match invariant broken: %s (slot %d)\n", what, slot);
    std::abort();
}

// Every send as it left, and the closes the match asked for, which the
// transport reports back later as ended connections.
class RecordingOutput : public MatchOutput {
public:
    struct Sent {
        int slot;
        std::string text;
    };
    std::vector<Sent> sent;
    std::deque<int> closes;

    void send(int slot, const std::string &text) override { sent.push_back({slot, text}); }
    void close(int slot) override { closes.push_back(slot); }
    bool showWinnersPath() const override { return winnersPath; }
    void log(const std::string &) override {}

    bool winnersPath = true;
};

// What one seat was told about its scores, added up as a player would.
// Sums are only known from the start of a game the seat saw begin to the
// moment its connection ends.
struct Told {
    bool known = false;
    ScoreKeeper keeper;
    bool banked = false; // this round's score went into the total
};

class Referee {
public:
    explicit Referee(const Match &match) : m_match(match) {}

    std::array<Told, seats + 1> told{};
    /** The cell about to be clicked holds a bomb: set before a click is dispatched. */
    int bombSlot = 0, bombX = -1, bombY = -1;

    /** Reads what went out since the last call. */
    void read(const std::vector<RecordingOutput::Sent> &sent, std::size_t from)
    {
        for (std::size_t i = from; i < sent.size(); ++i)
            read(sent[i].slot, sent[i].text);
    }

    /** The slot's connection ended: from now on its scores change unseen. */
    void closed(int slot)
    {
        if (slot >= 1 && slot <= seats)
            told[slot] = Told{};
    }

    /** Every connected seat's scores equal the sums of what it was told; the boards hold only known codes. */
    void check() const
    {
        for (int s = 1; s < int(m_match.players.size()); ++s) {
            const tplayer &p = m_match.players[s];
            if (p.movecount < 0 || p.movecount > maxmoves)
                violated("movecount outside 0..36", s);
            for (int x = 0; x < boardsize; ++x)
                for (int y = 0; y < boardsize; ++y) {
                    if (p.tiles[x][y] < tilecode::blasted || p.tiles[x][y] > tilecode::multi)
                        violated("tile code outside 0..6", s);
                    if (p.bonus[x][y] < bonuscode::none || p.bonus[x][y] > bonuscode::thrice)
                        violated("bonus code outside 0..4", s);
                }
        }
        for (int s = 1; s <= seats; ++s) {
            const tplayer &p = m_match.players[s];
            if (p.connected != 1 || !told[s].known)
                continue;
            if (p.totalscore != told[s].keeper.total())
                violated("total score differs from what the seat was told", s);
            if (p.roundscore != told[s].keeper.banked())
                violated("round score differs from what the seat was told", s);
        }
    }

private:
    void read(int to, const std::string &text)
    {
        if (text.find('\xFF') != std::string::npos)
            violated("a terminator inside a message", to);
        const SplitMessage split = splitMessage(text);
        if (split.name.empty())
            violated("a message without a name", to);
        if (to < 1 || to > fullslot || (to == fullslot && split.name != msg::Full::name))
            violated("a message to no slot", to);
        if (to != fullslot && m_match.players[to].connected != 1)
            violated("a message to a slot without a connection", to);
        // The host follows a click on a bomb at once with "bombed" when the
        // blast hit anything; whatever else comes first means it hit nothing.
        if (to <= seats && split.name != msg::Bombed::name && split.name != msg::RemoveTile::name)
            told[to].keeper.settleSilentBomb();

        const bool classic = m_match.variant == 2;
        if (split.name == msg::StartGame::name) {
            if (to <= seats) {
                told[to] = Told{};
                told[to].known = true;
            }
        } else if (split.name == msg::NextPlayer::name) {
            const int s = msg::NextPlayer::parse(split.rest).slot;
            if (s != to)
                violated("a round announced with another seat", to);
            told[s].keeper.startRound();
            told[s].banked = false;
        } else if (split.name == msg::RemoveTile::name) {
            const msg::RemoveTile move = msg::RemoveTile::parse(split.rest);
            const int s = move.slot;
            if (s != to)
                violated("a move reported to another slot", to);
            Told &t = told[s];
            if (!t.known)
                return;
            const bool onBomb = s == bombSlot && move.x == bombX && move.y == bombY;
            t.keeper.removed(move.link, move.trailscore, move.tilescore, onBomb, classic);
            if (move.totalscore != t.keeper.total())
                violated("a move reported another total", s);
        } else if (split.name == msg::Bombed::name) {
            const msg::Bombed blast = msg::Bombed::parse(split.rest);
            const int s = blast.slot;
            if (s != to)
                violated("a bomb reported to another slot", to);
            Told &t = told[s];
            if (!t.known)
                return;
            t.keeper.bombed(blast.trailscore, blast.tilescore);
            if (blast.totalscore != t.keeper.total())
                violated("a bomb reported another total", s);
        } else if (split.name == msg::TurnOver::name) {
            const msg::TurnOver over = msg::TurnOver::parse(split.rest);
            const int s = over.slot;
            if (s != to)
                violated("a turn ended for another slot", to);
            Told &t = told[s];
            if (!t.known)
                return;
            if (over.reason == msg::TurnOver::cleared) {
                t.keeper.cleared();
                if (over.totalscore != t.keeper.total())
                    violated("a cleared board reported another total", s);
            } else if (over.reason == msg::TurnOver::timedOut) {
                bank(s, over.totalscore, over.value);
            } else {
                violated("a turn ended for no known reason", s);
            }
        } else if (split.name == msg::PostScores::name) {
            for (const msg::SeatScore &seat : msg::PostScores::parse(split.rest).seats) {
                if (seat.slot < 1 || seat.slot > seats)
                    violated("scores of no seat", seat.slot);
                bank(seat.slot, seat.totalscore, seat.roundscore);
            }
        }
    }

    // The round's score went into the total: once per round end, and every
    // later report of it must say the same.
    void bank(int s, int total, int round)
    {
        Told &t = told[s];
        if (!t.known)
            return;
        if (t.banked) {
            if (total != t.keeper.total())
                violated("a round end reported two totals", s);
            return;
        }
        std::string why;
        if (!t.keeper.bank(total, round, why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            violated("the round's scores are not the sum of what the seat was told", s);
        }
        t.banked = true;
    }

    const Match &m_match;
};

// A click a good player would make: one of the cells that match the seat's Current.
std::string goodClick(const Match &match, int slot, int choice)
{
    int x = 0;
    int y = 0;
    if (slot >= 1 && slot <= seats) {
        const tplayer &p = match.players[slot];
        std::vector<std::pair<int, int>> playable;
        for (int cx = 0; cx < boardsize; ++cx)
            for (int cy = 0; cy < boardsize; ++cy) {
                const int t = p.tiles[cx][cy];
                if (rules::canClick(t, p.current, match.variant == 2))
                    playable.emplace_back(cx, cy);
            }
        if (!playable.empty())
            std::tie(x, y) = playable[std::size_t(choice) % playable.size()];
    }
    return msg::SelectTile{slot, x, y}.text();
}

// The input, read as a script of what happens at the host, one step per record.
class Script {
public:
    Script(const std::uint8_t *data, std::size_t size) : m_at(data), m_end(data + size) {}

    bool atEnd() const { return m_at == m_end; }
    int byte() { return m_at == m_end ? 0 : *m_at++; }
    /** A slot: a digit reads as itself, any other byte as 0..10. */
    int slot()
    {
        const int b = byte();
        return b >= '0' && b <= '9' ? b - '0' : b % (fullslot + 1);
    }
    /** The text up to the next terminator, which is consumed. */
    std::string message()
    {
        const std::uint8_t *stop = std::find(m_at, m_end, std::uint8_t(0xFF));
        std::string text(reinterpret_cast<const char *>(m_at), std::size_t(stop - m_at));
        m_at = stop == m_end ? stop : stop + 1;
        return text;
    }

private:
    const std::uint8_t *m_at;
    const std::uint8_t *m_end;
};
} // namespace

// The script: one byte of options (bit 0: the host shows the winner's path),
// four bytes of the dealer's seed, then records:
//   'o'                  a connection opens
//   'c' slot             the connection in slot ends
//   't' n                n ticks of the round clock (while it runs)
//   'p' slot choice      slot clicks a cell that matches its Current
//   any other, slot, text up to 0xFF: slot sends the text
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return 0;
    RecordingOutput out;
    out.winnersPath = (data[0] & 1) != 0;
    std::uint32_t seed = 0;
    std::memcpy(&seed, data + 1, sizeof seed);
    Random random(seed);
    Match match(out, random);
    Referee referee(match);
    Script script(data + 5, size - 5);
    std::size_t seen = 0;

    const auto settle = [&] {
        referee.read(out.sent, seen);
        seen = out.sent.size();
        referee.check();
    };

    while (!script.atEnd() || !out.closes.empty()) {
        // Connections the match closed end first, as the transport reports them.
        if (!out.closes.empty()) {
            const int slot = out.closes.front();
            out.closes.pop_front();
            if (slot >= 1 && slot <= maxslot && match.players[slot].connected == 1) {
                referee.closed(slot);
                match.connectionClosed(slot);
                settle();
            }
            continue;
        }
        const int op = script.byte();
        if (op == 'o') {
            match.connectionOpened();
        } else if (op == 'c') {
            // The transport reports the end of a connection it holds, nothing else.
            const int slot = script.slot();
            if (slot >= 1 && slot <= maxslot && match.players[slot].connected == 1) {
                referee.closed(slot);
                match.connectionClosed(slot);
            }
        } else if (op == 't') {
            // The clock ticks only while the match wants it, as the transport's does.
            for (int n = script.byte(); n > 0 && match.clockRunning(); --n) {
                match.Timer1Timer();
                settle();
            }
        } else {
            const int slot = script.slot();
            std::string message = op == 'p' ? goodClick(match, slot, script.byte()) : script.message();
            // Nothing the framer hands over ever holds its terminator.
            std::erase(message, '\xFF');
            referee.bombSlot = 0;
            const SplitMessage split = splitMessage(message);
            if (split.name == msg::SelectTile::name && slot >= 1 && slot <= seats) {
                try {
                    const msg::SelectTile click = msg::SelectTile::parse(split.rest);
                    const int x = click.x;
                    const int y = click.y;
                    if (onboard(x, y) && match.players[slot].bonus[x][y] == bonuscode::bomb) {
                        referee.bombSlot = slot;
                        referee.bombX = x;
                        referee.bombY = y;
                    }
                } catch (const ConversionError &) {
                }
            }
            match.dispatch(slot, message);
        }
        settle();
    }
    return 0;
}
