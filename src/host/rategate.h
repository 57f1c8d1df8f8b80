#pragma once

#include <algorithm>
#include <chrono>

// Keeps a connection's message rate in check: it may send `perSecond`
// messages a second for ever, and faster only until the `graceSeconds`
// worth of messages it has in hand are spent.
class RateGate {
public:
    using Clock = std::chrono::steady_clock;

    RateGate(int perSecond, int graceSeconds)
        : m_perSecond(perSecond), m_capacity(double(perSecond) * graceSeconds), m_inHand(m_capacity)
    {
    }

    /** Counts `count` messages that arrived at `now`; false once the connection has kept above the rate for longer than its grace. */
    bool admit(int count, Clock::time_point now)
    {
        if (m_last != Clock::time_point{}) {
            const std::chrono::duration<double> since = now - m_last;
            m_inHand = std::min(m_capacity, m_inHand + since.count() * m_perSecond);
        }
        m_last = now;
        m_inHand -= count;
        return m_inHand >= 0;
    }

private:
    double m_perSecond;
    double m_capacity;
    double m_inHand;
    Clock::time_point m_last{};
};
