// The byte stream of a connection, cut anywhere into reads: the framer loses no byte, and every message it cuts goes through the host's dispatcher without harm.
#include "fields.h"
#include "framer.h"
#include "match.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

namespace {

class QuietOutput : public MatchOutput {
public:
    void send(int, const std::string &text) override
    {
        if (splitMessage(text).name.empty())
            std::abort(); // every message the host sends has a name and its "+"
    }
    void close(int) override {}
    bool showWinnersPath() const override { return true; }
    void log(const std::string &) override {}
};

// toInt takes exactly an optional "-" and digits whose value fits in 32 bits.
void checkNumber(std::string_view field)
{
    const std::string_view digits = field.substr(!field.empty() && field[0] == '-' ? 1 : 0);
    const bool shaped = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    std::optional<long long> expected;
    if (shaped) {
        errno = 0;
        const long long value = std::strtoll(std::string(field).c_str(), nullptr, 10);
        if (errno == 0 && value >= INT32_MIN && value <= INT32_MAX)
            expected = value;
    }
    std::optional<long long> got;
    try {
        got = toInt(field);
    } catch (const ConversionError &) {
    }
    if (got != expected)
        std::abort();
}

// The message as the field cutter sees it must put back together exactly.
void checkCutting(std::string_view message)
{
    const SplitMessage split = splitMessage(message);
    if (!split.name.empty() && std::string(split.name) + '+' + std::string(split.rest) != message)
        std::abort();
    FieldCutter cut(split.rest);
    std::string joined;
    bool first = true;
    while (!cut.atEnd()) {
        const std::string_view field = cut.text();
        joined += (first ? "" : "+") + std::string(field);
        first = false;
        checkNumber(field);
    }
    if (!split.rest.empty() && split.rest.back() == '+')
        joined += '+';
    if (joined != split.rest)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte sets the length of the reads; the rest is the stream.
    const std::size_t readLength = data[0] % 64 + 1;
    const std::string_view stream(reinterpret_cast<const char *>(data + 1), size - 1);

    Framer framer;
    std::deque<std::string> messages;
    for (std::size_t at = 0; at < stream.size(); at += readLength)
        framer.feed(stream.substr(at, readLength), messages);

    std::string rebuilt;
    for (const std::string &m : messages) {
        if (m.find(Framer::Terminator) != std::string::npos)
            std::abort();
        rebuilt += m;
        rebuilt += Framer::Terminator;
    }
    rebuilt += framer.pending();
    if (rebuilt != stream)
        std::abort();

    QuietOutput out;
    Random random(1);
    Match match(out, random);
    for (int k = 0; k < 3; ++k)
        match.connectionOpened();
    int slot = 0;
    for (const std::string &m : messages) {
        checkCutting(m);
        // What the host sends back goes over the wire as one message again.
        Framer echo;
        std::deque<std::string> again;
        echo.feed(Framer::frame(m), again);
        if (again.size() != 1 || again.front() != m || !echo.pending().empty())
            std::abort();
        match.dispatch(slot % 3 + 1, m);
        ++slot;
    }
    return 0;
}
