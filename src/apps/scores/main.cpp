// quenzar-scores: the game's web server, headless. Serves the Normal and
// Classic high-score lists, takes score postings, hands out the lobby installer
// and keeps the directory of public games.

#include "scorepaths.h"
#include "scoreserver.h"
#include "scorestore.h"
#include "version.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

// Printed as it stands by --help; it should name what parseOptions accepts.
constexpr const char *Usage =
    "Usage: quenzar-scores [OPTIONS]\n"
    "The game's web server: high-score lists, score posting, the lobby installer\n"
    "and the directory of public games.\n"
    "\n"
    "  --port N          TCP port to listen on (default 80; 0 picks a free port)\n"
    "  --bind ADDRESS    address to listen on (default 0.0.0.0)\n"
    "  --db FILE         SQLite file holding the scores (default quenzar-scores.sqlite)\n"
    "  --db postgresql://USER@HOST:PORT/DATABASE\n"
    "                    a PostgreSQL database instead, which several servers may share\n"
    "  --installer FILE  file served as /lobby/korvsetup.exe (default: none)\n"
    "  --installer-signature FILE  its detached signature, served as\n"
    "                    /lobby/korvsetup.exe.sig (default: none; the game runs\n"
    "                    no installer without one)\n"
    "  --posts-per-minute N  scores one address may post a minute (default 10; 0: no limit)\n"
    "  --posts-per-day N     scores one address may post a day (default 30; 0: no limit)\n"
    "  --lowest-normal N     lowest Normal game score the list takes (default 50000)\n"
    "  --lowest-classic N    lowest Classic game score the list takes (default 20000)\n"
    "  --request-seconds N   seconds a client has for a request head, and the longest\n"
    "                        a connection may idle (default 10)\n"
    "  --connections-per-address N  connections one address may hold (default 16; 0: no cap)\n"
    "  --cap-loopback        hold loopback clients to that cap too (by default they are not)\n"
    "  --games-per-address N games one address may list at once (default 3; 0: no cap)\n"
    "  --listed-games N      games listed at once from everywhere (default 10000)\n"
    "  --help            show this text and exit\n"
    "  --version         show the version and exit\n"
    "\n"
    "The first line on standard output is \"listening on ADDRESS:PORT\".\n"
    "SIGINT or SIGTERM stops the server.\n";

// The values used when an option is absent; rules carries the connection, directory, rate and
// score limits to the server.
struct Options
{
    int port = 80;
    std::string bind = "0.0.0.0";
    std::string db = "quenzar-scores.sqlite";
    std::string installer;
    std::string installerSignature;
    ScoreServerRules rules;
};

// Exits with status 2 for a usage error, apart from the 1 that main returns when running fails.
[[noreturn]] void badUsage(const std::string &message)
{
    std::fprintf(stderr, "quenzar-scores: %s\nTry 'quenzar-scores --help'.\n", message.c_str());
    std::exit(2);
}

// A whole number from 0 to `highest`, written in plain digits.
std::optional<int> parseCount(const std::string &text, int highest)
{
    // At most ten digits keep the value within a long long while it is built; an eleven-digit text
    // is refused before any digit is read.
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // The range is checked only after all digits, so leading zeros are accepted: "0003600" is
    // 3600.
    if (value > highest)
        return std::nullopt;
    return int(value);
}

std::optional<int> parsePort(const std::string &text)
{
    // At most five digits fit an int, and the range check then refuses 65536 to 99999. Port 0
    // passes; the usage text says it picks a free port.
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 65535)
        return std::nullopt;
    return value;
}

