#pragma once

#include <chrono>
#include <cstddef>

// Every bound the host puts on a connection, in one place. Each leaves wide
// room for honest play: a person clicks at most a few times a second and a
// computer player at its own pace, while the window sends short names and
// chat lines a person types.
namespace hostlimits {

/** A name is cut to this many characters at login. */
inline constexpr std::size_t MaxNameLength = 32;
/** A chat, action or phrase text is cut to this many characters before it is relayed. */
inline constexpr std::size_t MaxChatLength = 1000;
/** A player's text written into the log is shortened to this many bytes. */
inline constexpr std::size_t MaxLoggedField = 80;
/** A log line never grows beyond this many bytes. */
inline constexpr std::size_t MaxLogLine = 400;

/** A connection whose reader has fallen behind by more than this is closed. */
inline constexpr std::size_t MaxUnsentBytes = 256 * 1024;
/** A connection that has not logged in this long after its greeting is closed. */
inline constexpr std::chrono::milliseconds LoginDeadline{15 * 1000};
/** Connections one address may hold at a time (loopback and the host's own addresses excepted). */
inline constexpr int MaxConnectionsPerAddress = 3;

/** Messages per second a connection may keep up; a person sends a few, a computer player tens. */
inline constexpr int MaxMessagesPerSecond = 200;
/** For how many seconds a connection may send faster before it is closed. */
inline constexpr int RateGraceSeconds = 3;

} // namespace hostlimits
