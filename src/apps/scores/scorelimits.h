#pragma once

#include <optional>
#include <string>

// The scores a finished game can put on each list. The highest come from the
// rules of play (docs/scores.md derives them); the lowest are the scores the
// game itself starts posting at, which a private server may lower.
struct ScoreLimits
{
    // No Normal game of three rounds and up to three extra rounds for ties can score more.
    static constexpr int HighestNormal = 2958240;
    // No Classic game of six rounds and up to three extra rounds for ties can score more.
    static constexpr int HighestClassic = 13308480;

    int lowestNormal = 50000;
    int lowestClassic = 20000;

    // Why a score cannot come from a game of the variant (1 Normal, 2 Classic); nothing when it can.
    std::optional<std::string> refusal(int variant, int score) const;
};

// How many scores one address may post: per minute and per day (0: no limit).
struct PostRate
{
    int perMinute = 10;
    int perDay = 30;
};