Options parseOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> value;
        // "--name=value" is split into the name and an inline value. An '=' in an argument not
        // starting with "--" is left alone, and an inline value never takes the next argument as
        // well.
        if (const auto equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
        }
        // Returns the inline value if there was one. Otherwise it takes the next argument and
        // advances i so the loop skips it. With nothing left, it exits with a usage error.
        const auto take = [&]() -> std::string {
            if (value)
                return *value;
            if (i + 1 >= argc)
                badUsage("option " + arg + " needs a value");
            return argv[++i];
        };
        // Flags that take no value refuse '=': "--help=x" matches no branch and is reported as an
        // unknown option, spelled as typed.
        if (arg == "--help" && !value) {
            std::fputs(Usage, stdout);
            std::exit(0);
        } else if (arg == "--version" && !value) {
            std::printf("quenzar-scores %s\n", QUENZAR_VERSION);
            std::exit(0);
        } else if (arg == "--port") {
            const std::string text = take();
            const std::optional<int> port = parsePort(text);
            if (!port)
                badUsage("--port takes a number from 0 to 65535, not '" + text + "'");
            options.port = *port;
        } else if (arg == "--bind") {
            options.bind = take();
        } else if (arg == "--db") {
            options.db = take();
        } else if (arg == "--installer") {
            options.installer = take();
        } else if (arg == "--installer-signature") {
            options.installerSignature = take();
        } else if (arg == "--cap-loopback" && !value) {
            options.rules.connections.capLoopback = true;
        } else if (arg == "--directory-clock") {
            // Not in the help: the tests' way to move the directory's clock.
            options.rules.directoryClockFile = take();
        } else if (arg == "--games-per-address" || arg == "--listed-games") {
            const std::string text = take();
            const bool total = arg == "--listed-games";
            const std::optional<int> count = parseCount(text, 1000000);
            // The total must be at least 1, while "--games-per-address" may be 0, meaning no cap.
            if (!count || (total && *count == 0))
                badUsage(arg + " takes a number from " + (total ? "1" : "0") + " to 1000000, not '" + text + "'");
            (total ? options.rules.directory.listedGames : options.rules.directory.gamesPerAddress) = *count;
        } else if (arg == "--request-seconds" || arg == "--connections-per-address") {
            const std::string text = take();
            const bool seconds = arg == "--request-seconds";
            const std::optional<int> count = parseCount(text, seconds ? 3600 : 1000000);
            // Request seconds must be 1 to 3600. Connections per address may be 0, meaning no cap.
            if (!count || (seconds && *count == 0))
                badUsage(arg + " takes a number from " + (seconds ? "1 to 3600" : "0 to 1000000") + ", not '" + text
                         + "'");
            (seconds ? options.rules.connections.requestSeconds : options.rules.connections.perAddress) = *count;
        } else if (arg == "--posts-per-minute" || arg == "--posts-per-day" || arg == "--lowest-normal"
                   || arg == "--lowest-classic") {
            const std::string text = take();
            // The two lowest-score options are bounded by their variant's highest score, the rate
            // limits by a billion.
            const int highest = arg == "--lowest-normal"    ? ScoreLimits::HighestNormal
                                : arg == "--lowest-classic" ? ScoreLimits::HighestClassic
                                                            : 1000000000;
            const std::optional<int> count = parseCount(text, highest);
            if (!count)
                badUsage(arg + " takes a number from 0 to " + std::to_string(highest) + ", not '" + text + "'");
            // target refers to the field this option sets, so one assignment serves all four
            // options.
            int &target = arg == "--posts-per-minute" ? options.rules.rate.perMinute
                          : arg == "--posts-per-day"  ? options.rules.rate.perDay
                          : arg == "--lowest-normal"  ? options.rules.limits.lowestNormal
                                                      : options.rules.limits.lowestClassic;
            target = *count;
        } else {
            badUsage("unknown option '" + std::string(argv[i]) + "'");
        }
    }
    // Checked after the loop because "--bind=" or an empty next argument yields an empty value.
    if (options.bind.empty())
        badUsage("--bind needs an address");
    if (options.db.empty())
        badUsage("--db needs a file name");
    return options;
}

} // namespace

int main(int argc, char **argv)
{
    // Options come first, so --help, --version and usage errors exit before any signal or thread
    // setup.
    const Options options = parseOptions(argc, argv);

    // Blocked before any thread exists, so every server thread inherits the mask
    // and only the waiter below ever sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that goes away mid-reply must not end the server.
    signal(SIGPIPE, SIG_IGN);

    // Failing to open the store, build the server or bind is reported as one line, and main
    // returns 1.
    try {
        const std::unique_ptr<ScoreStore> store = ScoreStore::open(options.db);
        ScoreServer server(*store, options.installer, options.rules, options.installerSignature);
        const int port = server.bind(options.bind, options.port);
        // Prints the port bind returned, which is the chosen free port when 0 was asked for.
        std::printf("listening on %s:%d\n", options.bind.c_str(), port);
        std::fflush(stdout);

        // The waiter blocks in sigwait until SIGINT or SIGTERM arrives, then calls stop, which
        // makes run return.
        std::thread waiter([&server, &stopSignals] {
            int signalNumber = 0;
            sigwait(&stopSignals, &signalNumber);
            server.stop();
        });
        // run blocks this thread until the server stops; false means it stopped with an error.
        const bool ran = server.run();
        // Wakes the waiter when the server ended on its own.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        if (!ran) {
            std::fprintf(stderr, "quenzar-scores: the server stopped with an error\n");
            return 1;
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "quenzar-scores: %s\n", error.what());
        return 1;
    }
    return 0;
}
