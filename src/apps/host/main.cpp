// quenzar-host: the match host alone, without a window, for servers, bots,
// tests and benchmarks.

#include "commandline.h"
#include "computertable.h"
#include "gamelisting.h"
#include "match.h"
#include "portmapping.h"
#include "random.h"
#include "tserver.h"
#include "version.h"
#include "webserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Exit status for every command-line error: it is passed to parseCommandLine, portArgument and
// each usageError call.
constexpr int ExitUsage = 2;
// Exit status when the host cannot start, either because the stop signals cannot be watched or
// because listen throws.
constexpr int ExitCannotHost = 1;

// The two ends of the socketpair: the signal handler writes to [1] and the event loop's notifier
// reads [0]. Both stay -1 until watchStopSignals runs.
int signalPipe[2] = {-1, -1};

void onStopSignal(int signal)
{
    // write is async-signal-safe, so one byte is all the handler does; both watched signal numbers
    // fit in a byte, and its result is not checked.
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the event loop cleanly: the handler only writes the
// signal's number into a pipe, which the loop reads like any socket.
bool watchStopSignals(QCoreApplication &app)
{
    // SOCK_CLOEXEC keeps both ends from being inherited by programs this process starts.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    // The notifier is parented to the application, so it lives exactly as long as the event loop
    // it feeds.
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier, &app] {
        unsigned char byte = 0;
        if (::read(signalPipe[0], &byte, 1) == 1) {
            std::printf("quenzar-host stopping on %s\n", byte == SIGINT ? "SIGINT" : "SIGTERM");
            std::fflush(stdout);
        }
        // After the first signal the notifier is disabled, so a second SIGINT or SIGTERM during
        // shutdown cannot call quit again.
        notifier->setEnabled(false);
        app.quit();
    });
    // SA_RESTART restarts system calls that the signal interrupts instead of making them fail with
    // EINTR.
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // true only when both handlers are installed; if SIGTERM fails after SIGINT succeeded, main
    // still exits.
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0;
}

// Parses a decimal unsigned value and returns nothing for text that is not a number, overflows or
// is above highest. For example, "86400001" with highest 86400000 gives nothing, and so does empty
// text.
std::optional<qulonglong> number(const QString &text, qulonglong highest)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    if (!ok || value > highest)
        return std::nullopt;
    return value;
}

// What the game directory shows of this host's game now.
ListedGame listedGame(const QString &name, const TServer &server)
{
    ListedGame game;
    game.name = name;
    game.host = QStringLiteral("quenzar-host");
    game.port = server.port();
    game.classic = server.match.variant == 2;
    game.taken = server.match.seatsTaken();
    game.free = seats - game.taken;
    game.spectators = server.match.spectatorsPresent();
    game.running = server.match.gamerunning;
    game.version = QString::fromLatin1(Match::ownversion);
    return game;
}

// Bounded, so a score server that does not answer never holds the host's exit.
constexpr int WithdrawWaitMs = 4000;

} // namespace

