/*
 * Probes game hosts over TCP without blocking: start() opens a non-blocking socket, queues the
 * check in m_arrived under m_mutex and wakes the worker through an eventfd. run(), on its own
 * thread, moves arrivals into a private list, ends overdue or stopping checks, and polls the
 * wake-up descriptor together with every check's socket. advance() then drives each socket from
 * connecting to reading the greeting. Each check's callback runs on that thread, outside the lock,
 * and m_pending falls only after the callbacks have returned. stop() sets the flag, wakes the
 * thread and joins it. Each remaining check then ends as Cancelled.
 */
#include "reachabilitycheck.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

// The thread is started last, so run() only ever sees a wake-up descriptor that is already open.
ReachabilityChecker::ReachabilityChecker(std::string greeting, std::chrono::milliseconds limit, int maxPending)
    : m_greeting(std::move(greeting)), m_limit(limit), m_maxPending(maxPending)
{
    // Non-blocking, so reading it in run() never stalls when the counter is already zero. Each
    // write adds to the counter, and one read clears it.
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeFd < 0)
        throw std::runtime_error("cannot make the reachability checker's wake-up");
    m_thread = std::thread([this] { run(); });
}

ReachabilityChecker::~ReachabilityChecker()
{
    stop();
    ::close(m_wakeFd);
}

// The deadline is taken before the lock is held, so the limit counts from the call. A socket or
// connect failure is not reported here: the check is still queued and the thread ends it as
// Unreachable.
bool ReachabilityChecker::start(const sockaddr_storage &address, Done done)
{
    Check check;
    check.deadline = Clock::now() + m_limit;
    check.done = std::move(done);
    {
        std::lock_guard lock(m_mutex);
        // Refusing here means `done` is never stored, which keeps the promise of no call on false.
        if (m_stopping || m_pending >= m_maxPending)
            return false;
        // Opened under the lock so that the stopping test and the queueing happen together with
        // it. If stop() has already run, nothing is opened.
        check.fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (check.fd >= 0) {
            // Any family other than AF_INET6 is passed with the IPv4 length.
            const socklen_t length = address.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
            // Refused at once, or still connecting: the thread sees which.
            if (::connect(check.fd, reinterpret_cast<const sockaddr *>(&address), length) == 0)
                check.connected = true;
        }
        // m_pending counts a check from here until its callback has returned in run(), so start()
        // compares it against m_maxPending.
        ++m_pending;
        m_arrived.push_back(std::move(check));
    }
    const std::uint64_t one = 1;
    // Wakes poll() in run() so the new socket joins the next wait. A failed write only delays the
    // check until poll() next returns.
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    return true;
}

// The destructor may call this after an explicit stop(). Once the flag is set and the thread is
// joined, the early return makes the second call do nothing.
void ReachabilityChecker::stop()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping && !m_thread.joinable())
            return;
        m_stopping = true;
    }
    const std::uint64_t one = 1;
    // Without this write the thread could sleep in poll() with no timeout while no check is
    // pending, and join() would never return.
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
    if (m_thread.joinable())
        m_thread.join();
}

