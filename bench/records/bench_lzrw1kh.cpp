// Throughput of the tally file codec: compression and decompression in MB/s on
// a tally-like text and on random bytes. Prints one Markdown table.
//
//   bench_lzrw1kh [--size BYTES] [--rounds N]

#include "lzrw1kh.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Lines as the tally writes them: counts, mostly small, and opponents' names.
std::string tallyLikeText(std::size_t size)
{
    static const char *const names[] = {"Zorbak", "Mira", "Quill", "Tessaly", "Ondo", "Pip", "Ravel", "Stellan"};
    // The fixed seed makes the same text on every run, so rates from different runs describe the
    // same input.
    std::mt19937 random(7);
    std::string text = "9\r\n";
    while (text.size() < size) {
        // Cases 2 and 3 both take the default, so about half the lines are one digit, a quarter
        // names and a quarter numbers below 100000.
        switch (random() % 4) {
        case 0: text += names[random() % 8]; break;
        case 1: text += std::to_string(random() % 100000); break;
        default: text += std::to_string(random() % 10);
        }
        text += "\r\n";
    }
    // Trimming makes the text exactly `size` bytes, even if that cuts the last line.
    text.resize(size);
    return text;
}

std::string randomBytes(std::size_t size)
{
    // Random bytes show the codec on input it can hardly shrink.
    std::mt19937 random(11);
    std::string text(size, '\0');
    for (char &c : text)
        c = char(random() & 0xFF);
    return text;
}

// Best of several rounds, in MB/s of text (10^6 bytes).
template<typename Work>
double bestRate(std::size_t textSize, int rounds, Work work)
{
    double best = 0;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // The fastest round wins, so one slow round does not lower the figure: 1048576 bytes in
        // 0.002 s gives about 524 MB/s.
        best = std::max(best, double(textSize) / 1e6 / seconds);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    std::size_t size = 1 << 20;
    int rounds = 15;
    // Options come as flag and value pairs, so a flag with no value after it is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--size"))
            size = std::strtoul(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--rounds"))
            rounds = std::max(1, std::atoi(argv[i + 1]));
    }

    std::string command;
    for (int i = 0; i < argc; ++i)
        command += (i ? " " : "") + std::string(i == 0 ? "bench_lzrw1kh" : argv[i]);
    std::printf("Command: `%s` (%zu-byte texts, best of %d rounds)\n\n", command.c_str(), size, rounds);
    std::printf("| text | size (bytes) | compressed (bytes) | ratio | compress (MB/s) | decompress (MB/s) |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");

    const std::pair<const char *, std::string> texts[] = {{"tally-like", tallyLikeText(size)},
                                                          {"random bytes", randomBytes(size)}};
    for (const auto &[label, text] : texts) {
        std::string packed;
        // `packed` keeps the last round's output, which the decompression rounds then read.
        const double compressRate = bestRate(text.size(), rounds, [&] { packed = LZRW1KH::compress(text); });
        std::string unpacked;
        const double decompressRate = bestRate(text.size(), rounds, [&] { unpacked = LZRW1KH::decompress(packed); });
        // The round trip is checked after timing, so a failure prints no row and exits with 1.
        if (unpacked != text) {
            std::fprintf(stderr, "bench_lzrw1kh: round trip of the %s text failed\n", label);
            return 1;
        }
        // The ratio is compressed size over text size: 400000 of 1048576 bytes prints 0.381.
        std::printf("| %s | %zu | %zu | %.3f | %.0f | %.0f |\n", label, text.size(), packed.size(),
                    double(packed.size()) / double(text.size()), compressRate, decompressRate);
    }
    return 0;
}
