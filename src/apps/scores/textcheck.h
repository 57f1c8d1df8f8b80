#pragma once

#include <optional>
#include <string>
#include <string_view>

// The number of characters of UTF-8 text, or nothing when the bytes are not UTF-8.
std::optional<int> utf8Length(std::string_view text);

// Whether the text holds a C0 control character or DEL.
bool hasControlCharacters(std::string_view text);

// Why a form field's text cannot be taken ("name is empty", "name is longer
// than 40 characters", ...); nothing when it is 1 to maxLength characters of
// UTF-8 without control characters.
std::optional<std::string> textProblem(std::string_view key, std::string_view text, int maxLength);
