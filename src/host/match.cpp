// The match's door: connections and their slots, the dispatcher, logins,
// relays of chat, actions and phrases, kicking and watching.

#include "match.h"

#include "commands.h"
#include "fields.h"
#include "message.h"

Match::Match(MatchOutput &out, Random &random)
    : m_out(out)
    , m_random(random)
{
}

int Match::connectionOpened()
{
    int slot = 0;
    for (int s = 1; s <= slotcount && slot == 0; ++s)
        if (players[s].connected != 1)
            slot = s;
    if (slot == 0) {
        if (slotcount >= maxslot) {
            // Turned away without touching the table: the tenth connection only passes through.
            m_out.send(fullslot, Message(cmd::full));
            m_out.close(fullslot);
            m_out.log("connection turned away: all slots in use");
            return fullslot;
        }
        slot = ++slotcount;
    }
    tplayer &p = players[slot];
    p.connected = 1;
    p.sock = slot;
    sendto(slot, Message(cmd::sendlogininfo).add(slot));
    m_out.log("connection accepted into slot " + std::to_string(slot));
    return slot;
}

void Match::connectionClosed(int slot)
{
    if (slot < 1 || slot > fullslot)
        return;
    tplayer &p = players[slot];
    if (p.connected == 1) {
        for (int s = 1; s <= slotcount; ++s)
            if (s != slot)
                sendto(s, Message(cmd::playerdisconnected).add(slot).add(p.name));
        m_out.log("slot " + std::to_string(slot) + " closed (" + p.name + ")");
    }
    // The seat's board and scores stay: a newcomer in this slot plays on with them.
    p.connected = 0;
    p.name.clear();
    p.sock = 0;
}

void Match::dispatch(int slot, std::string_view message)
{
    if (slot < 1 || slot > maxslot || players[slot].connected != 1) {
        drop(slot, message, "no connection in that slot");
        return;
    }
    const SplitMessage split = splitMessage(message);
    if (split.name.empty())
        return;
    try {
        if (split.name == cmd::logininfo)
            receivedlogininfo(slot, split.rest);
        else if (split.name == cmd::kickhim)
            kickhim(slot, split.rest);
        else if (split.name == cmd::chat)
            relay(slot, cmd::chat, split.rest, " chats: ");
        else if (split.name == cmd::action)
            relay(slot, cmd::action, split.rest, " ");
        else if (split.name == cmd::startgame)
            startgamemessage(slot, split.rest);
        else if (split.name == cmd::justwatch)
            justwatch(slot, split.rest);
        else if (split.name == cmd::selecttile)
            selecttilemessage(slot, split.rest);
        else if (split.name == cmd::phrase)
            relay(slot, cmd::phrase, split.rest, " "); // the rest begins with " says: "
        else
            drop(slot, message, "unknown command");
    } catch (const ConversionError &error) {
        drop(slot, message, error.what());
    }
}

void Match::receivedlogininfo(int from, std::string_view rest)
{
    FieldCutter cut(rest);
    const int slot = cut.number();
    const std::string version(cut.text());
    const std::string name(cut.remainder()); // the last field: a "+" in a name is kept
    if (slot != from) {
        drop(from, rest, "login for another slot");
        return;
    }

    tplayer &p = players[slot];
    p.name = name;
    p.connected = 1;
    m_out.log("slot " + std::to_string(slot) + " logged in as " + name + " (version " + version + ")");
    sendtoall(Message(cmd::newplayerinfo).add(slot).add(name));
    for (int s = 1; s <= slotcount; ++s)
        if (s != slot && players[s].connected == 1)
            sendto(slot, Message(cmd::existingplayers).add(s).add(players[s].name));
    if (version != ownversion) {
        sendto(1, Message(cmd::havewrongversion).add(name));
        sendto(slot, Message(cmd::wrongversion));
    }
    if (gamerunning)
        sendto(slot, Message(cmd::loadstats).add(variant).add(""));
}

