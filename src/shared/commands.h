#pragma once

#include <string_view>

// The command names of the game protocol. Every message starts with one of
// these, followed by its fields, each after a "+". This is the only place a
// command name is spelled out.
namespace cmd {

// Client to host.
inline constexpr std::string_view logininfo = "CMD_logininfo";
inline constexpr std::string_view kickhim = "CMD_kickhim";
inline constexpr std::string_view chat = "CMD_chat";
inline constexpr std::string_view action = "CMD_action";
inline constexpr std::string_view startgame = "CMD_startgame";
inline constexpr std::string_view justwatch = "CMD_justwatch";
inline constexpr std::string_view selecttile = "CMD_selecttile";
inline constexpr std::string_view phrase = "CMD_phrase";
// Sent after login by a window started with an operator key; hosts without
// one ignore it like any unknown command.
inline constexpr std::string_view operatorkey = "CMD_operatorkey";

// Host to client (chat, action, phrase and startgame share their names with
// the client's messages above).
inline constexpr std::string_view sendlogininfo = "CMD_sendlogininfo";
inline constexpr std::string_view newplayerinfo = "CMD_newplayerinfo";
inline constexpr std::string_view havewrongversion = "CMD_havewrongversion";
inline constexpr std::string_view wrongversion = "CMD_wrongversion";
inline constexpr std::string_view existingplayers = "CMD_existingplayers";
inline constexpr std::string_view playerdisconnected = "CMD_playerdisconnected";
inline constexpr std::string_view nextplayer = "CMD_nextplayer";
inline constexpr std::string_view winner = "CMD_winner";
inline constexpr std::string_view full = "CMD_full";
inline constexpr std::string_view justwatching = "CMD_justwatching";
inline constexpr std::string_view settiles = "CMD_settiles";
inline constexpr std::string_view setnexttile = "CMD_setnexttile";
inline constexpr std::string_view error = "CMD_error";
inline constexpr std::string_view removetile = "CMD_removetile";
inline constexpr std::string_view setbonus = "CMD_setbonus";
inline constexpr std::string_view turnover = "CMD_turnover";
inline constexpr std::string_view bombed = "CMD_bombed";
inline constexpr std::string_view setnntile = "CMD_setnntile";
inline constexpr std::string_view postscores = "CMD_postscores";
inline constexpr std::string_view loadstats = "CMD_loadstats";
inline constexpr std::string_view resettiles = "CMD_resettiles";
inline constexpr std::string_view thepath = "CMD_thepath";
inline constexpr std::string_view resetbonus = "CMD_resetbonus";

} // namespace cmd
