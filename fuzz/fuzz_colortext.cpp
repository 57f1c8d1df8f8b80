// Colour text: any text reads as a colour or as nothing, and every colour's text reads back as that colour.
#include "colortext.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    if (const auto colour = colortext::textToColor(text)) {
        // What the settings file writes for it must read back as the same colour.
        if (colortext::textToColor(colortext::colorToText(*colour)) != *colour)
            std::abort();
    }

    if (size >= 4) {
        std::int32_t value;
        std::memcpy(&value, data, sizeof value);
        const std::string written = colortext::colorToText(value);
        if (colortext::textToColor(written) != value)
            std::abort();
    }
    return 0;
}
