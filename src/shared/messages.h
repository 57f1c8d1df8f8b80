#pragma once

#include "commands.h"
#include "tiles.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One struct per message of the game protocol. Each knows its command name,
// reads itself from the fields after that name (`parse`, given what follows
// the first "+") and writes itself back as the text that goes on the wire
// (`text`, without the terminator, which the framer adds).
//
// parse() throws ConversionError when a number field does not convert; it
// builds a fresh value, so a failed parse leaves nothing half changed.
// text() of a parsed message gives back the same bytes for everything the
// host sends.
//
// Where a command name travels both ways with different fields (chat, action,
// phrase, startgame), the client's message carries the word "Request".
namespace msg {

/** A cell and a code: one group of a deal, a bonus layer or a bomb's blast. */
struct CellCode {
    int x = 0;
    int y = 0;
    int code = 0;
    bool operator==(const CellCode &) const = default;
};
using CellCodes = std::vector<CellCode>;

/** The 36 groups of a whole layer, column by column (x-major), zeros included. */
CellCodes layerCodes(const Board &layer);

/** A cell named in a message: x first, then y. */
struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell &) const = default;
};

// ---- client to host ----

/** "CMD_logininfo+slot+version+name": the reply to "sendlogininfo"; a "+" in the name is kept. */
struct LoginInfo {
    static constexpr std::string_view name = cmd::logininfo;
    int slot = 0;
    std::string version;
    std::string playername;
    static LoginInfo parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_operatorkey+key": sent after login by a window started with a headless host's operator key; hosts without one ignore it. */
struct OperatorKey {
    static constexpr std::string_view name = cmd::operatorkey;
    std::string key;
    static OperatorKey parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_kickhim+sender+target+": the hosting player removes a slot. */
struct KickHim {
    static constexpr std::string_view name = cmd::kickhim;
    int sender = 0;
    int target = 0;
    static KickHim parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_chat+slot+text|colour": a typed chat line; the text is the last field. */
struct ChatRequest {
    static constexpr std::string_view name = cmd::chat;
    int slot = 0;
    std::string line;
    static ChatRequest parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_action+slot+text|colour": a "/me" line without its "/me ". */
struct ActionRequest {
    static constexpr std::string_view name = cmd::action;
    int slot = 0;
    std::string line;
    static ActionRequest parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_phrase+slot+ says: phrase|colour": a phrase button; `line` is everything after the slot. */
struct PhraseRequest {
    static constexpr std::string_view name = cmd::phrase;
    /** What our windows put between the slot and the phrase. */
    static constexpr std::string_view says = " says: ";
    int slot = 0;
    std::string line;
    /** The request our windows send for a phrase (with its colour suffix). */
    static PhraseRequest saying(int slot, std::string_view phrase);
    static PhraseRequest parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_startgame+starter+variant+": the hosting player starts a game. */
struct StartGameRequest {
    static constexpr std::string_view name = cmd::startgame;
    std::string starter;
    int variant = 0;
    /** Cut from the right, so that a "+" in the starter's name does not take the variant's place. */
    static StartGameRequest parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_justwatch+slot+mode": mode "1" starts watching, "2" plays again. */
struct JustWatch {
    static constexpr std::string_view name = cmd::justwatch;
    static constexpr std::string_view watching = "1";
    static constexpr std::string_view playing = "2";
    int slot = 0;
    /** Kept as sent: anything but "1" or "2" is refused by the host, not misread. */
    std::string mode;
    static JustWatch parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_selecttile+slot+x+y": a click on the board. */
struct SelectTile {
    static constexpr std::string_view name = cmd::selecttile;
    int slot = 0;
    int x = 0;
    int y = 0;
    static SelectTile parse(std::string_view rest);
    std::string text() const;
};

// ---- host to client ----

/** "CMD_sendlogininfo+slot": the host hands a new connection its slot. */
struct SendLoginInfo {
    static constexpr std::string_view name = cmd::sendlogininfo;
    int slot = 0;
    static SendLoginInfo parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_chat+line": a relayed chat line, "name chats: text|colour". */
struct Chat {
    static constexpr std::string_view name = cmd::chat;
    std::string line;
    static Chat parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_action+line": a relayed action line, "name text|colour". */
struct Action {
    static constexpr std::string_view name = cmd::action;
    std::string line;
    static Action parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_phrase+line": a relayed phrase, "name  says: phrase|colour". */
struct Phrase {
    static constexpr std::string_view name = cmd::phrase;
    std::string line;
    static Phrase parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_newplayerinfo+slot+name": a slot logged in (sent to everyone, the new slot too). */
struct NewPlayerInfo {
    static constexpr std::string_view name = cmd::newplayerinfo;
    int slot = 0;
    std::string playername;
    static NewPlayerInfo parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_havewrongversion+name": tells the hosting player that a newcomer runs another version. */
struct HaveWrongVersion {
    static constexpr std::string_view name = cmd::havewrongversion;
    std::string playername;
    static HaveWrongVersion parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_wrongversion+": tells a newcomer that the host runs another version. */
struct WrongVersion {
    static constexpr std::string_view name = cmd::wrongversion;
    static WrongVersion parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_existingplayers+slot+name": one slot already there, told to a newcomer. */
struct ExistingPlayers {
    static constexpr std::string_view name = cmd::existingplayers;
    int slot = 0;
    std::string playername;
    static ExistingPlayers parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_playerdisconnected+slot+name": a slot's connection closed. */
struct PlayerDisconnected {
    static constexpr std::string_view name = cmd::playerdisconnected;
    int slot = 0;
    std::string playername;
    static PlayerDisconnected parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_startgame+starter+variant+rounds+": a game begins. */
struct StartGame {
    static constexpr std::string_view name = cmd::startgame;
    std::string starter;
    int variant = 0;
    int rounds = 0;
    /** Cut from the right, so that a "+" in the starter's name is kept. */
    static StartGame parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_nextplayer+round+slot": a round begins for that seat (rounds count from 1). */
struct NextPlayer {
    static constexpr std::string_view name = cmd::nextplayer;
    int round = 0;
    int slot = 0;
    static NextPlayer parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_winner+name": the game is over. */
struct Winner {
    static constexpr std::string_view name = cmd::winner;
    std::string playername;
    static Winner parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_full+": every slot is taken; the connection closes next. */
struct Full {
    static constexpr std::string_view name = cmd::full;
    static Full parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_justwatching+slot+mode": a seat started ("1") or stopped ("2") watching. */
struct JustWatching {
    static constexpr std::string_view name = cmd::justwatching;
    int slot = 0;
    std::string mode;
    static JustWatching parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_settiles" then "+x+y+tile" per cell: a round's deal. */
struct SetTiles {
    static constexpr std::string_view name = cmd::settiles;
    CellCodes cells;
    static SetTiles parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_setnexttile+current+next": the seat's Current and Next. */
struct SetNextTile {
    static constexpr std::string_view name = cmd::setnexttile;
    int current = 0;
    int next = 0;
    static SetNextTile parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_error+3": the click was not a legal move. */
struct Error {
    static constexpr std::string_view name = cmd::error;
    static constexpr int illegalMove = 3;
    int code = illegalMove;
    static Error parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_removetile+slot+x+y+link+trailscore+tilescore+totalscore": a legal click. */
struct RemoveTile {
    static constexpr std::string_view name = cmd::removetile;
    int slot = 0;
    int x = 0;
    int y = 0;
    int link = 0;
    int trailscore = 0;
    int tilescore = 0;
    int totalscore = 0;
    static RemoveTile parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_setbonus" then "+x+y+code" per bonus placed, in the order placed. */
struct SetBonus {
    static constexpr std::string_view name = cmd::setbonus;
    CellCodes cells;
    static SetBonus parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_turnover+slot+value+totalscore+reason": a seat's round is over. */
struct TurnOver {
    static constexpr std::string_view name = cmd::turnover;
    static constexpr int cleared = 2;  // the seat emptied its board
    static constexpr int timedOut = 3; // the round's clock ran out
    int slot = 0;
    /** The seat's Next when cleared, its round score when timed out; nobody reads it. */
    int value = 0;
    int totalscore = 0;
    int reason = 0;
    static TurnOver parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_bombed+slot+link+trailscore+tilescore+totalscore" then "+x+y" per blasted cell. */
struct Bombed {
    static constexpr std::string_view name = cmd::bombed;
    int slot = 0;
    int link = 0;
    int trailscore = 0;
    int tilescore = 0;
    int totalscore = 0;
    std::vector<Cell> cells;
    static Bombed parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_setnntile+tile": the tile that follows Next. */
struct SetNNTile {
    static constexpr std::string_view name = cmd::setnntile;
    int tile = 0;
    static SetNNTile parse(std::string_view rest);
    std::string text() const;
};

/** One seat's line of the score table. */
struct SeatScore {
    int slot = 0;
    int totalscore = 0;
    int roundscore = 0;
    bool operator==(const SeatScore &) const = default;
};

/** "CMD_postscores" then "+slot+totalscore+roundscore" per seat. */
struct PostScores {
    static constexpr std::string_view name = cmd::postscores;
    std::vector<SeatScore> seats;
    static PostScores parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_loadstats+variant+": the variant of a game already running, for a newcomer. */
struct LoadStats {
    static constexpr std::string_view name = cmd::loadstats;
    int variant = 0;
    static LoadStats parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_resettiles" then the 36 groups of the round's deal: the winner's path board. */
struct ResetTiles {
    static constexpr std::string_view name = cmd::resettiles;
    CellCodes cells;
    static ResetTiles parse(std::string_view rest);
    std::string text() const;
};

/** "CMD_resetbonus" then the 36 groups of the round's bonus layer, zeros included. */
struct ResetBonus {
    static constexpr std::string_view name = cmd::resetbonus;
    CellCodes cells;
    static ResetBonus parse(std::string_view rest);
    std::string text() const;
};

/** One step of the winner's path. */
struct PathMove {
    /** "f" a clicked cell, "t" a cell blasted by a bomb. */
    std::string kind = "f";
    int x = -1;
    int y = -1;
    int link = -1;
    /** Shown as sent: "0" means nothing to show. */
    std::string tilescore;
    /** The round's score after this step, shown as sent. */
    std::string score;
    int current = 0;
    int next = 0;
    bool operator==(const PathMove &) const = default;
};

/** "CMD_thepath+name" then 36 moves "+kind+x+y+link+tilescore+score+current+next", then "+s+roundscore+". */
struct ThePath {
    static constexpr std::string_view name = cmd::thepath;
    std::string playername;
    /** Every entry as sent, the padding off the board included. */
    std::vector<PathMove> moves;
    /** The best player's round score, after "s"; missing when the text ends before it. */
    std::optional<std::string> roundscore;
    static ThePath parse(std::string_view rest);
    /** Like parse(), but keeps the moves read before an unreadable field and names that field in `error`. */
    static ThePath parseReadable(std::string_view rest, std::string &error);
    std::string text() const;
};

} // namespace msg
