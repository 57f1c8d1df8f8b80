#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The fields of an application/x-www-form-urlencoded body ("a=1&b=x+y%21"),
// decoded; nothing when a percent sign is not followed by two hex digits.
std::optional<std::multimap<std::string, std::string>> parseFormFields(std::string_view body);
