/*
 * Compresses text into a container and back with a byte-oriented LZ scheme. compress cuts the text
 * into pieces of up to BlockSize bytes and encodes each one with compressBlock. Each encoded block
 * is written after a signature and a 4-byte little-endian length, and carries its own 2-byte
 * little-endian size. decompress checks the header and decodes blocks with decompressBlock until
 * it meets one shorter than BlockSize, then requires the total to equal the stored length. Inside
 * a compressed block, a 16-bit big-endian control word precedes up to 16 items, and each of its
 * bits, highest first, marks a literal byte (0) or a copy or run item (1).
 */
#include "lzrw1kh.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace LZRW1KH {

namespace {

// The first byte of every block: FlagCompressed means control words and items follow, FlagStored
// means the piece follows unchanged.
constexpr unsigned char FlagCompressed = 0x40;
constexpr unsigned char FlagStored = 0x80;
constexpr std::size_t HashSize = 4096;
// The distance fills the upper 12 bits of a 16-bit copy word (distance * 16), so 4095 is the
// largest that fits: distance 4095 with length 18 gives 65520 + 15 = 65535.
constexpr std::size_t MaxDistance = 4095;
// A copy length is stored as length - MinCopy in the low 4 bits, so lengths run from 3 to 18.
constexpr std::size_t MinCopy = 3;
constexpr std::size_t MaxCopy = 18;
// A run is stored as run - MinRun in 12 bits, so runs of 16 to 4095 bytes take one 4-byte item.
constexpr std::size_t MinRun = 16;
constexpr std::size_t MaxRun = 4095;
// Four signature bytes plus the 4-byte text length.
constexpr std::size_t HeaderSize = 8;

constexpr std::string_view Signature = "WRZL";
// Containers starting with SlowSignature are refused with their own message instead of the
// no-header one.
constexpr std::string_view SlowSignature = "!HZL";
constexpr std::string_view NoHeaderText = " : Lzrw1 decompression : this file has no valid header !";
constexpr std::string_view SizeMismatchText =
    "Lzrw1 (decompression LZRW1/KH) : Original and compressed sizes do not match !";

// Every decoding failure carries the same prefix, so the player sees which codec failed.
[[noreturn]] void damaged(std::string_view what)
{
    throw Error("Lzrw1 (decompression LZRW1/KH) : " + std::string(what) + " !");
}

unsigned byteAt(std::string_view s, std::size_t i)
{
    // The cast gives bytes 0x80..0xFF as 128..255 rather than negative values, which the hash and
    // the size fields rely on.
    return static_cast<unsigned char>(s[i]);
}

// Unsigned 32-bit arithmetic on purpose: the product overflows a signed int,
// and other writers of the format keep exactly these 32 bits.
unsigned hashAt(std::string_view s, std::size_t i)
{
    // Reads bytes i to i + 2, so the caller must ensure i + 2 < size; key stays below 65536.
    const std::uint32_t key = (((byteAt(s, i) << 4) ^ byteAt(s, i + 1)) << 4) ^ byteAt(s, i + 2);
    // The mask keeps 12 bits, so the result is always a valid index into the 4096-entry table.
    return ((key * 40543u) >> 4) & 0xFFF;
}

void putWord(std::string &out, std::size_t at, unsigned word)
{
    // The high byte comes first, the order decompressBlock reads control and copy words in.
    out[at] = static_cast<char>(word >> 8);
    out[at + 1] = static_cast<char>(word & 0xFF);
}

void appendLittleEndian(std::string &out, std::uint32_t value, int bytes)
{
    // The low byte comes first; for example, 32768 in two bytes gives 0x00, 0x80.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t readLittleEndian(std::string_view s, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    // Walks from the highest byte down, so the first byte ends up lowest, mirroring
    // appendLittleEndian; the caller checks the bounds.
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | byteAt(s, at + i);
    return value;
}

} // namespace

