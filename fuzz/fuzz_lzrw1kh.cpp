// The tally file's codec: damaged containers and blocks are refused with LZRW1KH::Error, and every text survives compress then decompress.
#include "lzrw1kh.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void mustRoundTrip(std::string_view text)
{
    if (LZRW1KH::decompress(LZRW1KH::compress(text)) != text)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view input(reinterpret_cast<const char *>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0:
        try {
            LZRW1KH::decompress(input, "fuzz.tld");
        } catch (const LZRW1KH::Error &) {
        }
        break;
    case 1:
        try {
            if (LZRW1KH::decompressBlock(input).size() > LZRW1KH::BlockSize)
                std::abort();
        } catch (const LZRW1KH::Error &) {
        }
        break;
    case 2: {
        const std::string_view piece = input.substr(0, LZRW1KH::BlockSize);
        const std::string block = LZRW1KH::compressBlock(piece);
        if (block.size() > piece.size() + 1 || LZRW1KH::decompressBlock(block) != piece)
            std::abort();
        mustRoundTrip(input);
        break;
    }
    default: {
        // Repeated until it spans more than one block, so block edges and long runs are met.
        std::string text;
        const std::size_t target = LZRW1KH::BlockSize + 1 + (data[0] >> 2) * 512;
        while (!input.empty() && text.size() < target)
            text += input;
        mustRoundTrip(text);
        break;
    }
    }
    return 0;
}
