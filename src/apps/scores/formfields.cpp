/*
 * Splits a form body on '&', then each piece at its first '=', percent-decodes both halves and
 * collects the pairs in a multimap, so a repeated key keeps every value. One badly escaped piece
 * fails the whole parse.
 */
#include "formfields.h"

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// '+' becomes a space and "%XY" the byte with hex value XY, so "x+y%21" gives "x y!". A '%' with
// fewer than two characters after it, or followed by a non-hex character, yields nothing.
std::optional<std::string> decoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            out += char(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::optional<std::multimap<std::string, std::string>> parseFormFields(std::string_view body)
{
    std::multimap<std::string, std::string> fields;
    while (!body.empty()) {
        const std::size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        // Empty pieces, as in "a=1&&b=2" or after a trailing '&', are skipped.
        if (pair.empty())
            continue;
        const std::size_t equals = pair.find('=');
        const std::optional<std::string> key = decoded(pair.substr(0, equals));
        // A piece without '=' is a key with an empty value.
        const std::optional<std::string> value =
            decoded(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
        if (!key || !value)
            return std::nullopt;
        fields.emplace(*key, *value);
    }
    return fields;
}