// Greedy single pass: at each position it takes a run of 16 or more equal bytes, otherwise the
// copy offered by the hash table, otherwise a literal. An empty piece skips the loop, and its
// 3-byte output exceeds 0, so it becomes a single stored flag byte.
std::string compressBlock(std::string_view piece)
{
    const std::size_t n = piece.size();
    if (n > BlockSize)
        throw std::length_error("LZRW1KH::compressBlock: piece longer than one block");

    std::array<std::int32_t, HashSize> table;
    // Each entry is the last position that had this hash, or -1; positions stay below 32768, so
    // int32 holds them.
    table.fill(-1);

    // One pass adds at most a control word and a 4-byte item, and the loop stops
    // as soon as the output outgrows the piece, so n + 16 bytes always suffice.
    std::string out(n + 16, '\0');
    out[0] = static_cast<char>(FlagCompressed);
    std::size_t controlAt = 1;
    // Bytes 1 and 2 are reserved for the first control word, which is filled in once its 16 items
    // are known.
    std::size_t dst = 3;
    std::size_t src = 0;
    unsigned control = 0;
    int bits = 0;

    // The dst <= n condition stops encoding as soon as the output outgrows the piece; the stored
    // form is then used instead.
    while (src < n && dst <= n) {
        // Once 16 items are pending, their control word is written into its reserved slot and two
        // bytes are reserved for the next one.
        if (bits == 16) {
            putWord(out, controlAt, control);
            controlAt = dst;
            dst += 2;
            control = 0;
            bits = 0;
        }

        std::size_t run = 1;
        while (run < MaxRun && src + run < n && piece[src + run] == piece[src])
            ++run;

        if (run >= MinRun) {
            const std::size_t extra = run - MinRun;
            // The leading zero byte, together with extra being below 4096, makes the decoder read
            // an offset of 0, which marks a run. For example, 20 'a' bytes give 00 00 04 'a'.
            out[dst++] = 0;
            out[dst++] = static_cast<char>(extra >> 8);
            out[dst++] = static_cast<char>(extra & 0xFF);
            out[dst++] = piece[src];
            // Runs and copies both set the bit; the decoder tells them apart by the zero offset.
            control = (control << 1) | 1;
            src += run;
        } else {
            std::size_t length = 0;
            std::size_t distance = 0;
            // Fewer than three bytes left can never make a copy, so they skip the table.
            if (src + 2 < n) {
                const unsigned h = hashAt(piece, src);
                const std::int32_t candidate = table[h];
                // The current position always replaces the old entry, whether or not a copy is
                // taken.
                table[h] = static_cast<std::int32_t>(src);
                // The candidate may only share the hash, so the length loop below compares real
                // bytes; a mismatch leaves length below MinCopy and a literal is written.
                if (candidate >= 0 && src - static_cast<std::size_t>(candidate) <= MaxDistance) {
                    distance = src - static_cast<std::size_t>(candidate);
                    // A copy never runs past the end of the piece, and never exceeds the 4-bit
                    // length field.
                    const std::size_t limit = std::min(MaxCopy, n - src);
                    while (length < limit && piece[candidate + length] == piece[src + length])
                        ++length;
                }
            }
            if (length >= MinCopy) {
                // For example, distance 5 and length 7 give 80 + 4 = 84, stored as 0x00 0x54; the
                // decoder reads offset 5 and length 4 + 3. The distance is at least 1, so the word
                // is never taken for a run.
                const unsigned word = static_cast<unsigned>(distance * 16 + length - MinCopy);
                putWord(out, dst, word);
                dst += 2;
                control = (control << 1) | 1;
                src += length;
            } else {
                out[dst++] = piece[src++];
                control <<= 1;
            }
        }
        ++bits;
    }

    // Unused bits are shifted to the top, where the decoder reads first, and the rest are zero: 3
    // items with bits 101 give 0xA000.
    putWord(out, controlAt, (control << (16 - bits)) & 0xFFFF);

    // A compressed block no longer than the piece is kept; otherwise the stored form costs exactly
    // n + 1 bytes.
    if (dst <= n) {
        out.resize(dst);
        return out;
    }
    std::string stored;
    stored.reserve(n + 1);
    stored.push_back(static_cast<char>(FlagStored));
    stored.append(piece);
    return stored;
}

