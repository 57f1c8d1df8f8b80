#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What a player typed, made safe to show to everyone: the host relays names
// and chat only after they passed through here.

/** The text as valid UTF-8: each invalid sequence becomes U+FFFD, and control characters (C0, DEL, C1), line and paragraph separators and bidi controls become a blank. */
std::string cleanPlayerText(std::string_view text);

/** At most `maxChars` characters of valid UTF-8 text, cut between characters. */
std::string cutPlayerText(std::string_view text, std::size_t maxChars);

/** A name placed where other fields follow it: each "+" is written as the full-width plus, so the fields after it cannot shift. */
std::string nameAsField(std::string_view name);

/** A player's text shortened for one log line: at most `maxBytes` bytes, with "..." where it was cut. */
std::string shortenedForLog(std::string_view text, std::size_t maxBytes);
