/*
 * Checks form text: utf8Length decodes UTF-8 by hand and counts code points, hasControlCharacters
 * scans single bytes, and textProblem runs both and turns the first failure into a message.
 */
#include "textcheck.h"

// The number of characters of UTF-8 text, or nothing when the bytes are not UTF-8.
std::optional<int> utf8Length(std::string_view text)
{
    int characters = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = text[i];
        int extra;
        char32_t value;
        if (lead < 0x80) {
            extra = 0;
            value = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            value = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            value = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // The sequence's last byte is at i + extra, so it must lie before the end. Example: é is
        // C3 A9; lead C3 gives value 3, then (3 << 6) | 0x29 = 0xE9.
        if (i + extra >= text.size())
            return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = text[i + k];
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && value < 0x800) || (extra == 3 && (value < 0x10000 || value > 0x10FFFF))
            || (value >= 0xD800 && value <= 0xDFFF))
            return std::nullopt;
        i += extra + 1;
        // Counts code points, not bytes.
        ++characters;
    }
    return characters;
}

bool hasControlCharacters(std::string_view text)
{
    for (const unsigned char c : text) {
        // Tab and newline count too; every byte of a multi-byte UTF-8 sequence is 0x80 or above,
        // so none of them matches.
        if (c < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

std::optional<std::string> textProblem(std::string_view key, std::string_view text, int maxLength)
{
    const std::string name(key);
    // The order is empty, encoding, controls, then length, so the first problem found is the one
    // reported.
    if (text.empty())
        return name + " is empty";
    const std::optional<int> length = utf8Length(text);
    if (!length)
        return name + " is not UTF-8 text";
    if (hasControlCharacters(text))
        return name + " holds control characters";
    if (*length > maxLength)
        return name + " is longer than " + std::to_string(maxLength) + " characters";
    return std::nullopt;
}