std::string decompressBlock(std::string_view block)
{
    const std::size_t size = block.size();
    // An empty block, or a lone flag byte (how compressBlock stores an empty piece), decodes to
    // nothing.
    if (size < 2)
        return {};

    const unsigned flag = byteAt(block, 0);
    if (flag == FlagStored) {
        if (size - 1 > BlockSize)
            damaged("a block holds more than 32768 bytes");
        return std::string(block.substr(1));
    }
    if (flag != FlagCompressed)
        damaged("a block has an unknown type");

    std::string out;
    out.reserve(BlockSize);
    std::size_t src = 1;
    unsigned control = 0;
    int bits = 0;

    while (src < size) {
        // When the bits are used up, the next two bytes are the next control word.
        if (bits == 0) {
            if (src + 2 > size)
                damaged("a block ends in the middle of a control word");
            control = (byteAt(block, src) << 8) | byteAt(block, src + 1);
            src += 2;
            bits = 16;
            // The low bits of the last control word are padding: the block may end here.
            continue;
        }
        // The highest bit comes first, matching the encoder's left shifts.
        const bool copy = control & 0x8000;
        control = (control << 1) & 0xFFFF;
        --bits;

        if (!copy) {
            if (out.size() >= BlockSize)
                damaged("a block decodes to more than 32768 bytes");
            out.push_back(block[src++]);
            continue;
        }

        if (src + 2 > size)
            damaged("a block ends in the middle of an item");
        const unsigned b0 = byteAt(block, src);
        const unsigned b1 = byteAt(block, src + 1);
        // The upper 12 bits of the big-endian word give the distance; 0 means a run item follows
        // instead of a copy.
        const std::size_t offset = b0 * 16 + (b1 >> 4);
        if (offset != 0) {
            const std::size_t length = (b1 & 0x0F) + MinCopy;
            src += 2;
            if (offset > out.size())
                damaged("a copy reaches before the start of its block");
            if (out.size() + length > BlockSize)
                damaged("a block decodes to more than 32768 bytes");
            // Byte by byte: a copy may overlap the bytes it is writing.
            for (std::size_t i = 0; i < length; ++i)
                out.push_back(out[out.size() - offset]);
        } else {
            if (src + 4 > size)
                damaged("a block ends in the middle of an item");
            // Since the offset is 0, b1 is at most 15, so count lies between 16 and 4111.
            const std::size_t count = b1 * 256 + byteAt(block, src + 2) + MinRun;
            const char value = block[src + 3];
            src += 4;
            if (out.size() + count > BlockSize)
                damaged("a block decodes to more than 32768 bytes");
            out.append(count, value);
        }
    }
    return out;
}

std::string compress(std::string_view text)
{
    // The length field holds 32 bits.
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("LZRW1KH::compress: text longer than 4 GiB");

    std::string out(Signature);
    appendLittleEndian(out, static_cast<std::uint32_t>(text.size()), 4);
    std::size_t pos = 0;
    std::size_t pieceSize;
    // A full last piece is followed by an empty one, so the reader always meets a short block.
    do {
        // For example, 70000 bytes give pieces of 32768, 32768 and 4464; 65536 bytes give 32768,
        // 32768 and an empty piece, stored as one byte.
        pieceSize = std::min(BlockSize, text.size() - pos);
        const std::string block = compressBlock(text.substr(pos, pieceSize));
        // A block is at most 32769 bytes, so its size fits the 2-byte field.
        appendLittleEndian(out, static_cast<std::uint32_t>(block.size()), 2);
        out += block;
        pos += pieceSize;
    } while (pieceSize == BlockSize);
    return out;
}

std::string decompress(std::string_view container, std::string_view fileName, std::size_t maxLength)
{
    // A container shorter than four bytes yields a shorter view, which matches neither signature.
    const std::string_view signature = container.substr(0, Signature.size());
    if (signature == SlowSignature)
        throw Error(std::string(fileName)
                    + " : Lzrw1 decompression : this file was written with the slower \"!HZL\" method,"
                      " which the game does not read !");
    if (signature != Signature || container.size() < HeaderSize)
        throw Error(std::string(fileName) + std::string(NoHeaderText));

    const std::uint32_t length = readLittleEndian(container, 4, 4);
    // This refusal happens before any block is decoded, so a forged length cannot force a large
    // allocation.
    if (length > maxLength)
        damaged("the text would be " + std::to_string(length) + " bytes long, more than the " + std::to_string(maxLength)
                + " bytes read at most");
    std::string out;
    // The length field is only trusted once the blocks bear it out.
    out.reserve(std::min<std::size_t>(length, container.size() * 4));
    std::size_t pos = HeaderSize;
    for (;;) {
        // Each block needs its 2-byte size field first.
        if (pos + 2 > container.size())
            damaged("the file ends before its last block");
        const std::size_t blockSize = readLittleEndian(container, pos, 2);
        pos += 2;
        // Comparing against the bytes that remain avoids overflowing pos + blockSize.
        if (blockSize > container.size() - pos)
            damaged("the file ends in the middle of a block");
        const std::string piece = decompressBlock(container.substr(pos, blockSize));
        pos += blockSize;
        // The check stops as soon as the output would exceed the stated length, not only at the
        // end.
        if (out.size() + piece.size() > length)
            throw Error(std::string(SizeMismatchText));
        out += piece;
        // The first block shorter than BlockSize ends the container, matching the short final
        // block compress always writes.
        if (piece.size() < BlockSize)
            break;
    }
    if (out.size() != length)
        throw Error(std::string(SizeMismatchText));
    return out;
}

} // namespace LZRW1KH
