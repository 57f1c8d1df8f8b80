/*
 * Turns a parsed form's fields into checked listing data. Each reader looks a field up by name
 * (one of the values if the key repeats) and checks its text, range or shape. It throws
 * BadGameField on the first failure, with a reason that names the field. readAnnouncement reads
 * its fields in a fixed order and reuses readSeats, so the earliest bad field decides the reason.
 */
#include "gameannouncement.h"

#include "textcheck.h"

#include <optional>

namespace {

const std::string &field(const std::multimap<std::string, std::string> &fields, const std::string &key)
{
    const auto it = fields.find(key);
    if (it == fields.end())
        throw BadGameField("missing field: " + key);
    return it->second;
}

std::string checkedText(const std::multimap<std::string, std::string> &fields, const std::string &key,
                        int maxLength)
{
    const std::string &text = field(fields, key);
    // The reason textProblem gives becomes the exception's message as it stands.
    if (const std::optional<std::string> problem = textProblem(key, text, maxLength))
        throw BadGameField(*problem);
    return text;
}

// A whole number from `lowest` to `highest` in plain digits.
int checkedNumber(const std::multimap<std::string, std::string> &fields, const std::string &key, int lowest,
                  int highest)
{
    const std::string &text = field(fields, key);
    // At most six digits, so the value never outgrows an int on its way.
    bool digits = !text.empty() && text.size() <= 6;
    int value = 0;
    for (std::size_t i = 0; digits && i < text.size(); ++i) {
        digits = text[i] >= '0' && text[i] <= '9';
        value = value * 10 + (text[i] - '0');
    }
    // An empty field, a sign, a space, more than six characters or a value out of range all end
    // here; for example, port "0" fails against a lowest of 1.
    if (!digits || value < lowest || value > highest)
        throw BadGameField(key + " is not a whole number from " + std::to_string(lowest) + " to "
                           + std::to_string(highest));
    return int(value);
}

} // namespace

GameSeats readSeats(const std::multimap<std::string, std::string> &fields)
{
    GameSeats seats;
    seats.taken = checkedNumber(fields, "taken", 0, SeatsAtATable);
    seats.free = checkedNumber(fields, "free", 0, SeatsAtATable);
    // Each count passes on its own but their sum is checked too: taken 4 and free 3 make 7 and are
    // refused.
    if (seats.taken + seats.free > SeatsAtATable)
        throw BadGameField("taken and free add up to more than " + std::to_string(SeatsAtATable) + " seats");
    seats.spectators = checkedNumber(fields, "spectators", 0, MaxSpectators);
    // "running" must be exactly "0" or "1"; any other text fails in checkedNumber.
    seats.running = checkedNumber(fields, "running", 0, 1) == 1;
    return seats;
}

GameAnnouncement readAnnouncement(const std::multimap<std::string, std::string> &fields)
{
    GameAnnouncement game;
    game.name = checkedText(fields, "name", MaxGameNameLength);
    game.host = checkedText(fields, "host", MaxHostNameLength);
    game.port = checkedNumber(fields, "port", 1, 65535);
    game.variant = field(fields, "variant");
    // Only these two exact spellings pass; the variant goes through no text check beyond this.
    if (game.variant != "normal" && game.variant != "classic")
        throw BadGameField("variant is neither normal nor classic");
    game.seats = readSeats(fields);
    game.version = checkedText(fields, "version", MaxVersionLength);
    return game;
}

std::string readToken(const std::multimap<std::string, std::string> &fields)
{
    const std::string &token = field(fields, "token");
    // The length is checked first, and uppercase hex digits are refused.
    bool hex = token.size() == std::size_t(TokenLength);
    for (const char c : token)
        hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    if (!hex)
        throw BadGameField("token is not " + std::to_string(TokenLength) + " lowercase hex digits");
    return token;
}
