#pragma once

#include "gamedirectory.h"

#include <string>
#include <string_view>
#include <vector>

// Text as a JSON string, quotes included.
std::string jsonString(std::string_view text);

// The directory for programs: {"games":[{"name":..,"host":..,"address":..,"port":..,
// "variant":..,"taken":..,"free":..,"spectators":..,"running":..,"version":..}]}.
std::string renderGamesJson(const std::vector<ListedGame> &games);

// The directory for browsers: one table, newest game first, every text escaped.
std::string renderGamesPage(const std::vector<ListedGame> &games);
