/*
 * Builds the bad messages of a misbehaving player. make(ownSlot) draws a kind with fixed weights,
 * and make(kind, ownSlot) turns it into either message text (malformed, forged or out of range) or
 * raw bytes (garbage or a flood). All draws come from the generator passed at construction, so a
 * seeded bot repeats the same mischief.
 */
#include "chaos.h"

#include "commands.h"
#include "framer.h"
#include "message.h"
#include "messages.h"
#include "version.h"

#include <climits>
#include <string_view>
#include <vector>

namespace {

/** Flood size: just over what the host lets a connection keep without a terminator. */
constexpr int FloodBytes = int(Framer::MaxPending) + 4096;

// Uniform pick; the list must not be empty.
template<typename T>
const T &pick(QRandomGenerator &random, const std::vector<T> &choices)
{
    return choices[random.bounded(int(choices.size()))];
}

} // namespace

Chaos::Mischief Chaos::make(int ownSlot)
{
    // The flood costs the player its connection, so it stays rare.
    const int roll = m_random.bounded(100);
    // Out of 100 rolls: 30 malformed, 25 forged, 25 out of range, 18 garbage and 2 flood.
    const Kind kind = roll < 30 ? Kind::Malformed
        : roll < 55             ? Kind::Forged
        : roll < 80             ? Kind::OutOfRange
        : roll < 98             ? Kind::Garbage
                                : Kind::Flood;
    return make(kind, ownSlot);
}

Chaos::Mischief Chaos::make(Kind kind, int ownSlot)
{
    switch (kind) {
    case Kind::Malformed:
        return {kind, malformed(ownSlot), {}};
    case Kind::Forged:
        return {kind, forged(ownSlot), {}};
    case Kind::OutOfRange:
        return {kind, outOfRange(ownSlot), {}};
    case Kind::Garbage:
        // Garbage is 1..300 bytes; a flood is FloodBytes long.
        return {kind, {}, garbage(1 + m_random.bounded(300))};
    case Kind::Flood:
        return {kind, {}, garbage(FloodBytes)};
    }
    return {kind, {}, {}};
}

const char *Chaos::name(Kind kind)
{
    switch (kind) {
    case Kind::Malformed:
        return "malformed";
    case Kind::Forged:
        return "forged";
    case Kind::OutOfRange:
        return "out-of-range";
    case Kind::Garbage:
        return "garbage";
    case Kind::Flood:
        return "flood";
    }
    return "?";
}

std::string Chaos::malformed(int ownSlot)
{
    const std::string slot = std::to_string(ownSlot);
    // A known command name with an extra letter.
    const std::string unknown = std::string(cmd::selecttile) + "s"; // a name the host does not know
    switch (m_random.bounded(12)) {
    case 0:
        return Message(cmd::selecttile).add(slot).add("x").add("2");
    case 1:
        return Message(cmd::selecttile).add(slot).add("1");
    case 2:
        return Message(cmd::selecttile).add(" " + slot).add("1").add("1");
    case 3:
        return Message(cmd::selecttile).add(slot).add("99999999999").add("0");
    case 4:
        return Message(cmd::selecttile).add(slot).add("1.5").add("+3");
    case 5:
        return std::string(cmd::selecttile); // no "+": no name, dropped
    case 6:
        // An empty message.
        return std::string();
    case 7:
        return Message(unknown).add(slot);
    case 8:
        return Message(cmd::startgame).add("Chaos").add("x");
    case 9:
        return Message(cmd::justwatch).add(slot).add("7");
    case 10:
        return Message(cmd::logininfo).add("one").add(quenzarVersion).add("Chaos");
    default:
        return Message(cmd::removetile).add(slot).add(0).add(0).add(1).add(10).add(10).add(0);
    }
}

std::string Chaos::forged(int ownSlot)
{
    // Forged messages carry another slot's number; the last case needs no slot at all.
    const int other = otherSlot(ownSlot);
    switch (m_random.bounded(7)) {
    case 0:
        return msg::SelectTile{other, m_random.bounded(6), m_random.bounded(6)}.text();
    case 1:
        return msg::ChatRequest{other, "not really me|clRed"}.text();
    case 2:
        return msg::KickHim{1, other}.text();
    case 3:
        return msg::JustWatch{other, std::string(msg::JustWatch::playing)}.text();
    case 4:
        return msg::LoginInfo{other, std::string(quenzarVersion), "Impostor"}.text();
    case 5:
        return msg::PhraseRequest::saying(other, "boo|clBlack").text();
    default:
        return msg::StartGameRequest{"Chaos", 1}.text();
    }
}

std::string Chaos::outOfRange(int ownSlot)
{
    // Values picked from these lists replace a cell coordinate or a slot; a valid cell coordinate
    // here is drawn with bounded(6), so 0..5.
    const std::vector<int> badCells = {-1, 6, 7, 100, INT_MIN, INT_MAX};
    const std::vector<int> badSlots = {0, 7, 9, 10, 11, 12, -5, INT_MAX};
    switch (m_random.bounded(5)) {
    case 0:
        return msg::SelectTile{ownSlot, pick(m_random, badCells), m_random.bounded(6)}.text();
    case 1:
        return msg::SelectTile{ownSlot, m_random.bounded(6), pick(m_random, badCells)}.text();
    case 2:
        return msg::SelectTile{pick(m_random, badSlots), 1, 1}.text();
    case 3:
        return msg::JustWatch{pick(m_random, badSlots), std::string(msg::JustWatch::watching)}.text();
    default:
        return msg::KickHim{ownSlot, pick(m_random, badSlots)}.text();
    }
}

QByteArray Chaos::garbage(int size)
{
    QByteArray bytes(size, '\0');
    for (char &c : bytes) {
        // Any byte but the terminator: the garbage never ends by itself.
        c = char(m_random.bounded(255));
    }
    return bytes;
}

int Chaos::otherSlot(int ownSlot)
{
    // 1..9; if the draw equals our own slot it moves on by one and wraps: own slot 3 gives 4, own
    // slot 9 gives 1.
    int other = 1 + m_random.bounded(9);
    if (other == ownSlot)
        other = other % 9 + 1;
    return other;
}
