/*
 * Shared command-line handling for the programs. parseCommandLine parses the application's
 * arguments, handles help and version, and rejects any positional argument. portArgument takes a
 * port from its option, else from an environment variable, else the fallback. Every error goes
 * through usageError, which prints a message to stderr and exits with the caller's code.
 */
#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

// Never returns: it prints and then ends the process with exitCode.
void usageError(const QString &text, int exitCode)
{
    std::fprintf(stderr, "%s: %s (see --help)\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
    std::exit(exitCode);
}

void parseCommandLine(QCommandLineParser &parser, int exitCode)
{
    if (!parser.parse(QCoreApplication::arguments()))
        usageError(parser.errorText(), exitCode);
    // showHelp and showVersion both end the process, so nothing after them runs.
    if (parser.isSet("help"))
        parser.showHelp(0);
    if (parser.isSet("version"))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty())
        usageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()), exitCode);
}

quint16 portArgument(const QCommandLineParser &parser, const QString &option, const char *variable, quint16 fallback,
                     ports::Zero zero, int exitCode)
{
    QString text;
    QString source = QStringLiteral("--") + option;
    // The option beats the environment variable, and a variable that is blank after trimming
    // counts as unset.
    if (parser.isSet(option)) {
        text = parser.value(option);
    } else if (const QString fromEnvironment = qEnvironmentVariable(variable); !fromEnvironment.trimmed().isEmpty()) {
        text = fromEnvironment;
        source = QString::fromLatin1(variable);
    } else {
        return fallback;
    }
    const auto port = ports::parse(text, zero);
    // A bad value names its source, for example: invalid port "abc" in --port (1..65535).
    if (!port)
        usageError(QStringLiteral("invalid port \"%1\" in %2 (%3..65535)")
                       .arg(text, source)
                       .arg(zero == ports::Zero::Allowed ? 0 : 1),
                   exitCode);
    return *port;
}
