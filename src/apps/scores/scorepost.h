#pragma once

#include <map>
#include <stdexcept>
#include <string>

// A score as the game posts it, every field checked.
struct ScorePost
{
    std::string name;
    std::string date;
    int score = 0;
};

// Thrown for a posting that cannot be stored; what() is the plain reason sent back.
class BadScorePost : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Longest player name a list takes, in characters.
inline constexpr int MaxNameLength = 32;
// Longest date text a list takes, in characters ("m/d/yy" needs at most 8).
inline constexpr int MaxDateLength = 16;

// Reads name, date and score from the decoded query fields; throws BadScorePost.
ScorePost readScorePost(const std::multimap<std::string, std::string> &fields);