void Match::kickhim(int from, std::string_view rest)
{
    FieldCutter cut(rest);
    const int sender = cut.number();
    const int target = cut.number();
    if (sender != from) {
        drop(from, rest, "kick in another slot's name");
        return;
    }
    if (sender != 1) {
        drop(from, rest, "only the hosting player may kick");
        return;
    }
    if (target >= 1 && target <= maxslot && players[target].connected == 1)
        disconnectsock(target);
}

void Match::disconnectsock(int slot)
{
    m_out.log("slot " + std::to_string(slot) + " kicked");
    // The close comes back through connectionClosed, which tells the others.
    m_out.close(slot);
}

void Match::relay(int from, std::string_view command, std::string_view rest, std::string_view joint)
{
    FieldCutter cut(rest);
    const int sender = cut.number();
    if (sender != from) {
        drop(from, rest, "text in another slot's name");
        return;
    }
    const std::string text = players[sender].name + std::string(joint) + std::string(cut.remainder());
    sendtoall(Message(command).add(text));
}

void Match::justwatch(int from, std::string_view rest)
{
    FieldCutter cut(rest);
    const int slot = cut.number();
    const std::string_view mode = cut.remainder();
    if (slot < 1 || slot > seats) {
        drop(from, rest, "only seats watch");
        return;
    }
    // Anyone may set a seat to watching (the pop-up menu on a name does), but only
    // the player himself may take his seat back.
    if (mode == "2" && slot != from) {
        drop(from, rest, "play again for another slot");
        return;
    }
    if (!gamerunning)
        return;

    if (mode == "2") {
        players[slot].justwatch = 0;
        sendtoall(Message(cmd::justwatching).add(slot).add(2));
    } else if (mode == "1") {
        // The last seat still playing cannot be set to watch.
        for (int s = 1; s <= seats; ++s) {
            if (s != slot && players[s].connected == 1 && players[s].justwatch == 0) {
                players[slot].justwatch = 1;
                sendtoall(Message(cmd::justwatching).add(slot).add(1));
                return;
            }
        }
    } else {
        drop(from, rest, "unknown watching mode");
    }
}

void Match::startgamemessage(int from, std::string_view rest)
{
    // "name+variant+": cut from the right, so that a "+" in the starter's name does not
    // take the place of the variant.
    std::string_view body = rest;
    if (!body.empty() && body.back() == '+')
        body.remove_suffix(1);
    const auto plus = body.rfind('+');
    const std::string_view name = plus == std::string_view::npos ? std::string_view() : body.substr(0, plus);
    const int requested = toInt(plus == std::string_view::npos ? body : body.substr(plus + 1));
    if (from != 1) {
        drop(from, rest, "only the hosting player starts a game");
        return;
    }
    if (requested != 1 && requested != 2) {
        drop(from, rest, "no such game variant");
        return;
    }
    startgame(name, requested);
}

void Match::selecttilemessage(int from, std::string_view rest)
{
    FieldCutter cut(rest);
    const int slot = cut.number();
    const int x = cut.number();
    const int y = cut.number();
    if (slot != from) {
        drop(from, rest, "move for another slot");
        return;
    }
    if (variant == 1)
        selecttile(slot, x, y);
    else if (variant == 2)
        classicselecttile(slot, x, y);
}

void Match::sendto(int slot, const std::string &text)
{
    if (slot >= 1 && slot <= maxslot && players[slot].connected == 1)
        m_out.send(slot, text);
}

void Match::sendtoall(const std::string &text)
{
    for (int s = 1; s <= slotcount; ++s)
        sendto(s, text);
}

void Match::drop(int from, std::string_view message, std::string_view why)
{
    constexpr std::size_t shown = 120; // a flood must not flood the log too
    std::string line = "dropped from slot " + std::to_string(from) + " (" + std::string(why) + "): ";
    line += message.substr(0, shown);
    if (message.size() > shown)
        line += "...";
    m_out.log(line);
}