// Every option is checked before the signal pipe, the server or any network use is set up.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quenzar-host");
    QCoreApplication::setApplicationVersion(QStringLiteral(QUENZAR_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription("The Quenzar match host, without a window.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption("port", "Game port (default 7772, or QUENZAR_PORT); 0 picks a free one.", "N");
    const QCommandLineOption noPathOption("no-winners-path", "Do not send the round winner's path (shorter pause).");
    const QCommandLineOption secondOption("second-ms", "Length of one tick of the round clock in ms (default 1000).", "N");
    const QCommandLineOption seedOption("seed", "Seed for dealing, to replay a match exactly.", "N");
    const QCommandLineOption computersOption("computer-players",
                                             "Computer opponents (0..5) seated from slot 2 once a person is in slot 1 "
                                             "(default 0).",
                                             "N");
    const QCommandLineOption strengthOption("strength", "How well the computer opponents play: easy, medium or hard "
                                                        "(default medium).",
                                            "S");
    const QCommandLineOption operatorKeyOption(
        "operator-key",
        "Only a window in slot 1 started with this key (QUENZAR_OPERATOR_KEY) may remove players; without it, slot 1 may.",
        "KEY");
    const QCommandLineOption publicOption(
        "public",
        "List the game as NAME (1..40 characters) in the score server's game directory (QUENZAR_WEBSERVER, or the "
        "settings file's Webserver); without --operator-key, removing players is off.",
        "NAME");
    // Tests hand the host a fake router on loopback, so no discovery goes out to the network.
    QCommandLineOption gatewayOption("upnp-igd-url", "Description URL of the UPnP gateway to ask.", "URL");
    gatewayOption.setFlags(QCommandLineOption::HiddenFromHelp);
    // The first build's dispatcher, one message per tick, for benchmarks to measure against.
    QCommandLineOption legacyTickOption("legacy-dispatch-tick-ms", "One message per tick of N ms.", "N");
    legacyTickOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({portOption, noPathOption, secondOption, seedOption, computersOption, strengthOption,
                       operatorKeyOption, publicOption, gatewayOption, legacyTickOption});
    parseCommandLine(parser, ExitUsage);

    // The port comes from --port, else from QUENZAR_PORT, else from DefaultPort. Zero is allowed
    // so that listen picks a free port, which is why later code reports server.port() instead of
    // port.
    const quint16 port = portArgument(parser, portOption.names().first(), "QUENZAR_PORT", TServer::DefaultPort,
                                      ports::Zero::Allowed, ExitUsage);

    std::chrono::milliseconds second = TServer::DefaultSecond;
    if (parser.isSet(secondOption)) {
        // 24*60*60*1000 = 86,400,000, so a tick lasts from 1 ms up to one day; number() accepts 0,
        // so 0 is refused separately.
        const auto ms = number(parser.value(secondOption), 24 * 60 * 60 * 1000);
        if (!ms || *ms == 0)
            usageError(QStringLiteral("invalid --second-ms \"%1\"").arg(parser.value(secondOption)), ExitUsage);
        second = std::chrono::milliseconds(*ms);
    }

    int computers = 0;
    if (parser.isSet(computersOption)) {
        // 0 is accepted here and seats no computer opponents.
        const auto n = number(parser.value(computersOption), ComputerTable::MaxPlayers);
        if (!n)
            usageError(QStringLiteral("invalid --computer-players \"%1\" (0..%2)")
                           .arg(parser.value(computersOption))
                           .arg(ComputerTable::MaxPlayers),
                       ExitUsage);
        computers = int(*n);
    }
    Strength strength = Strength::Medium;
    if (parser.isSet(strengthOption)) {
        // fromName returns nothing for any text other than the names it knows, and that leads to
        // the usage error.
        const auto s = ComputerPlayer::fromName(parser.value(strengthOption).toStdString());
        if (!s)
            usageError(QStringLiteral("invalid --strength \"%1\" (easy, medium or hard)").arg(parser.value(strengthOption)),
                       ExitUsage);
        strength = *s;
    }

    // Random is built in place either with the given seed or with its default constructor, and the
    // same object is then handed to both TServer and ComputerTable.
    std::optional<Random> random;
    if (parser.isSet(seedOption)) {
        // The bound keeps the cast to 32 bits lossless; 4294967296 is refused instead of wrapping
        // to 0.
        const auto seed = number(parser.value(seedOption), 0xFFFFFFFFu);
        if (!seed)
            usageError(QStringLiteral("invalid --seed \"%1\"").arg(parser.value(seedOption)), ExitUsage);
        random.emplace(static_cast<std::uint32_t>(*seed));
    } else {
        random.emplace();
    }

    // The value stays 0 when the option is absent; when it is given, 0 to 1000 ms is accepted.
    std::chrono::milliseconds legacyTick{0};
    if (parser.isSet(legacyTickOption)) {
        const auto ms = number(parser.value(legacyTickOption), 1000);
        if (!ms)
            usageError(QStringLiteral("invalid --legacy-dispatch-tick-ms \"%1\"").arg(parser.value(legacyTickOption)), ExitUsage);
        legacyTick = std::chrono::milliseconds(*ms);
    }
    // value() is empty when the option is absent, so an explicit empty key is refused to keep "no
    // key" the only meaning of empty.
    const std::string operatorKey = parser.value(operatorKeyOption).toStdString();
    if (parser.isSet(operatorKeyOption) && operatorKey.empty())
        usageError(QStringLiteral("--operator-key needs a key"), ExitUsage);

    // The name is trimmed before the length check, so a name of only spaces is refused; the 40
    // counts UTF-16 code units.
    const QString publicName = parser.value(publicOption).trimmed();
    if (parser.isSet(publicOption) && (publicName.isEmpty() || publicName.size() > 40))
        usageError(QStringLiteral("--public needs a game name of 1 to 40 characters"), ExitUsage);

    // The pipe is watched before the event loop starts, so a signal that arrives earlier waits in
    // the pipe and stops the loop as soon as it runs.
    if (!watchStopSignals(app)) {
        std::perror("quenzar-host: cannot watch SIGINT/SIGTERM");
        return ExitCannotHost;
    }

    TServer server(*random);
    server.setShowWinnersPath(!parser.isSet(noPathOption));
    server.setSecondLength(second);
    server.setLegacyTick(legacyTick);
    server.setOperatorKey(operatorKey);
    // listen reports failure by throwing ESockException, including when the port is taken.
    try {
        server.listen(port);
    } catch (const ESockException &e) {
        std::fprintf(stderr, "quenzar-host: cannot host on port %u: %s (%s)\n", unsigned(port), e.what(), e.detail().c_str());
        return ExitCannotHost;
    }
    // server.port() gives the port actually bound, which differs from port when 0 was asked for.
    server.log("quenzar-host " + std::string(Match::ownversion) + " listening on port "
               + std::to_string(server.port()));
    // The computer opponents are set up only after the server listens.
    ComputerTable computerTable(server, *random);
    computerTable.setPlayers(computers, strength);

    // Both objects are used only for a public game; portMapping is built in every case so the
    // unmap below can reach it.
    std::optional<GameListing> listing;
    PortMapping portMapping;
    if (!publicName.isEmpty()) {
        // Anyone may sit in slot 1 of a public game: only an operator removes players.
        if (operatorKey.empty()) {
            server.match.setKicksAllowed(false);
            server.log("public game without --operator-key: removing players is off; slot 1 still starts games");
        }
        // A listed game asks the home router to let players in; without one, the directory's check decides.
        if (parser.isSet(gatewayOption))
            portMapping.setGatewayUrl(parser.value(gatewayOption));
        QString report;
        // The mapping's report is logged whatever its outcome, and hosting goes on either way.
        portMapping.map(server.port(), &report);
        server.log(report.toStdString());
        listing.emplace(WebServer::forRun().rootUrl());
        QObject::connect(&*listing, &GameListing::notice, &app,
                         [&server](const QString &text) { server.log(text.toStdString()); });
        // Every table change sends a fresh snapshot to the directory. The lambda captures server,
        // publicName and listing by reference, and all three outlive app.exec.
        QObject::connect(&server, &TServer::tableChanged, &app,
                         [&] { listing->update(listedGame(publicName, server)); });
        listing->start(listedGame(publicName, server));
    }

    // exec returns once the signal handler's byte makes the loop quit.
    const int status = app.exec();
    if (listing) {
        // A nested loop lets GameListing finish its withdrawal after the main loop has ended; it
        // stops on withdrawn or after WithdrawWaitMs, whichever comes first.
        QEventLoop withdrawing;
        bool done = false;
        // The connection is made before stop, so a withdrawn signal emitted inside stop itself
        // sets done and the nested loop is skipped instead of waiting out the timeout.
        QObject::connect(&*listing, &GameListing::withdrawn, &withdrawing, [&] {
            done = true;
            withdrawing.quit();
        });
        QTimer::singleShot(WithdrawWaitMs, &withdrawing, &QEventLoop::quit);
        listing->stop();
        if (!done)
            withdrawing.exec();
        QString report;
        // The router mapping is removed only after the directory withdrawal, and its report is
        // logged only when there is something to say.
        portMapping.unmap(&report);
        if (!report.isEmpty())
            server.log(report.toStdString());
    }
    return status;
}
