/*
 * Turns bytes a player sent into text that is valid UTF-8, cut to a number of characters, fit to
 * sit before fields split at '+', or short enough for one log line. cleanPlayerText walks the
 * input one sequence at a time through decode, replacing each invalid byte and blanking unwanted
 * characters. The other three functions work on raw bytes and find where characters begin from
 * UTF-8's continuation bytes (10xxxxxx).
 */
#include "playertext.h"

#include <cstdint>

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::string_view FullWidthPlus = "\xEF\xBC\x8B"; // U+FF0B

// Characters that can make one player's text pass for another's line or turn
// the text around: controls, line and paragraph separators, bidi controls.
bool blankedOut(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || c == 0x061C
        || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Length of the valid UTF-8 sequence at the start of `text`, and its code
// point; 0 when the bytes there are not one (overlong forms and surrogates
// included).
std::size_t decode(std::string_view text, char32_t &code)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // lowest rejects a code point that a shorter sequence could have carried, and a 0xF4 lead can
    // still reach past 0x10FFFF, so both bounds are checked after assembly.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string cleanPlayerText(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    while (!text.empty()) {
        char32_t code = 0;
        const std::size_t length = decode(text, code);
        // An invalid sequence costs one byte and one U+FFFD, and decoding resumes at the next
        // byte: a lead 0xC0 followed by 0x80 gives two replacements.
        if (length == 0) {
            clean += Replacement;
            text.remove_prefix(1);
            continue;
        }
        if (blankedOut(code))
            clean += ' ';
        else
            clean += text.substr(0, length);
        text.remove_prefix(length);
    }
    return clean;
}

std::string cutPlayerText(std::string_view text, std::size_t maxChars)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // chars counts lead bytes, and the text is cut just before the character that follows the
        // first maxChars. With maxChars 2, "aéb" returns "aé"; with maxChars 0 the result is
        // empty.
        if (starts && chars++ == maxChars)
            return std::string(text.substr(0, i));
    }
    return std::string(text);
}

std::string nameAsField(std::string_view name)
{
    std::string field;
    field.reserve(name.size());
    for (const char c : name) {
        // Comparing single bytes is enough, because no byte inside a multi-byte UTF-8 sequence
        // equals '+'.
        if (c == '+')
            field += FullWidthPlus;
        else
            field += c;
    }
    return field;
}

std::string shortenedForLog(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return std::string(text);
    std::size_t cut = maxBytes;
    // text[maxBytes] exists because the text is longer than maxBytes; backing up over continuation
    // bytes lands the cut on a character start, and the "..." comes after the kept bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut; // never half a character
    return std::string(text.substr(0, cut)) + "...";
}
