#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Messages of the game's protocol written in a test, without the terminator
// byte that the framer adds on the way out.

/** The command followed by each field after a "+". */
std::string message(std::string_view command, std::initializer_list<std::string_view> fields);

/** The command followed by "+" and fields already joined with "+". */
std::string message(std::string_view command, std::string_view fields);
