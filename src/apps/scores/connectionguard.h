#pragma once

#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

// How long and how many: the bounds the guard holds every client to.
struct ConnectionLimits
{
    // Seconds a client has for a whole request, head and body, from connecting or from
    // the end of its previous reply; also the longest a connection may idle.
    int requestSeconds = 10;
    // Connections one address may hold at once (0: no cap).
    int perAddress = 16;
    // Whether loopback clients count against perAddress too (tests and
    // benches connect from loopback, and a local proxy would too).
    bool capLoopback = false;
};

// Keeps slow and crowding clients from holding the server: a connection whose
// request does not arrive whole in time is shut, and one address may hold
// only so many connections. The HTTP layer reports every connection's life
// to it; a watcher thread sleeps until the next deadline, and without any
// pending request it sleeps until woken.
class ConnectionGuard
{
public:
    explicit ConnectionGuard(ConnectionLimits limits);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard &) = delete;
    ConnectionGuard &operator=(const ConnectionGuard &) = delete;

    // Whether a client at this address may open one more connection.
    bool admits(const sockaddr *address);

    // A connection has opened on socket `fd`; returns its token for the calls below.
    void *opened(int fd, const sockaddr *address);
    // The connection's current request has arrived whole, head and body.
    void requestArrived(void *token);
    // The reply to the connection's request is out; the next request is awaited.
    void replied(void *token);
    // The connection has closed; the token is gone.
    void closed(void *token);

private:
    using Clock = std::chrono::steady_clock;
    struct Connection
    {
        int fd = -1;
        std::string address; // empty when it counts against no cap
        bool awaitingRequest = true;
        Clock::time_point deadline;
    };

    std::string cappedAddress(const sockaddr *address) const;
    void awaitRequest(Connection *connection);
    void watch();

    const ConnectionLimits m_limits;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    // When the watcher wakes next by itself: only an earlier deadline wakes it sooner.
    Clock::time_point m_watcherWakes = Clock::time_point::max();
    std::unordered_set<Connection *> m_open;
    std::unordered_map<std::string, int> m_perAddress;
    std::thread m_watcher;
};
