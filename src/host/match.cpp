// The match's door: connections and their slots, the dispatcher, logins,
// relays of chat, actions and phrases, kicking and watching.

#include "match.h"

#include "fields.h"
#include "hostlimits.h"
#include "messages.h"
#include "playertext.h"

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
            m_out.send(fullslot, msg::Full{}.text());
            m_out.close(fullslot);
            m_out.log("connection turned away: all slots in use");
            return fullslot;
        }
        slot = ++slotcount;
    }
    tplayer &p = players[slot];
    p.connected = 1;
    p.sock = slot;
    doors[slot] = Door{};
    sendto(slot, msg::SendLoginInfo{slot}.text());
    m_out.log("connection accepted into slot " + std::to_string(slot));
    return slot;
}

void Match::connectionClosed(int slot)
{
    if (slot < 1 || slot > fullslot)
        return;
    tplayer &p = players[slot];
    if (p.connected == 1 && !doors[slot].loggedin) {
        // Gone before logging in, as the game directory's reachability check
        // does: nobody at the table heard of this slot, so nobody hears it go.
        m_out.log("slot " + std::to_string(slot) + " closed before logging in");
    } else if (p.connected == 1) {
        for (int s = 1; s <= slotcount; ++s)
            if (s != slot)
                sendto(s, msg::PlayerDisconnected{slot, p.name}.text());
        m_out.log("slot " + std::to_string(slot) + " closed (" + p.name + ")");
    }
    if (doors[slot].droppedbeforelogin > 0)
        m_out.log("slot " + std::to_string(slot) + " sent " + std::to_string(doors[slot].droppedbeforelogin)
                  + " messages before logging in; all dropped");
    doors[slot] = Door{};
    // The seat's board and scores stay: a newcomer in this slot plays on with them.
    p.connected = 0;
    p.name.clear();
    p.sock = 0;
}

bool Match::canmoveplayer(int from, int to) const
{
    return from >= 1 && from <= maxslot && to >= 1 && to <= seats && from != to && !gamerunning
        && players[from].connected == 1 && players[to].connected != 1;
}

void Match::moveplayer(int from, int to)
{
    if (!canmoveplayer(from, to))
        return;
    tplayer &source = players[from];
    const std::string name = source.name;
    source.connected = 0;
    source.name.clear();
    source.sock = 0;
    tplayer &seat = players[to];
    seat.connected = 1;
    seat.sock = to;
    seat.name.clear();
    // A new slot, a new door: the player logs in again from the seat.
    doors[to] = Door{};
    doors[from] = Door{};
    // Everyone, the mover in its seat too, drops the old entry; the login from the seat brings the new one.
    for (int s = 1; s <= slotcount; ++s)
        sendto(s, msg::PlayerDisconnected{from, name}.text());
    m_out.log("slot " + std::to_string(from) + " (" + name + ") moved into seat " + std::to_string(to));
    sendto(to, msg::SendLoginInfo{to}.text());
}

