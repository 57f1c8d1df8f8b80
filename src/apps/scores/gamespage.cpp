/*
 * Renders the directory's listings in two forms: a JSON document for programs and an HTML page
 * with one table for browsers. jsonString escapes every text field of the JSON. The page uses the
 * score page's head, htmlEscape and variantName, and shows each address joined to its port. Both
 * keep the order of the vector they are given.
 */
#include "gamespage.h"

#include "scorepage.h"

#include <cstdio>

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        // Also kept out of the text: a page that embeds the answer in a script stays whole.
        case '<': out += "\\u003c"; break;
        case '>': out += "\\u003e"; break;
        case '&': out += "\\u0026"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string renderGamesJson(const std::vector<ListedGame> &games)
{
    std::string json = "{\"games\":[";
    // About 200 bytes a game is only a capacity hint; the string grows past it if needed.
    json.reserve(16 + games.size() * 200);
    bool first = true;
    for (const ListedGame &listed : games) {
        const GameAnnouncement &game = listed.game;
        // The flag puts a comma before every object but the first.
        if (!first)
            json += ',';
        first = false;
        // Numbers and the boolean go in bare; only the text fields pass through jsonString.
        json += "{\"name\":" + jsonString(game.name) + ",\"host\":" + jsonString(game.host)
                + ",\"address\":" + jsonString(listed.address) + ",\"port\":" + std::to_string(game.port)
                + ",\"variant\":" + jsonString(game.variant) + ",\"taken\":" + std::to_string(game.seats.taken)
                + ",\"free\":" + std::to_string(game.seats.free)
                + ",\"spectators\":" + std::to_string(game.seats.spectators)
                + ",\"running\":" + (game.seats.running ? "true" : "false")
                + ",\"version\":" + jsonString(game.version) + "}";
    }
    return json + "]}";
}

std::string renderGamesPage(const std::vector<ListedGame> &games)
{
    std::string html = pageHead("Quenzar - Public Games");
    html.reserve(html.size() + 256 + games.size() * 300);
    html += "<h1>Quenzar Public Games</h1>\n";
    // With no listings the page is closed at once, without an empty table.
    if (games.empty()) {
        html += "<p class=\"empty\">No games are listed right now.</p>\n</body>\n</html>\n";
        return html;
    }
    html += "<table class=\"scores\" id=\"games\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\">\n"
            "<tr><th align=\"left\">Game</th><th align=\"left\">Host</th><th align=\"left\">Address</th>"
            "<th align=\"left\">Variant</th><th align=\"right\">Players</th><th align=\"right\">Free</th>"
            "<th align=\"right\">Spectators</th><th align=\"left\">Running</th><th align=\"left\">Version</th></tr>\n";
    for (const ListedGame &listed : games) {
        const GameAnnouncement &game = listed.game;
        // An IPv6 address takes brackets before its port, as a player types it to join.
        const bool v6 = listed.address.find(':') != std::string::npos;
        const std::string place =
            (v6 ? "[" + listed.address + "]" : listed.address) + ":" + std::to_string(game.port);
        // Any variant other than "classic" is shown under variant 1's name.
        html += "<tr><td class=\"game\">" + htmlEscape(game.name) + "</td><td class=\"host\">" + htmlEscape(game.host)
                + "</td><td class=\"address\">" + htmlEscape(place) + "</td><td class=\"variant\">"
                + variantName(game.variant == "classic" ? 2 : 1) + "</td><td align=\"right\">"
                + std::to_string(game.seats.taken) + "</td><td align=\"right\">" + std::to_string(game.seats.free)
                + "</td><td align=\"right\">" + std::to_string(game.seats.spectators) + "</td><td>"
                + (game.seats.running ? "yes" : "no") + "</td><td class=\"version\">" + htmlEscape(game.version)
                + "</td></tr>\n";
    }
    html += "</table>\n</body>\n</html>\n";
    return html;
}
