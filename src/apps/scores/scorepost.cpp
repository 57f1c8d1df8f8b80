/*
 * Turns the decoded query fields of a score posting into a checked ScorePost. Fields are read in
 * the order name, date, score, and the first problem found is thrown as BadScorePost, whose text
 * is the reason sent back.
 */
#include "scorepost.h"

#include "textcheck.h"

#include <climits>

namespace {

// With repeated keys only the one multimap::find returns is read. A missing key throws a
// BadScorePost that names the field.
const std::string &field(const std::multimap<std::string, std::string> &fields, const std::string &key)
{
    const auto it = fields.find(key);
    if (it == fields.end())
        throw BadScorePost("missing field: " + key);
    return it->second;
}

std::string checkedText(const std::multimap<std::string, std::string> &fields, const std::string &key,
                        int maxLength)
{
    const std::string &text = field(fields, key);
    if (const std::optional<std::string> problem = textProblem(key, text, maxLength))
        throw BadScorePost(*problem);
    return text;
}

int checkedScore(const std::multimap<std::string, std::string> &fields)
{
    const std::string &text = field(fields, "score");
    std::string_view digits = text;
    // Digits are parsed by hand, so "+5", " 5", "5x" and "" are all refused.
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.remove_prefix(1);
    if (digits.empty())
        throw BadScorePost("score is not a whole number");
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            throw BadScorePost("score is not a whole number");
        // Checked after each digit, so the value stays far inside long long. For example,
        // "2147483648" passes INT_MAX at its last digit and throws "larger than".
        value = value * 10 + (c - '0');
        if (value > INT_MAX) {
            if (negative)
                throw BadScorePost("score is negative");
            throw BadScorePost("score is larger than " + std::to_string(INT_MAX));
        }
    }
    // "-0" is accepted as 0. Any other minus, including an overlong one, is refused as negative.
    if (negative && value != 0)
        throw BadScorePost("score is negative");
    return int(value);
}

} // namespace

ScorePost readScorePost(const std::multimap<std::string, std::string> &fields)
{
    ScorePost post;
    // Length and content rules come from textProblem(), with the caps from scorepost.h.
    post.name = checkedText(fields, "name", MaxNameLength);
    post.date = checkedText(fields, "date", MaxDateLength);
    post.score = checkedScore(fields);
    return post;
}