void Match::dispatch(int slot, std::string_view message)
{
    if (slot < 1 || slot > maxslot || players[slot].connected != 1) {
        drop(slot, message, "no connection in that slot");
        return;
    }
    const SplitMessage split = splitMessage(message);
    // Until a connection has said who it is, it has nothing else to say.
    if (!doors[slot].loggedin && split.name != msg::LoginInfo::name) {
        dropbeforelogin(slot, message);
        return;
    }
    if (split.name.empty())
        return;
    try {
        if (split.name == msg::LoginInfo::name)
            receivedlogininfo(slot, msg::LoginInfo::parse(split.rest), split.rest);
        else if (split.name == msg::KickHim::name)
            kickhim(slot, msg::KickHim::parse(split.rest), split.rest);
        else if (split.name == msg::ChatRequest::name)
            relay<msg::Chat>(slot, msg::ChatRequest::parse(split.rest), " chats: ", split.rest);
        else if (split.name == msg::ActionRequest::name)
            relay<msg::Action>(slot, msg::ActionRequest::parse(split.rest), " ", split.rest);
        else if (split.name == msg::StartGameRequest::name)
            startgamemessage(slot, msg::StartGameRequest::parse(split.rest), split.rest);
        else if (split.name == msg::JustWatch::name)
            justwatch(slot, msg::JustWatch::parse(split.rest), split.rest);
        else if (split.name == msg::SelectTile::name)
            selecttilemessage(slot, msg::SelectTile::parse(split.rest), split.rest);
        else if (split.name == msg::PhraseRequest::name)
            relay<msg::Phrase>(slot, msg::PhraseRequest::parse(split.rest), " ", split.rest); // the line begins with " says: "
        else if (split.name == msg::OperatorKey::name && !operatorkey.empty())
            operatorkeymessage(slot, msg::OperatorKey::parse(split.rest));
        else
            drop(slot, message, "unknown command");
    } catch (const ConversionError &error) {
        drop(slot, message, error.what());
    }
}

void Match::receivedlogininfo(int from, const msg::LoginInfo &login, std::string_view rest)
{
    const int slot = login.slot;
    const std::string &version = login.version;
    // The last field: a "+" in a name is kept. Names are shown to everyone and
    // sit in every roster message, so they are made safe and short once, here.
    const std::string name = cutPlayerText(cleanPlayerText(login.playername), hostlimits::MaxNameLength);
    if (slot != from) {
        drop(from, rest, "login for another slot");
        return;
    }
    if (doors[slot].loggedin) {
        // A player cannot become someone else halfway through.
        drop(from, rest, "second login on one connection");
        return;
    }

    tplayer &p = players[slot];
    p.name = name;
    p.connected = 1;
    doors[slot].loggedin = true;
    m_out.log("slot " + std::to_string(slot) + " logged in as " + name + " (version "
              + shortenedForLog(version, hostlimits::MaxLoggedField) + ")");
    sendtoall(msg::NewPlayerInfo{slot, name}.text());
    for (int s = 1; s <= slotcount; ++s)
        if (s != slot && players[s].connected == 1)
            sendto(slot, msg::ExistingPlayers{s, players[s].name}.text());
    if (version != ownversion) {
        sendto(1, msg::HaveWrongVersion{name}.text());
        sendto(slot, msg::WrongVersion{}.text());
    }
    if (gamerunning)
        sendto(slot, msg::LoadStats{variant}.text());
}

void Match::kickhim(int from, const msg::KickHim &kick, std::string_view rest)
{
    const int sender = kick.sender;
    const int target = kick.target;
    if (sender != from) {
        drop(from, rest, "kick in another slot's name");
        return;
    }
    if (!maykick(sender)) {
        drop(from, rest,
             !kicksallowed             ? "removing players is off on this public game"
             : operatorkey.empty()     ? "only the hosting player may kick"
                                       : "only the operator may kick");
        return;
    }
    if (target >= 1 && target <= maxslot && players[target].connected == 1)
        disconnectsock(target);
}

bool Match::maykick(int slot) const
{
    if (slot != 1 || !kicksallowed)
        return false;
    return operatorkey.empty() || doors[1].operatorrights;
}

int Match::seatsTaken() const
{
    int taken = 0;
    for (int s = 1; s <= seats; ++s)
        taken += loggedIn(s) ? 1 : 0;
    return taken;
}

int Match::spectatorsPresent() const
{
    int present = 0;
    for (int s = seats + 1; s <= maxslot; ++s)
        present += loggedIn(s) ? 1 : 0;
    return present;
}

