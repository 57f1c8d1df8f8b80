// quenzar-bot: a headless player over the game protocol, for soak tests and
// for company in an empty game.

#include "bot.h"
#include "commandline.h"
#include "version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>

#include <optional>

namespace {

// Read as a 64-bit value first, so a number beyond the int range is refused instead of wrapping.
// Text that is not a number, or a value outside lowest..highest, goes to usageError with the Usage
// code and shows the range in the message.
int wholeNumber(const QCommandLineParser &parser, const QString &option, int lowest, int highest)
{
    bool ok = false;
    const qlonglong value = parser.value(option).toLongLong(&ok);
    if (!ok || value < lowest || value > highest)
        usageError(QStringLiteral("invalid --%1 \"%2\" (%3..%4)").arg(option, parser.value(option)).arg(lowest).arg(highest), Bot::Usage);
    return int(value);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quenzar-bot");
    QCoreApplication::setApplicationVersion(QStringLiteral(QUENZAR_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A headless Quenzar player: logs in, plays legal moves, chats now and then and checks its own score "
        "against the host's. In slot 1 it starts the games.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {"host", "Host to join (default 127.0.0.1).", "H", "127.0.0.1"},
        {"port", "Game port (default 7772, or QUENZAR_PORT).", "P"},
        {"name", "Player name (default Bot).", "N", "Bot"},
        {"spectator", "Only watch: set the own seat to watching, or sit in a spy slot."},
        {"games", "Games to see to their winner before leaving (default 1).", "N", "1"},
        {"think-ms", "Pause before each click in ms (default 100).", "N", "100"},
        {"chaos", "Share 0..1 of bad messages mixed into play, with now and then a dropped connection (default 0).", "P", "0"},
        {"wait-players", "In slot 1: start the first game once this many players are in, own slot included (default 1).", "N", "1"},
        {"variant", "In slot 1: normal, classic or mixed (taking turns) games (default normal).", "V", "normal"},
        {"deadline-s", "Give up after this many seconds (default 7200).", "N", "7200"},
        {"seed", "Seed for the bot's choices (default: a fresh one).", "N", "0"},
        {"latency-report", "At the end, print p50, p99 and max of the time from each click to the host's answer."},
        {"strength", "Play as the computer player: easy, medium or hard, at its pace unless --think-ms is given.", "S"},
    });
    // Help, version and unknown options are handled here, with the Usage code for errors.
    parseCommandLine(parser, Bot::Usage);

    BotOptions options;
    options.host = parser.value("host");
    // The game port comes from --port, else from QUENZAR_PORT, else the default; a port of 0 is
    // refused.
    options.port = portArgument(parser, "port", "QUENZAR_PORT", ports::game, ports::Zero::Refused, Bot::Usage);
    options.name = parser.value("name");
    // The name must not be empty and must not contain character 0xFF, since byte 0xFF ends each
    // message.
    if (options.name.isEmpty() || options.name.contains(QChar(0xFF)))
        usageError(QStringLiteral("invalid --name"), Bot::Usage);
    options.spectator = parser.isSet("spectator");
    options.games = wholeNumber(parser, "games", 1, 100000);
    options.thinkMs = wholeNumber(parser, "think-ms", 0, 60 * 1000);
    bool ok = false;
    // --chaos is a share from 0 to 1; 0 keeps the bot honest.
    options.chaos = parser.value("chaos").toDouble(&ok);
    if (!ok || options.chaos < 0.0 || options.chaos > 1.0)
        usageError(QStringLiteral("invalid --chaos \"%1\" (0..1)").arg(parser.value("chaos")), Bot::Usage);
    options.waitFor = wholeNumber(parser, "wait-players", 1, 9);
    const QString variant = parser.value("variant");
    // Normal is variant 1 and classic 2; mixed is 0, and the bot then alternates between the two.
    if (variant == "normal")
        options.variant = 1;
    else if (variant == "classic")
        options.variant = 2;
    else if (variant == "mixed")
        options.variant = 0;
    else
        usageError(QStringLiteral("invalid --variant \"%1\" (normal, classic or mixed)").arg(variant), Bot::Usage);
    // The operator key comes only from the environment, never from the command line.
    options.operatorKey = qEnvironmentVariable("QUENZAR_OPERATOR_KEY").toStdString();
    options.deadlineSeconds = wholeNumber(parser, "deadline-s", 1, 24 * 60 * 60);
    // A seed of 0 (the default) lets the bot draw a fresh one.
    options.seed = quint32(parser.value("seed").toUInt(&ok));
    if (!ok)
        usageError(QStringLiteral("invalid --seed \"%1\"").arg(parser.value("seed")), Bot::Usage);

    options.latencyReport = parser.isSet("latency-report");
    // Recorded apart from the value, because --think-ms takes over the computer player's pace only
    // when given.
    options.thinkMsSet = parser.isSet("think-ms");
    if (parser.isSet("strength")) {
        // fromName gives no value for an unknown strength name.
        options.strength = ComputerPlayer::fromName(parser.value("strength").toStdString());
        if (!options.strength)
            usageError(QStringLiteral("invalid --strength \"%1\" (easy, medium or hard)").arg(parser.value("strength")),
                       Bot::Usage);
    }

    Bot bot(options);
    // The bot's result becomes the exit code, 50 ms after the bot finishes.
    QObject::connect(&bot, &Bot::finished, &app, [&app](int result) {
        // A moment for the socket to close politely before the program ends.
        QTimer::singleShot(50, &app, [&app, result] { app.exit(result); });
    });
    bot.start();
    return app.exec();
}
