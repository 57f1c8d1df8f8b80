#pragma once

#include "portnumbers.h"

#include <QString>

class QCommandLineParser;

// The command line of a headless program: its usage errors and the options
// every such program answers alike.

/** Prints "PROGRAM: text (see --help)" to standard error and ends the program with exitCode. */
[[noreturn]] void usageError(const QString &text, int exitCode);

/** Parses the application's arguments, answering --help and --version; a bad option or any plain argument is a usage error with exitCode. */
void parseCommandLine(QCommandLineParser &parser, int exitCode);

/** The port of --`option` when given, else of environment `variable`, else `fallback`; a value that names no port is a usage error with exitCode. */
quint16 portArgument(const QCommandLineParser &parser, const QString &option, const char *variable, quint16 fallback,
                     ports::Zero zero, int exitCode);
