/*
 * Builds the high-score HTML pages. pageHead() opens every page with the shared style, and
 * renderScorePage() adds a heading, links to both variants, an optional notice, then either an
 * empty-list line or a ranked table. htmlEscape() is applied to every text that comes from a
 * player or a request.
 */
#include "scorepage.h"

#include "scorepaths.h"

namespace {

// Colours chosen for the game's view, whose default background is black.
constexpr const char *Style = R"(<style type="text/css">
body { background-color: #000000; color: #e6e6e6; font-family: "Times New Roman", serif; }
h1 { color: #ffd24a; font-size: 18pt; margin-bottom: 4px; }
p.notice { color: #9fe89f; font-weight: bold; }
p.empty { color: #b0b0b0; font-style: italic; }
table.scores { border-collapse: collapse; }
table.scores th { background-color: #23306b; color: #ffffff; padding: 3px 10px; }
table.scores td { padding: 2px 10px; border-bottom: 1px solid #303030; }
tr.posted td { background-color: #4a3a00; color: #ffffff; font-weight: bold; }
a { color: #8cc4ff; }
</style>
)";

// The page's own variant is shown as bold text and the other one as a link. Called once for each
// variant, so the pair always reads Normal | Classic.
void appendLink(std::string &html, const ScorePage &page, int variant)
{
    const std::string label = variantName(variant) + " High Scores";
    if (variant == page.variant) {
        html += "<b>" + label + "</b>";
        return;
    }
    // The site address and the path are escaped together because they go inside a double-quoted
    // attribute. With an empty site address the link is relative.
    html += "<a href=\"" + htmlEscape(page.siteAddress + ScorePaths::list(variant)) + "\">" + label + "</a>";
}

} // namespace

// Escapes the five characters that can end a text or a quoted attribute. For example, `a<b "c"`
// becomes `a&lt;b &quot;c&quot;`. Every other byte, including UTF-8 bytes, is copied as it is.
std::string htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string pageHead(const std::string &title)
{
    std::string html =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">\n"
        "<html>\n<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
        "<title>" + htmlEscape(title) + "</title>\n";
    // The stylesheet goes inside the head. The body tag repeats its colours as HTML 4 attributes,
    // for a view that reads only those.
    html += Style;
    html += "</head>\n<body bgcolor=\"#000000\" text=\"#e6e6e6\" link=\"#8cc4ff\" vlink=\"#8cc4ff\">\n";
    return html;
}

std::string variantName(int variant)
{
    // Any variant other than 2 is named Normal, matching ScoreLimits and ScorePaths::list.
    return variant == 2 ? "Classic" : "Normal";
}

std::string renderScorePage(const ScorePage &page)
{
    const std::string heading = variantName(page.variant) + " High Scores";
    std::string html;
    // A capacity guess only: about 160 bytes per row plus the head. The page grows past it if
    // needed.
    html.reserve(512 + page.entries.size() * 160);
    html += pageHead("Quenzar - " + heading);
    html += "<h1>Quenzar " + heading + "</h1>\n<p>";
    appendLink(html, page, 1);
    html += " &nbsp;|&nbsp; ";
    appendLink(html, page, 2);
    html += "</p>\n";
    // The notice is escaped because it carries the player's posted name.
    if (!page.notice.empty())
        html += "<p class=\"notice\"><font color=\"#9fe89f\">" + htmlEscape(page.notice) + "</font></p>\n";

    // An empty list ends the page here with the closing tags and no table.
    if (page.entries.empty()) {
        html += "<p class=\"empty\">No scores yet: be the first!</p>\n</body>\n</html>\n";
        return html;
    }

    html += "<table class=\"scores\" id=\"scores\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\">\n"
            "<tr><th align=\"right\">Rank</th><th align=\"left\">Name</th>"
            "<th align=\"right\">Score</th><th align=\"left\">Date</th></tr>\n";
    // Ranks follow the order of `entries`, starting at 1, so the caller must pass them best first.
    int rank = 0;
    for (const ScoreEntry &entry : page.entries) {
        ++rank;
        // The row whose id equals highlightId gets both the CSS class and a bgcolor attribute, so
        // either kind of view marks it.
        const bool posted = entry.id == page.highlightId;
        html += posted ? "<tr class=\"posted\" bgcolor=\"#4a3a00\">" : "<tr>";
        html += "<td align=\"right\">" + std::to_string(rank) + "</td>"
                "<td class=\"name\">" + htmlEscape(entry.name) + "</td>"
                "<td class=\"score\" align=\"right\">" + std::to_string(entry.score) + "</td>"
                "<td class=\"date\">" + htmlEscape(entry.date) + "</td></tr>\n";
    }
    html += "</table>\n</body>\n</html>\n";
    return html;
}
