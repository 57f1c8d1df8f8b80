/*
 * Converts colour values to their text form and back. colorToText looks the value up in kNames and
 * otherwise writes "$" with eight upper-case hex digits. textToColor tries the names in any letter
 * case, then "$" with hex digits, then a signed decimal number. Both depend on the order of
 * kNames, because the first entry holding a value supplies its name.
 */
#include "colortext.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace colortext {

namespace {

// One colour value with the name it is written as.
struct NamedColor {
    std::int32_t value;
    std::string_view name;
};

// Sets the top bit above the index; system(5) is 0x80000005.
constexpr std::int32_t system(int index)
{
    return std::int32_t(0x80000000u | std::uint32_t(index));
}

// The sixteen basic colours first, then the system colours by index; a value
// is written with the first name in this table that has it.
constexpr std::array<NamedColor, 46> kNames{{
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {system(0), "clScrollBar"},
    {system(1), "clBackground"},
    {system(2), "clActiveCaption"},
    {system(3), "clInactiveCaption"},
    {system(4), "clMenu"},
    {system(5), "clWindow"},
    {system(6), "clWindowFrame"},
    {system(7), "clMenuText"},
    {system(8), "clWindowText"},
    {system(9), "clCaptionText"},
    {system(10), "clActiveBorder"},
    {system(11), "clInactiveBorder"},
    {system(12), "clAppWorkSpace"},
    {system(13), "clHighlight"},
    {system(14), "clHighlightText"},
    {system(15), "clBtnFace"},
    {system(16), "clBtnShadow"},
    {system(17), "clGrayText"},
    {system(18), "clBtnText"},
    {system(19), "clInactiveCaptionText"},
    {system(20), "clBtnHighlight"},
    {system(21), "cl3DDkShadow"},
    {system(22), "cl3DLight"},
    {system(23), "clInfoText"},
    {system(24), "clInfoBk"},
    {system(26), "clHotLight"},
    {system(27), "clGradientActiveCaption"},
    {system(28), "clGradientInactiveCaption"},
    {system(29), "clMenuHighlight"},
    {system(30), "clMenuBar"},
}};

// Compares byte by byte through std::tolower, so "CLRED" matches "clRed"; texts of different
// lengths never match.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x))
                   == std::tolower(static_cast<unsigned char>(y));
           });
}

bool isHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Accepts only ASCII 0 to 9, so what reaches from_chars is digits and nothing else.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string colorToText(std::int32_t colour)
{
    // A linear search; the first entry with the value gives the name.
    for (const NamedColor &named : kNames) {
        if (named.value == colour)
            return std::string(named.name);
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "$";
    const auto bits = std::uint32_t(colour);
    // Writes the top nibble first: 0x00123456 gives "$00123456", -1 gives "$FFFFFFFF", and
    // system(25), which has no name in the table, gives "$80000019".
    for (int shift = 28; shift >= 0; shift -= 4)
        text += kHex[(bits >> shift) & 0xF];
    return text;
}

std::optional<std::int32_t> textToColor(std::string_view text)
{
    // Names are tried before any number form, so a name is never read as digits.
    for (const NamedColor &named : kNames) {
        if (equalsIgnoringCase(named.name, text))
            return named.value;
    }
    if (text.empty())
        return std::nullopt;

    if (text.front() == '$') {
        // One to eight hex digits: the written form always has eight, but a
        // hand-edited file may drop the leading zeros.
        const std::string_view digits = text.substr(1);
        // "$FF" gives 255. A "$" alone, nine or more digits, or any non-hex character gives
        // nothing.
        if (digits.empty() || digits.size() > 8 || !std::all_of(digits.begin(), digits.end(), isHexDigit))
            return std::nullopt;
        std::uint32_t value = 0;
        // The digits were checked and at most eight hex digits fit in 32 bits, so this conversion
        // cannot fail.
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        return std::int32_t(value);
    }

    std::string_view digits = text;
    // The sign is stripped here and applied later by hand, so "+5" and "-5" are both read.
    if (digits.front() == '-' || digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit))
        return std::nullopt;
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    // Catches a digit run too long for 64 bits, such as twenty-five digits.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    const std::int64_t value = text.front() == '-' ? -magnitude : magnitude;
    // The value must fit 32 bits: "-2147483648" is accepted and "2147483648" is refused. "-1"
    // gives the same value as "$FFFFFFFF".
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return std::int32_t(value);
}

} // namespace colortext
