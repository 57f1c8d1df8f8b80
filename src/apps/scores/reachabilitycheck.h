#pragma once

#include <sys/socket.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Checks that a game host answers from the Internet: opens TCP to the
// announcing address and port and waits for the host's greeting, then closes.
// One thread waits on every pending check at once, so a check that hangs
// holds a socket, never a thread; it sleeps while no check is pending.
class ReachabilityChecker
{
public:
    enum class Outcome
    {
        Reachable,   // the greeting came in time
        Unreachable, // refused, reset, closed, something else said, or silent until the time ran out
        Cancelled,   // the checker stopped first
    };
    using Done = std::function<void(Outcome)>;

    // `greeting`: the bytes a host sends first; `limit`: how long a check may take in all;
    // `maxPending`: checks waiting at once, beyond which start() refuses.
    ReachabilityChecker(std::string greeting, std::chrono::milliseconds limit, int maxPending);
    ~ReachabilityChecker();
    ReachabilityChecker(const ReachabilityChecker &) = delete;
    ReachabilityChecker &operator=(const ReachabilityChecker &) = delete;

    // Starts checking `address` (IPv4 or IPv6, its port already set); `done`
    // is called once, on the checker's thread. False (and no call) when too
    // many checks are pending or the checker has stopped.
    bool start(const sockaddr_storage &address, Done done);

    // Ends every pending check as Cancelled and refuses new ones; returns when all are done.
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    struct Check
    {
        int fd = -1;
        Clock::time_point deadline;
        std::string received;
        bool connected = false;
        Done done;
    };

    void run();
    // Advances a check on the poll's events; true when it has ended (the outcome set).
    bool advance(Check &check, short events, Outcome &outcome);

    const std::string m_greeting;
    const std::chrono::milliseconds m_limit;
    const int m_maxPending;
    int m_wakeFd = -1;
    std::mutex m_mutex;
    bool m_stopping = false;
    int m_pending = 0;
    std::vector<Check> m_arrived; // started, not yet taken by the thread
    std::thread m_thread;
};
