#pragma once

// The addresses the game asks the web server for; the paths are fixed by the game.
namespace ScorePaths {

inline constexpr const char *NormalList = "/counter/quenzar.shtml";
inline constexpr const char *ClassicList = "/counter/reviruduzuvuzo2.shtml";
inline constexpr const char *NormalPost = "/scgi-bin/quenzar.cgi";
inline constexpr const char *ClassicPost = "/scgi-bin/reviruduzuvuzo2.cgi";
inline constexpr const char *Installer = "/lobby/korvsetup.exe";
inline constexpr const char *InstallerSignature = "/lobby/korvsetup.exe.sig";

// The directory of public games: the list for programs and for browsers, and
// what a host posts to list, keep and remove its game.
inline constexpr const char *GameList = "/games";
inline constexpr const char *GamePage = "/games.html";
inline constexpr const char *Announce = "/games/announce";
inline constexpr const char *Renew = "/games/renew";
inline constexpr const char *Withdraw = "/games/withdraw";

// The list page of a variant (1 Normal, 2 Classic).
inline const char *list(int variant)
{
    return variant == 2 ? ClassicList : NormalList;
}

} // namespace ScorePaths
