#pragma once

#include "gameannouncement.h"

#include <string>

// How the directory of public games is bounded.
struct DirectoryRules
{
    // Games one address (an IPv6 /64) may list at once; 0: no cap.
    int gamesPerAddress = 3;
    // Games listed at once, from everywhere.
    int listedGames = 10000;
    // Seconds a listing lives without a renewal.
    int lifetimeSeconds = 90;
    // Seconds between renewals that the server asks of the announcer.
    int renewSeconds = 30;
    // Games one list answer holds, newest first.
    int listLength = 500;
};

// A live listing as the directory hands it out.
struct ListedGame
{
    GameAnnouncement game;
    std::string address; // the announcing connection's address, IPv6 without brackets
};

// What became of an announcement.
enum class AnnounceOutcome
{
    Listed,
    TooManyFromAddress,
    DirectoryFull,
};
