#pragma once

#include "scorestore.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What one high-score page shows.
struct ScorePage
{
    int variant = 1;                  // 1 Normal, 2 Classic
    std::vector<ScoreEntry> entries;  // best first
    std::string notice;               // a plain line above the list; empty for none
    std::int64_t highlightId = 0;     // the entry to mark (a fresh posting); 0 for none
    std::string siteAddress;          // "http://host:port" before the links; empty for relative links
};

// Text made safe for HTML content and attribute values.
std::string htmlEscape(std::string_view text);

// The start of every page of the site, up to and with the opening body tag.
std::string pageHead(const std::string &title);

// The variant's name as the game's menus give it ("Normal", "Classic").
std::string variantName(int variant);

// A whole HTML page that reads in the game's HTML view (HTML 4, tables, little CSS) and in a browser.
std::string renderScorePage(const ScorePage &page);
