/*
 * Caps how many connections one client address may hold and cuts off connections that wait too
 * long for a request. The server asks admits about a new peer, calls opened on accept and keeps
 * the returned token, then requestArrived and replied around each request, and finally closed,
 * which frees the token. A watcher thread sleeps until the earliest deadline of the connections
 * awaiting a request and shuts their sockets down. One mutex guards the open set, the per-address
 * counts, each connection's flag and deadline, and the watcher's wake time.
 */
#include "connectionguard.h"

#include <arpa/inet.h>
#include <netinet/in.h>

ConnectionGuard::ConnectionGuard(ConnectionLimits limits)
    : m_limits(limits), m_watcher([this] { watch(); })
{
}

ConnectionGuard::~ConnectionGuard()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // The flag is set under the lock and then notified, so the watcher cannot miss it between its
    // check and its wait. Connections still open afterwards are freed, but their sockets are not
    // closed here.
    m_watcher.join();
    for (Connection *connection : m_open)
        delete connection;
}

std::string ConnectionGuard::cappedAddress(const sockaddr *address) const
{
    if (m_limits.perAddress <= 0 || !address)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (address->sa_family == AF_INET) {
        const auto *v4 = reinterpret_cast<const sockaddr_in *>(address);
        if (!m_limits.capLoopback && (ntohl(v4->sin_addr.s_addr) >> 24) == 127)
            return {};
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    } else if (address->sa_family == AF_INET6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(address);
        const bool loopback = IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr)
                              || (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr) && v6->sin6_addr.s6_addr[12] == 127);
        if (!m_limits.capLoopback && loopback)
            return {};
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    }
    return text;
}

bool ConnectionGuard::admits(const sockaddr *address)
{
    const std::string key = cappedAddress(address);
    if (key.empty())
        return true;
    std::lock_guard lock(m_mutex);
    const auto it = m_perAddress.find(key);
    // admits only reads the count; the count rises only when opened is called for the connection.
    return it == m_perAddress.end() || it->second < m_limits.perAddress;
}

void *ConnectionGuard::opened(int fd, const sockaddr *address)
{
    auto *connection = new Connection;
    connection->fd = fd;
    connection->address = cappedAddress(address);
    {
        std::lock_guard lock(m_mutex);
        m_open.insert(connection);
        if (!connection->address.empty())
            ++m_perAddress[connection->address];
    }
    // The request deadline starts as soon as the connection opens, so a client that never sends
    // anything is also cut off.
    awaitRequest(connection);
    return connection;
}

void ConnectionGuard::requestArrived(void *token)
{
    std::lock_guard lock(m_mutex);
    // Clearing the flag makes the watcher skip this connection while its request is being handled.
    static_cast<Connection *>(token)->awaitingRequest = false;
}

void ConnectionGuard::replied(void *token)
{
    awaitRequest(static_cast<Connection *>(token));
}

void ConnectionGuard::awaitRequest(Connection *connection)
{
    bool sooner;
    {
        std::lock_guard lock(m_mutex);
        connection->awaitingRequest = true;
        connection->deadline = Clock::now() + std::chrono::seconds(m_limits.requestSeconds);
        // While the watcher is scanning, m_watcherWakes holds the minimum time, so sooner is false
        // and no notify is sent; the scan picks up the new deadline anyway.
        sooner = connection->deadline < m_watcherWakes;
    }
    // Deadlines are all equally long, so a busy server rarely wakes the watcher early.
    if (sooner)
        m_wake.notify_one();
}

void ConnectionGuard::closed(void *token)
{
    auto *connection = static_cast<Connection *>(token);
    {
        std::lock_guard lock(m_mutex);
        m_open.erase(connection);
        if (!connection->address.empty()) {
            const auto it = m_perAddress.find(connection->address);
            if (it != m_perAddress.end() && --it->second <= 0)
                m_perAddress.erase(it);
        }
    }
    delete connection;
}

void ConnectionGuard::watch()
{
    // The watcher holds the lock except while it waits, so deadlines and flags cannot change
    // during a scan.
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        const Clock::time_point now = Clock::now();
        Clock::time_point next = Clock::time_point::max();
        for (Connection *connection : m_open) {
            if (!connection->awaitingRequest)
                continue;
            if (connection->deadline <= now) {
                // The HTTP layer sees the end of the stream and closes the
                // connection itself; the socket stays its to close.
                ::shutdown(connection->fd, SHUT_RDWR);
                // Clearing the flag keeps the same socket from being shut down again on later
                // scans until replied rearms it.
                connection->awaitingRequest = false;
            } else if (connection->deadline < next) {
                next = connection->deadline;
            }
        }
        // The planned wake time is published for awaitRequest, which wakes the watcher only for an
        // earlier deadline. It is reset to the minimum on waking, and a wake with no deadlines at
        // all waits until notified.
        m_watcherWakes = next;
        if (next == Clock::time_point::max())
            m_wake.wait(lock);
        else
            m_wake.wait_until(lock, next);
        m_watcherWakes = Clock::time_point::min();
    }
}
