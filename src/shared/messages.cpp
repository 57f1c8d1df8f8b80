/*
 * Implements each protocol message's parse and text. Each parse reads fields with FieldCutter in
 * the order its text writes them. Names and relayed lines come last and are read as the remainder,
 * so a "+" inside them stays part of them. Deals, bonus layers, blasts and score tables repeat
 * fixed groups of numbers until the fields run out. The startgame messages are cut from the right
 * instead, because their name comes first. text methods chain Message::add; a closing add("") ends
 * the text with the "+" those commands carry.
 */
#include "messages.h"

#include "fields.h"
#include "message.h"

namespace msg {

namespace {

// Three numbers per cell, x, y and code, in the order cellCodesText writes them.
CellCodes readCellCodes(std::string_view rest)
{
    CellCodes cells;
    FieldCutter cut(rest);
    while (!cut.atEnd()) {
        CellCode cell;
        cell.x = cut.number();
        cell.y = cut.number();
        cell.code = cut.number();
        cells.push_back(cell);
    }
    return cells;
}

// Shared by SetTiles, SetBonus, ResetTiles and ResetBonus, whose texts differ only in the command
// name.
std::string cellCodesText(std::string_view name, const CellCodes &cells)
{
    Message message(name);
    for (const CellCode &cell : cells)
        message.add(cell.x).add(cell.y).add(cell.code);
    return message.text();
}

// A slot and the rest of the message as one text (names, relayed lines).
template <typename T>
T slotAndText(std::string_view rest)
{
    FieldCutter cut(rest);
    T message;
    message.slot = cut.number();
    // The requires checks pick the field by member name: playername for name messages, mode for
    // watch messages, otherwise line.
    if constexpr (requires { &T::playername; })
        message.playername = cut.remainder();
    else if constexpr (requires { &T::mode; })
        message.mode = cut.remainder();
    else
        message.line = cut.remainder();
    return message;
}

// The fields of "name+number+...+number+" read from the right: the last
// `count` numbers, and everything before them as the name, "+" signs and all.
struct RightCut {
    std::string_view name;
    std::vector<int> numbers;
};

// For rest "Ann+Lee+4+" and count 1, the trailing "+" goes, rfind finds the "+" before "4", and
// the name is "Ann+Lee".
RightCut cutFromTheRight(std::string_view rest, int count)
{
    std::string_view body = rest;
    if (!body.empty() && body.back() == '+')
        body.remove_suffix(1);
    RightCut cut;
    cut.numbers.resize(count);
    for (int k = count - 1; k >= 0; --k) {
        const auto plus = body.rfind('+');
        if (plus == std::string_view::npos) {
            // The first field: a number when no name comes before it, and the
            // message is short of fields when more numbers were due.
            cut.numbers[k] = toInt(body);
            // Numbers still due when no "+" is left: converting an empty field makes the short
            // message fail as an unreadable number field would.
            if (k > 0)
                toInt(std::string_view());
            return cut;
        }
        cut.numbers[k] = toInt(body.substr(plus + 1));
        body = body.substr(0, plus);
    }
    // Whatever is left, "+" signs included, is the name.
    cut.name = body;
    return cut;
}

} // namespace

CellCodes layerCodes(const Board &layer)
{
    CellCodes cells;
    // boardsize squared groups, x in the outer loop, so the cells go column by column.
    cells.reserve(boardsize * boardsize);
    for (int x = 0; x < boardsize; ++x)
        for (int y = 0; y < boardsize; ++y)
            cells.push_back({x, y, layer[x][y]});
    return cells;
}

// ---- client to host ----

LoginInfo LoginInfo::parse(std::string_view rest)
{
    FieldCutter cut(rest);
    LoginInfo message;
    message.slot = cut.number();
    message.version = cut.text();
    message.playername = cut.remainder();
    return message;
}

std::string LoginInfo::text() const
{
    // The name goes last so that parse can take it as the remainder, keeping any "+" in it.
    return Message(name).add(slot).add(version).add(playername);
}

OperatorKey OperatorKey::parse(std::string_view rest)
{
    // The whole rest is the key, so a "+" inside it is kept.
    return {std::string(rest)};
}

std::string OperatorKey::text() const
{
    return Message(name).add(key);
}

KickHim KickHim::parse(std::string_view rest)
{
    FieldCutter cut(rest);
    KickHim message;
    message.sender = cut.number();
    message.target = cut.number();
    return message;
}

std::string KickHim::text() const
{
    // add("") ends the text with a "+" after the target; parse reads only the two numbers before
    // it.
    return Message(name).add(sender).add(target).add("");
}

ChatRequest ChatRequest::parse(std::string_view rest)
{
    return slotAndText<ChatRequest>(rest);
}

std::string ChatRequest::text() const
{
    return Message(name).add(slot).add(line);
}

ActionRequest ActionRequest::parse(std::string_view rest)
{
    return slotAndText<ActionRequest>(rest);
}

std::string ActionRequest::text() const
{
    return Message(name).add(slot).add(line);
}

PhraseRequest PhraseRequest::saying(int slot, std::string_view phrase)
{
    // The line is " says: " followed by the phrase: slot 2 with "Hello" gives line " says: Hello".
    return {slot, std::string(says) + std::string(phrase)};
}

PhraseRequest PhraseRequest::parse(std::string_view rest)
{
    return slotAndText<PhraseRequest>(rest);
}

std::string PhraseRequest::text() const
{
    return Message(name).add(slot).add(line);
}

StartGameRequest StartGameRequest::parse(std::string_view rest)
{
    // One number from the right: "Ann+Lee+4+" gives starter "Ann+Lee" and variant 4.
    const RightCut cut = cutFromTheRight(rest, 1);
    return {std::string(cut.name), cut.numbers[0]};
}

std::string StartGameRequest::text() const
{
    // The trailing "+" written here is the one cutFromTheRight strips before cutting.
    return Message(name).add(starter).add(variant).add("");
}

JustWatch JustWatch::parse(std::string_view rest)
{
    return slotAndText<JustWatch>(rest);
}

std::string JustWatch::text() const
{
    return Message(name).add(slot).add(mode);
}

SelectTile SelectTile::parse(std::string_view rest)
{
    FieldCutter cut(rest);
    SelectTile message;
    message.slot = cut.number();
    message.x = cut.number();
    message.y = cut.number();
    return message;
}

std::string SelectTile::text() const
{
    return Message(name).add(slot).add(x).add(y);
}

// ---- host to client ----

SendLoginInfo SendLoginInfo::parse(std::string_view rest)
{
    return {FieldCutter(rest).number()};
}

std::string SendLoginInfo::text() const
{
    return Message(name).add(slot);
}

Chat Chat::parse(std::string_view rest)
{
    // Relayed lines are kept whole, "+" signs included.
    return {std::string(rest)};
}

std::string Chat::text() const
{
    return Message(name).add(line);
}

Action Action::parse(std::string_view rest)
{
    return {std::string(rest)};
}

std::string Action::text() const
{
    return Message(name).add(line);
}

Phrase Phrase::parse(std::string_view rest)
{
    return {std::string(rest)};
}

std::string Phrase::text() const
{
    return Message(name).add(line);
}

NewPlayerInfo NewPlayerInfo::parse(std::string_view rest)
{
    return slotAndText<NewPlayerInfo>(rest);
}

std::string NewPlayerInfo::text() const
{
    return Message(name).add(slot).add(playername);
}

HaveWrongVersion HaveWrongVersion::parse(std::string_view rest)
{
    return {std::string(rest)};
}

std::string HaveWrongVersion::text() const
{
    return Message(name).add(playername);
}

// No fields; text() still ends in "+", added by Message::text.
WrongVersion WrongVersion::parse(std::string_view)
{
    return {};
}

std::string WrongVersion::text() const
{
    return Message(name);
}

ExistingPlayers ExistingPlayers::parse(std::string_view rest)
{
    return slotAndText<ExistingPlayers>(rest);
}

std::string ExistingPlayers::text() const
{
    return Message(name).add(slot).add(playername);
}

PlayerDisconnected PlayerDisconnected::parse(std::string_view rest)
{
    return slotAndText<PlayerDisconnected>(rest);
}

std::string PlayerDisconnected::text() const
{
    return Message(name).add(slot).add(playername);
}

StartGame StartGame::parse(std::string_view rest)
{
    // Two numbers from the right: "Ann+3+5+" gives starter "Ann", variant 3 and rounds 5.
    const RightCut cut = cutFromTheRight(rest, 2);
    return {std::string(cut.name), cut.numbers[0], cut.numbers[1]};
}

std::string StartGame::text() const
{
    return Message(name).add(starter).add(variant).add(rounds).add("");
}

NextPlayer NextPlayer::parse(std::string_view rest)
{
    FieldCutter cut(rest);
    NextPlayer message;
    // The round comes before the slot, unlike most messages, which start with the slot.
    message.round = cut.number();
    message.slot = cut.number();
    return message;
}

std::string NextPlayer::text() const
{
    return Message(name).add(round).add(slot);
}

Winner Winner::parse(std::string_view rest)
{
    return {std::string(rest)};
}

std::string Winner::text() const
{
    return Message(name).add(playername);
}

Full Full::parse(std::string_view)
{
    return {};
}

std::string Full::text() const
{
    return Message(name);
}

JustWatching JustWatching::parse(std::string_view rest)
{
    return slotAndText<JustWatching>(rest);
}

std::string JustWatching::text() const
{
    return Message(name).add(slot).add(mode);
}

SetTiles SetTiles::parse(std::string_view rest)
{
    return {readCellCodes(rest)};
}

std::string SetTiles::text() const
{
    return cellCodesText(name, cells);
}

SetNextTile SetNextTile::parse(std::string_view rest)
{
    FieldCutter cut(rest);
    SetNextTile message;
    message.current = cut.number();
    message.next = cut.number();
    return message;
}

std::string SetNextTile::text() const
{
    return Message(name).add(current).add(next);
}

Error Error::parse(std::string_view rest)
{
    return {FieldCutter(rest).number()};
}

std::string Error::text() const
{
    return Message(name).add(code);
}

RemoveTile RemoveTile::parse(std::string_view rest)
{
    FieldCutter cut(rest);
    RemoveTile message;
    message.slot = cut.number();
    message.x = cut.number();
    message.y = cut.number();
    message.link = cut.number();
    message.trailscore = cut.number();
    message.tilescore = cut.number();
    message.totalscore = cut.number();
    return message;
}

std::string RemoveTile::text() const
{
    return Message(name).add(slot).add(x).add(y).add(link).add(trailscore).add(tilescore).add(totalscore);
}

SetBonus SetBonus::parse(std::string_view rest)
{
    return {readCellCodes(rest)};
}

std::string SetBonus::text() const
{
    return cellCodesText(name, cells);
}

TurnOver TurnOver::parse(std::string_view rest)
{
    FieldCutter cut(rest);
    TurnOver message;
    message.slot = cut.number();
    message.value = cut.number();
    message.totalscore = cut.number();
    message.reason = cut.number();
    return message;
}

std::string TurnOver::text() const
{
    return Message(name).add(slot).add(value).add(totalscore).add(reason);
}

Bombed Bombed::parse(std::string_view rest)
{
    FieldCutter cut(rest);
    Bombed message;
    message.slot = cut.number();
    message.link = cut.number();
    message.trailscore = cut.number();
    message.tilescore = cut.number();
    message.totalscore = cut.number();
    // After the five fixed numbers, x and y pairs follow, one per blasted cell, until the fields
    // run out.
    while (!cut.atEnd()) {
        Cell cell;
        cell.x = cut.number();
        cell.y = cut.number();
        message.cells.push_back(cell);
    }
    return message;
}

std::string Bombed::text() const
{
    Message message(name);
    message.add(slot).add(link).add(trailscore).add(tilescore).add(totalscore);
    for (const Cell &cell : cells)
        message.add(cell.x).add(cell.y);
    // Converted through Message's operator std::string, so a blast with no cells still ends in a
    // field.
    return message;
}

SetNNTile SetNNTile::parse(std::string_view rest)
{
    return {FieldCutter(rest).number()};
}

std::string SetNNTile::text() const
{
    return Message(name).add(tile);
}

PostScores PostScores::parse(std::string_view rest)
{
    PostScores message;
    FieldCutter cut(rest);
    // Slot, total score and round score for each seat, until the fields run out.
    while (!cut.atEnd()) {
        SeatScore seat;
        seat.slot = cut.number();
        seat.totalscore = cut.number();
        seat.roundscore = cut.number();
        message.seats.push_back(seat);
    }
    return message;
}

std::string PostScores::text() const
{
    Message message(name);
    for (const SeatScore &seat : seats)
        message.add(seat.slot).add(seat.totalscore).add(seat.roundscore);
    return message;
}

LoadStats LoadStats::parse(std::string_view rest)
{
    return {FieldCutter(rest).number()};
}

std::string LoadStats::text() const
{
    return Message(name).add(variant).add("");
}

ResetTiles ResetTiles::parse(std::string_view rest)
{
    return {readCellCodes(rest)};
}

std::string ResetTiles::text() const
{
    return cellCodesText(name, cells);
}

ResetBonus ResetBonus::parse(std::string_view rest)
{
    return {readCellCodes(rest)};
}

std::string ResetBonus::text() const
{
    return cellCodesText(name, cells);
}

ThePath ThePath::parseReadable(std::string_view rest, std::string &error)
{
    // Cleared first, so an empty error afterwards means the whole text was read.
    error.clear();
    FieldCutter cut(rest);
    ThePath path;
    // Unlike other name fields, the name here is one field, so the moves start right after it.
    path.playername = cut.text();
    try {
        while (!cut.atEnd()) {
            const std::string_view kind = cut.text();
            // "s" ends the moves; the next field is the round score, and anything after it is not
            // read.
            if (kind == "s") {
                path.roundscore = std::string(cut.text());
                break;
            }
            PathMove move;
            move.kind = kind;
            move.x = cut.number();
            move.y = cut.number();
            move.link = cut.number();
            // The two scores stay text, to be shown exactly as sent.
            move.tilescore = cut.text();
            move.score = cut.text();
            move.current = cut.number();
            move.next = cut.number();
            // A move is stored only after all seven fields are read, so a failure drops the move
            // in progress and keeps those before it.
            path.moves.push_back(move);
        }
    } catch (const ConversionError &e) {
        // The error message names the unreadable field; the moves read so far are still returned.
        error = e.what();
    }
    return path;
}

ThePath ThePath::parse(std::string_view rest)
{
    std::string error;
    ThePath path = parseReadable(rest, error);
    // Turns a reported error back into an exception, so parse returns only paths that were read in
    // full.
    if (!error.empty())
        throw ConversionError(error);
    return path;
}

std::string ThePath::text() const
{
    Message message(name);
    message.add(playername);
    for (const PathMove &move : moves)
        message.add(move.kind).add(move.x).add(move.y).add(move.link).add(move.tilescore).add(move.score)
            .add(move.current).add(move.next);
    // The "s" group is written only when a round score was read, and ends with "+", as parse
    // expects.
    if (roundscore)
        message.add("s").add(*roundscore).add("");
    return message;
}

} // namespace msg
