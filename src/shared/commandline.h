#pragma once

#include <QString>

class QCommandLineParser;

// The command line of a headless program: its usage errors and the options
// every such program answers alike.

/** Prints "PROGRAM: text (see --help)" to standard error and ends the program with exitCode. */
[[noreturn]] void usageError(const QString &text, int exitCode);

/** Parses the application's arguments, answering --help and --version; a bad option or any plain argument is a usage error with exitCode. */
void parseCommandLine(QCommandLineParser &parser, int exitCode);
