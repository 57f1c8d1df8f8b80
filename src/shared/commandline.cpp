#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

void usageError(const QString &text, int exitCode)
{
    std::fprintf(stderr, "%s: %s (see --help)\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
    std::exit(exitCode);
}

void parseCommandLine(QCommandLineParser &parser, int exitCode)
{
    if (!parser.parse(QCoreApplication::arguments()))
        usageError(parser.errorText(), exitCode);
    if (parser.isSet("help"))
        parser.showHelp(0);
    if (parser.isSet("version"))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty())
        usageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()), exitCode);
}