// Starts from Unreachable so that every early "ended" return reports that outcome. Only a full
// greeting sets Reachable.
bool ReachabilityChecker::advance(Check &check, short events, Outcome &outcome)
{
    outcome = Outcome::Unreachable;
    // A socket that could not be opened ends at once. run() also ends such checks before they are
    // ever polled.
    if (check.fd < 0)
        return true;
    if (!check.connected) {
        // POLLOUT while connecting means the connect has finished, either way. SO_ERROR below
        // tells which.
        if (!(events & (POLLOUT | POLLERR | POLLHUP)))
            return false;
        int error = 0;
        socklen_t length = sizeof error;
        // A non-zero SO_ERROR, such as a refused connection, ends the check as Unreachable.
        if (::getsockopt(check.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return true;
        // Connected, but nothing has been read yet. The next poll waits for POLLIN instead.
        check.connected = true;
        return false;
    }
    if (!(events & (POLLIN | POLLERR | POLLHUP)))
        return false;
    // Only as much as the greeting still needs: the host's further bytes are none of ours.
    char buffer[64];
    // For example, with a 10-byte greeting and 4 bytes already received, at most 6 bytes are asked
    // for, so the host's following data stays unread.
    const std::size_t want = std::min(sizeof buffer, m_greeting.size() - check.received.size());
    const ssize_t got = ::recv(check.fd, buffer, want, 0);
    // A spurious wake-up or an interrupted call keeps the check waiting until its deadline.
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return false;
    // Zero means the host closed the connection before completing the greeting. A negative value
    // means a real error.
    if (got <= 0)
        return true;
    check.received.append(buffer, std::size_t(got));
    // Any byte that differs from the greeting ends the check at once, with no wait for the rest.
    if (m_greeting.compare(0, check.received.size(), check.received) != 0)
        return true;
    // A correct prefix that is still short keeps waiting. The greeting may arrive over several
    // reads.
    if (check.received.size() < m_greeting.size())
        return false;
    outcome = Outcome::Reachable;
    return true;
}

// `checks` is owned by this thread alone. Only m_arrived, m_stopping and m_pending are shared, and
// each is touched under m_mutex.
void ReachabilityChecker::run()
{
    std::vector<Check> checks;
    std::vector<pollfd> polled;
    for (;;) {
        bool stopping;
        {
            std::lock_guard lock(m_mutex);
            stopping = m_stopping;
            // Arrivals are moved out under the lock, so start() can keep queueing while this
            // thread polls.
            for (Check &check : m_arrived)
                checks.push_back(std::move(check));
            m_arrived.clear();
        }
        const Clock::time_point now = Clock::now();
        std::vector<std::pair<Done, Outcome>> ended;
        for (auto it = checks.begin(); it != checks.end();) {
            Outcome outcome = Outcome::Unreachable;
            // Checks whose socket failed to open end here, so poll() never receives their negative
            // descriptor. A passed deadline ends a check as Unreachable.
            const bool over = stopping || it->fd < 0 || it->deadline <= now;
            if (stopping)
                outcome = Outcome::Cancelled;
            if (!over) {
                ++it;
                continue;
            }
            // Closing happens before the callback runs, so a callback that starts a new check
            // never races with this socket.
            if (it->fd >= 0)
                ::close(it->fd);
            ended.emplace_back(std::move(it->done), outcome);
            it = checks.erase(it);
        }
        // Callbacks run outside m_mutex, so a callback may call start() without deadlocking.
        for (auto &[done, outcome] : ended)
            done(outcome);
        if (!ended.empty()) {
            std::lock_guard lock(m_mutex);
            m_pending -= int(ended.size());
        }
        // On stopping, every check has just been ended as Cancelled, so the thread can return and
        // stop()'s join() completes.
        if (stopping)
            return;

        polled.clear();
        // The wake-up descriptor is always entry 0, so check i is polled at entry i + 1.
        polled.push_back({m_wakeFd, POLLIN, 0});
        Clock::time_point next = Clock::time_point::max();
        for (const Check &check : checks) {
            polled.push_back({check.fd, short(check.connected ? POLLIN : POLLOUT), 0});
            next = std::min(next, check.deadline);
        }
        // Sleeps until the earliest deadline, or without limit when no check is pending. For
        // example, a deadline 0.3 ms away gives ceil 1 ms, and one already past gives at least 1
        // ms, so the loop never spins with a zero timeout.
        int timeout = -1;
        if (next != Clock::time_point::max())
            timeout = int(std::max<long long>(
                1, std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count()));
        // On a poll error the loop starts over. The top of the loop still ends overdue checks.
        if (::poll(polled.data(), nfds_t(polled.size()), timeout) < 0 && errno != EINTR)
            continue;
        // Draining the counter stops the next poll() from returning at once on a stale wake-up.
        if (polled[0].revents & POLLIN) {
            std::uint64_t count;
            [[maybe_unused]] const ssize_t read = ::read(m_wakeFd, &count, sizeof count);
        }
        std::vector<std::pair<Done, Outcome>> answered;
        // Walking backwards keeps the lower indices aligned with `polled` while entries above them
        // are erased.
        for (std::size_t i = checks.size(); i-- > 0;) {
            Outcome outcome;
            // A check with no events, or one that advance() keeps going, stays for the next round.
            if (!polled[i + 1].revents || !advance(checks[i], polled[i + 1].revents, outcome))
                continue;
            ::close(checks[i].fd);
            answered.emplace_back(std::move(checks[i].done), outcome);
            checks.erase(checks.begin() + std::ptrdiff_t(i));
        }
        for (auto &[done, outcome] : answered)
            done(outcome);
        if (!answered.empty()) {
            std::lock_guard lock(m_mutex);
            m_pending -= int(answered.size());
        }
    }
}
