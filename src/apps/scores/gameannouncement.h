#pragma once

#include <map>
#include <stdexcept>
#include <string>

// What a renewal may change about a listed game.
struct GameSeats
{
    int taken = 0;      // seats taken, 0..6
    int free = 0;       // free seats, 0..6; taken + free <= 6
    int spectators = 0; // 0..3
    bool running = false;
};

// A hosted game as its host announces it to the directory. Its address is
// never part of it: the server takes that from the connection.
struct GameAnnouncement
{
    std::string name;    // the game's name
    std::string host;    // the hosting player's name
    int port = 0;
    std::string variant; // "normal" or "classic"
    GameSeats seats;
    std::string version; // the hosting game's version
};

// Thrown for a directory request whose fields cannot be taken; what() is the
// plain reason sent back, naming the field.
class BadGameField : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The bounds of the fields, in characters and counts.
inline constexpr int MaxGameNameLength = 40;
inline constexpr int MaxHostNameLength = 30;
inline constexpr int MaxVersionLength = 16;
inline constexpr int SeatsAtATable = 6;
inline constexpr int MaxSpectators = 3;
// A token is 128 random bits written as lowercase hex.
inline constexpr int TokenLength = 32;

// Reads an announcement's fields (name, host, port, variant, taken, free,
// spectators, running, version); throws BadGameField.
GameAnnouncement readAnnouncement(const std::multimap<std::string, std::string> &fields);

// Reads the seat fields of an announcement or a renewal; throws BadGameField.
GameSeats readSeats(const std::multimap<std::string, std::string> &fields);

// Reads the token field of a renewal or a withdrawal; throws BadGameField.
std::string readToken(const std::multimap<std::string, std::string> &fields);
