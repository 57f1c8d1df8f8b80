#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

// The tally file's compressor: the LZRW1/KH block codec and the small "WRZL"
// container around it. Bytes travel as std::string; nothing here knows the tally.
namespace LZRW1KH {

// Largest piece of text one block holds; the writer cuts the text into pieces of this size.
inline constexpr std::size_t BlockSize = 32768;

// Thrown when a container or block cannot be decoded; what() is the text shown to the player.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Compresses one piece of at most BlockSize bytes into one block (flag byte first).
std::string compressBlock(std::string_view piece);

// Decodes one block into at most BlockSize bytes; throws Error on a damaged block.
std::string decompressBlock(std::string_view block);

// Compresses text into a whole container: signature, length, then the blocks.
std::string compress(std::string_view text);

// Decodes a whole container; fileName only appears in the header error. A container
// whose text is longer than maxLength is refused before anything is decoded,
// since a few bytes of runs can stand for gigabytes. Throws Error.
std::string decompress(std::string_view container, std::string_view fileName = {},
                       std::size_t maxLength = std::numeric_limits<std::uint32_t>::max());

} // namespace LZRW1KH
