/*
 * Checks a posted score against the variant's inclusive bounds and words the reason sent back.
 */
#include "scorelimits.h"

std::optional<std::string> ScoreLimits::refusal(int variant, int score) const
{
    // Every variant other than 2 is judged as Normal. For example, a Normal score of 40000 with
    // the default lowest gives "score is below 50000, …".
    const bool classic = variant == 2;
    const int lowest = classic ? lowestClassic : lowestNormal;
    const int highest = classic ? HighestClassic : HighestNormal;
    const std::string game = classic ? "a Classic game" : "a Normal game";
    if (score < lowest)
        return "score is below " + std::to_string(lowest) + ", the lowest score the list takes from " + game;
    if (score > highest)
        return "score is above " + std::to_string(highest) + ", more than " + game + " can score";
    return std::nullopt;
}
