#include "match.h"

Match::Match(MatchOutput &out, Random &random)
    : m_out(out)
    , m_random(random)
{
}

int Match::connectionOpened() { return 0; }
void Match::connectionClosed(int) {}
void Match::dispatch(int, std::string_view) {}
void Match::Timer1Timer() {}