void Match::operatorkeymessage(int from, const msg::OperatorKey &presented)
{
    Door &door = doors[from];
    if (from != 1 || door.keytried) {
        drop(from, "", from != 1 ? "operator key from a slot other than 1" : "second operator key");
        return;
    }
    door.keytried = true;
    // Compared in full whatever the first difference, so the time taken tells nothing.
    const std::string &key = presented.key;
    unsigned char difference = key.size() == operatorkey.size() ? 0 : 1;
    for (std::size_t i = 0; i < key.size() && i < operatorkey.size(); ++i)
        difference |= static_cast<unsigned char>(key[i] ^ operatorkey[i]);
    door.operatorrights = difference == 0;
    m_out.log(door.operatorrights ? "slot 1 presented the operator key" : "slot 1 presented a wrong operator key");
}

void Match::disconnectsock(int slot)
{
    m_out.log("slot " + std::to_string(slot) + " kicked");
    // The close comes back through connectionClosed, which tells the others.
    m_out.close(slot);
}

template <typename Relayed, typename Request>
void Match::relay(int from, const Request &request, std::string_view joint, std::string_view rest)
{
    const int sender = request.slot;
    if (sender != from) {
        drop(from, rest, "text in another slot's name");
        return;
    }
    std::string said = cleanPlayerText(request.line);
    if (cutPlayerText(said, hostlimits::MaxChatLength).size() < said.size()) {
        // Cut, not refused; the colour after the last "|" survives the cut.
        constexpr std::size_t longestColour = 16;
        const auto bar = said.rfind('|');
        const std::string colour = bar != std::string::npos && said.size() - bar <= longestColour ? said.substr(bar) : "";
        said = cutPlayerText(said, hostlimits::MaxChatLength) + colour;
    }
    sendtoall(Relayed{players[sender].name + std::string(joint) + said}.text());
}

void Match::justwatch(int from, const msg::JustWatch &request, std::string_view rest)
{
    const int slot = request.slot;
    const std::string_view mode = request.mode;
    if (slot < 1 || slot > seats) {
        drop(from, rest, "only seats watch");
        return;
    }
    // Anyone may set a seat to watching (the pop-up menu on a name does), but only
    // the player himself may take his seat back.
    if (mode == msg::JustWatch::playing && slot != from) {
        drop(from, rest, "play again for another slot");
        return;
    }
    if (!gamerunning)
        return;

    if (mode == msg::JustWatch::playing) {
        players[slot].justwatch = 0;
        sendtoall(msg::JustWatching{slot, std::string(msg::JustWatch::playing)}.text());
    } else if (mode == msg::JustWatch::watching) {
        // The last seat still playing cannot be set to watch.
        for (int s = 1; s <= seats; ++s) {
            if (s != slot && players[s].connected == 1 && players[s].justwatch == 0) {
                players[slot].justwatch = 1;
                sendtoall(msg::JustWatching{slot, std::string(msg::JustWatch::watching)}.text());
                return;
            }
        }
    } else {
        drop(from, rest, "unknown watching mode");
    }
}

void Match::startgamemessage(int from, const msg::StartGameRequest &request, std::string_view rest)
{
    const int requested = request.variant;
    if (from != 1) {
        drop(from, rest, "only the hosting player starts a game");
        return;
    }
    if (requested != 1 && requested != 2) {
        drop(from, rest, "no such game variant");
        return;
    }
    startgame(cutPlayerText(cleanPlayerText(request.starter), hostlimits::MaxNameLength), requested);
}

void Match::selecttilemessage(int from, const msg::SelectTile &click, std::string_view rest)
{
    const int slot = click.slot;
    const int x = click.x;
    const int y = click.y;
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

void Match::dropbeforelogin(int slot, std::string_view message)
{
    // Counted, and named once: a flood of them must not flood the log.
    if (doors[slot].droppedbeforelogin++ == 0)
        drop(slot, message, "not logged in");
}

void Match::drop(int from, std::string_view message, std::string_view why)
{
    constexpr std::size_t shown = 120; // a flood must not flood the log too
    std::string line = "dropped from slot " + std::to_string(from) + " (" + std::string(why) + "): ";
    line += shortenedForLog(message, shown);
    m_out.log(line);
}
