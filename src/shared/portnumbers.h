#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Port numbers, from the command line or the environment, read by one rule:
// decimal digits only (blanks around them are ignored), at most 65535, and 0
// only where it means "let the system pick a free one". A command-line
// program stops with a usage error on a bad value (see commandline.h); a
// window goes on with the default port and shows why.
namespace ports {

/** The match host's port. */
inline constexpr quint16 game = 7772;
/** The lobby link's port on 127.0.0.1. */
inline constexpr quint16 lobby = 9001;

/** Whether 0 ("any free port") is a valid value here. */
enum class Zero { Refused, Allowed };

/** The port `text` names, or nothing when it names none by the rule above. */
std::optional<quint16> parse(QStringView text, Zero zero = Zero::Refused);

/** A port for a window: the one asked for, or the fallback with the reason why. */
struct Choice {
    quint16 port = 0;
    /** Empty when the value was good or unset; else a sentence for the user. */
    QString problem;
};

/** The port in environment `variable`, or `fallback` when it is unset or empty; a bad value gives the fallback and a problem. */
Choice fromEnvironment(const char *variable, quint16 fallback, Zero zero = Zero::Refused);

} // namespace ports
