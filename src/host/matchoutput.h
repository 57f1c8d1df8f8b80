#pragma once

#include <string>

// Everything the match needs from the world around it: a way to reach each
// slot's connection, the hosting player's "Show Winner's Path" switch and a
// log. The transport (TServer) implements it over sockets; tests record it.
class MatchOutput {
public:
    virtual ~MatchOutput() = default;

    /** Sends one message text (no terminator) to the connection bound to `slot`. */
    virtual void send(int slot, const std::string &text) = 0;
    /** Closes the connection bound to `slot`; its close is reported back through Match::connectionClosed. */
    virtual void close(int slot) = 0;
    /** The hosting player's "Show Winner's Path" option, read at each round end. */
    virtual bool showWinnersPath() const = 0;
    /** One line for the host's log (connections, logins, games, rounds, winners, dropped messages). */
    virtual void log(const std::string &line) = 0;
};
