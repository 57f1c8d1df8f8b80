// Moves resolved per second by the match engine over whole solo games: a
// player who always clicks a random legal tile, rounds played until the board
// is empty, pauses ticked through, until the winner is named.
//
//   bench_engine [games per variant]   (default 10000)

#include "match.h"
#include "messages.h"
#include "rules.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// Takes every message as the transport would, without sending it anywhere.
class CountingOutput : public MatchOutput {
public:
    long long bytes = 0;
    void send(int, const std::string &text) override { bytes += static_cast<long long>(text.size()); }
    void close(int) override {}
    bool showWinnersPath() const override { return true; }
    void log(const std::string &) override {}
};

struct Result {
    long long moves = 0;
    double seconds = 0;
};

Result play(int variant, int games)
{
    CountingOutput out;
    Random random(12345);
    std::mt19937 player(678);
    Match match(out, random);
    const int slot = match.connectionOpened();
    match.dispatch(slot, msg::LoginInfo{slot, std::string(quenzarVersion), "Bench"}.text());

    Result result;
    std::vector<std::pair<int, int>> legal;
    const auto start = std::chrono::steady_clock::now();
    for (int g = 0; g < games; ++g) {
        match.dispatch(slot, msg::StartGameRequest{"Bench", variant}.text());
        while (match.gamerunning) {
            const tplayer &p = match.players[slot];
            if (match.roundphase != 1 || p.finished == 1) {
                match.Timer1Timer();
                continue;
            }
            legal.clear();
            for (int x = 0; x < boardsize; ++x)
                for (int y = 0; y < boardsize; ++y) {
                    if (rules::canClick(p.tiles[x][y], p.current, variant == 2))
                        legal.emplace_back(x, y);
                }
            if (legal.empty()) { // cannot happen while tiles remain; let the clock end the round
                match.Timer1Timer();
                continue;
            }
            const auto [x, y] = legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(player)];
            match.dispatch(slot, msg::SelectTile{slot, x, y}.text());
            ++result.moves;
        }
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    const int games = argc > 1 ? std::atoi(argv[1]) : 10000;
    std::string command;
    for (int i = 0; i < argc; ++i)
        command += (i ? " " : "") + std::string(argv[i]);

    std::printf("command: %s\n\n", command.c_str());
    std::printf("| variant | games | moves | seconds | moves/s |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    for (int variant : {1, 2}) {
        const Result r = play(variant, games);
        std::printf("| %s | %d | %lld | %.3f | %.0f |\n", variant == 1 ? "Normal" : "Classic", games, r.moves,
                    r.seconds, r.seconds > 0 ? double(r.moves) / r.seconds : 0.0);
    }
    return 0;
}
