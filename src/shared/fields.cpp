/*
 * Turns received messages into fields: splitMessage separates the command name from the rest, a
 * FieldCutter then cuts the rest one field at a time, and number() passes each field through
 * toInt, whose ConversionError ends the handling of that message.
 */
#include "fields.h"

#include <charconv>

int toInt(std::string_view text)
{
    int value = 0;
    const char *first = text.data();
    const char *last = text.data() + text.size();
    // from_chars takes no "+", blanks or trailing text, which is the strictness wanted.
    auto [end, ec] = std::from_chars(first, last, value);
    // Each test rejects its own case: "12x" parses 12 but stops before the x, while "" and
    // "99999999999" fail with an error code.
    if (text.empty() || ec != std::errc() || end != last)
        throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
    return value;
}

SplitMessage splitMessage(std::string_view message)
{
    const auto plus = message.find('+');
    if (plus == std::string_view::npos)
        return {std::string_view(), message};
    return {message.substr(0, plus), message.substr(plus + 1)};
}

std::string_view FieldCutter::text()
{
    const auto plus = m_rest.find('+');
    std::string_view field;
    // With no "+" left, the last field takes all that remains. For example, "a++b" gives "a", then
    // an empty field, then "b".
    if (plus == std::string_view::npos) {
        field = m_rest;
        m_rest = std::string_view();
    } else {
        field = m_rest.substr(0, plus);
        m_rest.remove_prefix(plus + 1);
    }
    return field;
}

int FieldCutter::number()
{
    return toInt(text());
}
