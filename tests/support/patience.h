#pragma once

// How long tests wait for what happens on this machine: a window, a host or a
// program on loopback. Generous on purpose, so a slow or loaded machine (or a
// sanitizer build) waits longer instead of failing; a passing test never
// waits this long.

/** For a reply from our own code in the same process, or a connection on loopback. */
inline constexpr int QuickPatience = 5 * 1000;
/** For a host, a lobby or another program to start, answer and log in. */
inline constexpr int Patience = 20 * 1000;
/** For whole games played to their end. */
inline constexpr int GamePatience = 120 * 1000;
