#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Colours as the game writes them into chat messages and the settings file.
// A colour value is 0x00BBGGRR (red in the low byte); the system colours are
// 0x80000000 plus the system colour's index. As text a colour is its name
// ("clBlack", "clRed", "clBtnFace", ...) when it has one, else "$" and eight
// hexadecimal digits.
namespace colortext {

inline constexpr std::int32_t black = 0x000000;
inline constexpr std::int32_t red = 0x0000FF;
inline constexpr std::int32_t blue = 0xFF0000;
inline constexpr std::int32_t navy = 0x800000;

/** The colour value of red, green and blue, each 0..255. */
constexpr std::int32_t rgb(int r, int g, int b)
{
    return std::int32_t((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

/** The grey of watching notices and option hints (156, 152, 120). */
inline constexpr std::int32_t grey = rgb(156, 152, 120);

/** The text of a colour: its name if it has one, else "$" and eight hex digits. */
std::string colorToText(std::int32_t colour);

/** Reads a colour name (any case), "$" plus hex digits, or a decimal number; nothing for anything else. */
std::optional<std::int32_t> textToColor(std::string_view text);

/** True for the system colours (0x80000000 plus an index). */
constexpr bool isSystemColor(std::int32_t colour)
{
    return (std::uint32_t(colour) & 0xFF000000u) == 0x80000000u;
}

} // namespace colortext
