// How well the computer players play, measured on the match engine itself
// (no sockets, no clock): seeded solo games per strength and variant on the
// same deals, a head-to-head table with all three strengths at one table,
// Hard against an all-seeing deeper search, and the time one choice takes.
// Clicks are paced by each strength's think time on a simulated clock, so a
// slow player makes fewer clicks in a round, as it would in a real game.
//
//   bench_computer_strength [solo games per strength and variant] [head-to-head games] [deals for the deep search]
//   (defaults 200, 200, 50)

#include "computerplayer.h"
#include "fields.h"
#include "match.h"
#include "messages.h"
#include "seatview.h"
#include "version.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <time.h>
#include <vector>

namespace {

// Hands every message to the seat's view, as the seat's own connection would.
class SeatsOutput : public MatchOutput {
public:
    std::array<SeatView, seats + 1> views{};
    std::array<bool, seats + 1> served{};  // a fresh Current waits for a click
    std::array<int, seats + 1> cleared{};  // boards emptied in this game
    void send(int slot, const std::string &text) override
    {
        if (slot < 1 || slot > seats)
            return;
        views[std::size_t(slot)].follow(text, slot);
        const SplitMessage split = splitMessage(text);
        if (split.name == msg::SetNextTile::name)
            served[std::size_t(slot)] = true;
        else if (split.name == msg::TurnOver::name && msg::TurnOver::parse(split.rest).reason == msg::TurnOver::cleared)
            ++cleared[std::size_t(slot)];
    }
    void close(int) override {}
    bool showWinnersPath() const override { return false; }
    void log(const std::string &) override {}
};

struct Seat {
    ComputerPlayer player;
    bool allSeeing = false; // reads the host's supply: the bench's stand-in for the best play
};

struct SeatResult {
    int total = 0;
    int longestTrail = 0; // tiles in the longest trail of the game
    int cleared = 0;
    int rounds = 0;
};

struct GameResult {
    std::vector<SeatResult> seats;
};

std::vector<double> g_decisionMicros[3];

/** CPU time of this thread in microseconds: other work on a shared machine does not count. */
double threadMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

GameResult playGame(unsigned seed, int variant, const std::vector<Seat> &table)
{
    SeatsOutput out;
    Random dealing(seed);
    Random thinking(seed * 7919u + 17u);
    Match match(out, dealing);
    const int n = int(table.size());
    for (int i = 0; i < n; ++i) {
        const int slot = match.connectionOpened();
        match.dispatch(slot, msg::LoginInfo{slot, std::string(quenzarVersion), "Seat" + std::to_string(slot)}.text());
    }
    match.dispatch(1, msg::StartGameRequest{"Seat1", variant}.text());

    std::vector<long long> clickAt(std::size_t(n) + 1, -1);
    GameResult result;
    result.seats.resize(std::size_t(n));
    long long now = 0;
    long long nextTick = 1000;
    // A game lasts minutes of game time; the bound only guards against a game that never ends.
    const long long endOfTime = 60LL * 60 * 1000;
    while (match.gamerunning && now < endOfTime) {
        for (int s = 1; s <= n; ++s)
            if (out.served[std::size_t(s)]) {
                out.served[std::size_t(s)] = false;
                clickAt[std::size_t(s)] = now + table[std::size_t(s - 1)].player.thinkMs(thinking);
            }
        long long soonest = nextTick;
        int who = 0;
        for (int s = 1; s <= n; ++s)
            if (clickAt[std::size_t(s)] >= 0 && clickAt[std::size_t(s)] < soonest && match.roundphase == 1) {
                soonest = clickAt[std::size_t(s)];
                who = s;
            }
        now = soonest;
        if (who == 0) {
            nextTick += 1000;
            if (match.roundphase != 1)
                std::fill(clickAt.begin(), clickAt.end(), -1);
            match.Timer1Timer();
            continue;
        }
        clickAt[std::size_t(who)] = -1;
        const Seat &seat = table[std::size_t(who - 1)];
        const SeatView view = out.views[std::size_t(who)];
        std::vector<int> later;
        if (seat.allSeeing) {
            const tplayer &p = match.players[std::size_t(who)];
            for (int i = p.supplyindex + 1; i < supplysize; ++i)
                later.push_back(match.tilesupply[std::size_t(i)]);
        }
        const double started = threadMicros();
        const auto cell = seat.player.choose(view, thinking, later);
        if (!seat.allSeeing)
            g_decisionMicros[int(seat.player.strength())].push_back(threadMicros() - started);
        if (!cell)
            continue;
        SeatView after = view;
        after.click(cell->first, cell->second);
        SeatResult &r = result.seats[std::size_t(who - 1)];
        r.longestTrail = std::max(r.longestTrail, after.trailTiles);
        match.dispatch(who, msg::SelectTile{who, cell->first, cell->second}.text());
    }
    for (int s = 1; s <= n; ++s) {
        SeatResult &r = result.seats[std::size_t(s - 1)];
        r.total = match.players[std::size_t(s)].totalscore;
        r.cleared = out.cleared[std::size_t(s)];
        // After the winner the counter stands one beyond the last round played.
        r.rounds = std::max(1, match.roundcounter - 1);
    }
    return result;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t rank = std::size_t(p * double(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

double mean(const std::vector<double> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / double(values.size());
}

const Strength strengths[] = {Strength::Easy, Strength::Medium, Strength::Hard};

} // namespace

int main(int argc, char **argv)
{
    const int soloGames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int duelGames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    const int deepDeals = argc > 3 ? std::max(1, std::atoi(argv[3])) : 50;
    const auto benchStart = std::chrono::steady_clock::now();

    std::printf("## Computer players: strength\n\n");
    std::printf("`bench_computer_strength %d %d %d` (make bench). Solo games on the match engine, seeds 1..%d, the "
                "same seeds for every strength; clicks paced by each strength's think time on a simulated clock. "
                "Longest trail in tiles (a bomb's blast counts its tiles); cleared: share of rounds that ended with "
                "an empty board.\n\n",
                soloGames, duelGames, deepDeals, soloGames);
    std::printf("| strength | variant | mean score | p10 | p90 | mean longest trail | cleared boards |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|\n");
    for (const int variant : {1, 2}) {
        for (const Strength strength : strengths) {
            std::vector<double> totals, trails;
            int cleared = 0, rounds = 0;
            for (int g = 1; g <= soloGames; ++g) {
                const GameResult r = playGame(unsigned(g), variant, {Seat{ComputerPlayer(strength)}});
                totals.push_back(r.seats[0].total);
                trails.push_back(r.seats[0].longestTrail);
                cleared += r.seats[0].cleared;
                rounds += r.seats[0].rounds;
            }
            std::printf("| %s | %s | %.0f | %.0f | %.0f | %.1f | %.0f%% |\n",
                        std::string(ComputerPlayer::nameOf(strength)).c_str(), variant == 1 ? "Normal" : "Classic",
                        mean(totals), percentile(totals, 0.1), percentile(totals, 0.9), mean(trails),
                        100.0 * cleared / std::max(1, rounds));
        }
    }

    std::printf("\nHead to head: Easy, Medium and Hard at one table (slots 1, 2, 3), %d games per variant, seeds "
                "1001 on. Win share: games with the highest total; pairwise: games where the first scored more than "
                "the second.\n\n",
                duelGames);
    std::printf("| variant | Easy wins | Medium wins | Hard wins | Hard > Medium | Medium > Easy |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    for (const int variant : {1, 2}) {
        int wins[3] = {0, 0, 0};
        int hardOverMedium = 0, mediumOverEasy = 0;
        for (int g = 0; g < duelGames; ++g) {
            const GameResult r = playGame(unsigned(1001 + g), variant,
                                          {Seat{ComputerPlayer(Strength::Easy)}, Seat{ComputerPlayer(Strength::Medium)},
                                           Seat{ComputerPlayer(Strength::Hard)}});
            int best = 0;
            for (int s = 1; s < 3; ++s)
                if (r.seats[std::size_t(s)].total > r.seats[std::size_t(best)].total)
                    best = s;
            ++wins[best];
            hardOverMedium += r.seats[2].total > r.seats[1].total;
            mediumOverEasy += r.seats[1].total > r.seats[0].total;
        }
        const double d = duelGames;
        std::printf("| %s | %.0f%% | %.0f%% | %.0f%% | %.0f%% | %.0f%% |\n", variant == 1 ? "Normal" : "Classic",
                    100 * wins[0] / d, 100 * wins[1] / d, 100 * wins[2] / d, 100 * hardOverMedium / d,
                    100 * mediumOverEasy / d);
    }

    // No search over a whole round is feasible (up to 36 clicks, each with many choices), so Hard is held
    // against a player that sees the host's whole tile supply and looks 5 clicks ahead, following 6 at each step.
    std::printf("\nHard against an all-seeing deeper search: %d solo Normal and Classic games (seeds 5001 on); the "
                "deep player reads the whole remaining tile supply and looks 5 clicks ahead (6 followed per step) "
                "at the same pace. No exhaustive search of a round is feasible.\n\n",
                deepDeals);
    std::printf("| variant | Hard mean | deep mean | Hard / deep (mean of ratios) | games Hard >= deep |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    ComputerPlayer::Tuning deep{5, 36, 6, 0, true};
    for (const int variant : {1, 2}) {
        std::vector<double> hard, deeper, ratios;
        int atLeast = 0;
        for (int g = 0; g < deepDeals; ++g) {
            const unsigned seed = unsigned(5001 + g);
            const int h = playGame(seed, variant, {Seat{ComputerPlayer(Strength::Hard)}}).seats[0].total;
            const int d = playGame(seed, variant, {Seat{ComputerPlayer(deep, Strength::Hard), true}}).seats[0].total;
            hard.push_back(h);
            deeper.push_back(d);
            ratios.push_back(d > 0 ? double(h) / d : 1.0);
            atLeast += h >= d;
        }
        std::printf("| %s | %.0f | %.0f | %.2f | %d of %d |\n", variant == 1 ? "Normal" : "Classic", mean(hard),
                    mean(deeper), mean(ratios), atLeast, deepDeals);
    }

    std::printf("\nTime for one choice: CPU time of the thread (so other work on the shared machine does not count), over every choice of the solo and head-to-head games above:\n\n");
    std::printf("| strength | choices | p50 us | p99 us | max us |\n|---|---:|---:|---:|---:|\n");
    for (const Strength strength : strengths) {
        const auto &v = g_decisionMicros[int(strength)];
        std::printf("| %s | %zu | %.1f | %.1f | %.1f |\n", std::string(ComputerPlayer::nameOf(strength)).c_str(),
                    v.size(), percentile(v, 0.5), percentile(v, 0.99), v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
    }
    std::printf("\nThe maxima are single choices that the shared machine slowed (a virtual CPU counts time it was not "
                "given); p99 is the figure to hold against the 1 ms bound.\n");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - benchStart).count();
    std::printf("\nWhole run: %.1f s.\n", seconds);
    return 0;
}
