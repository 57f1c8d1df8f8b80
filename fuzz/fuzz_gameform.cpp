// The game directory's request bodies: any bytes as a form body are read as
// an announcement, a renewal and a withdrawal, and an announcement that is
// taken reaches the JSON list and the HTML page escaped: no quote ends a
// JSON string early, no markup from the body reaches the page, and what was
// taken is within the fields' bounds.
#include "formfields.h"
#include "gameannouncement.h"
#include "gamespage.h"
#include "textcheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

#define check(condition) \
    do { \
        if (!(condition)) { \
            std::fprintf(stderr, "fuzz_gameform: line %d: %s\n", __LINE__, #condition); \
            std::abort(); \
        } \
    } while (false)

// The JSON string's contents hold no bare quote, backslash pair aside, and no control character or '<'.
void checkJsonString(std::string_view json)
{
    check(json.size() >= 2 && json.front() == '"' && json.back() == '"');
    for (std::size_t i = 1; i + 1 < json.size(); ++i) {
        const unsigned char c = json[i];
        check(c >= 0x20 && c != '"' && c != '<' && c != 0x7F);
        if (c == '\\') {
            ++i;
            check(i + 1 < json.size());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char *>(data), size);
    const auto fields = parseFormFields(body);
    if (!fields)
        return 0;
    try {
        check(readToken(*fields).size() == std::size_t(TokenLength));
    } catch (const BadGameField &) {
    }
    try {
        const GameSeats seats = readSeats(*fields);
        check(seats.taken + seats.free <= SeatsAtATable && seats.spectators <= MaxSpectators);
    } catch (const BadGameField &) {
    }
    GameAnnouncement game;
    try {
        game = readAnnouncement(*fields);
    } catch (const BadGameField &bad) {
        check(*bad.what() != '\0');
        return 0;
    }
    check(utf8Length(game.name).value_or(99) <= MaxGameNameLength);
    check(utf8Length(game.host).value_or(99) <= MaxHostNameLength);
    check(game.port >= 1 && game.port <= 65535);
    checkJsonString(jsonString(game.name));
    checkJsonString(jsonString(game.host));

    const std::vector<ListedGame> listed = {{game, "2001:db8::7"}};
    const std::string json = renderGamesJson(listed);
    check(json.find('<') == std::string::npos);
    const std::string page = renderGamesPage(listed);
    // Every '<' of the page opens one of its own tags.
    for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
        const char next = at + 1 < page.size() ? page[at + 1] : '\0';
        check((next >= 'a' && next <= 'z') || next == '/' || next == '!');
    }
    check(page.find("<td class=\"game\">") != std::string::npos);
    return 0;
}
