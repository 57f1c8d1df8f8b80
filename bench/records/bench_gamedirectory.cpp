// The directory of public games in quenzar-scores under load over loopback:
// list requests (JSON and the HTML page), announcements and renewals per
// second, with a bounded load generator (a fixed number of requests, a time
// cap, 127.0.0.1 only), for directories of each given size. The server runs
// in-process on an ephemeral port, its directory filled beforehand through the
// store; the announcements' reachability checks are answered by fake hosts in
// this process. Prints one Markdown table.
//
//   bench_gamedirectory [--games N,N...] [--requests N] [--clients C] [--seconds S] [--db postgresql://...]
//
// With --db each size runs on that PostgreSQL database (it should start empty)
// instead of a fresh SQLite file.

#include "gametoken.h"
#include "loadresult.h"
#include "postgresscorestore.h"
#include "scoreserver.h"
#include "sqlitescorestore.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using Result = LoadResult;

// One request of a load: a GET when `body` is empty, else a form POST.
struct Request
{
    std::string path;
    std::string body;
};

// Runs `requests` requests over `clients` kept-alive connections, stopping early at the time cap.
Result load(int port, int requests, int clients, double secondsCap, const std::function<Request(int)> &make)
{
    Result result;
    std::mutex mutex;
    std::atomic<int> next{0};
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(secondsCap);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            // Head and body leave in two writes: without this each post waits out a delayed acknowledgement.
            client.set_tcp_nodelay(true);
            std::vector<double> mine;
            int failed = 0;
            for (int i = next++; i < requests && Clock::now() < deadline; i = next++) {
                const Request request = make(i);
                const auto sent = Clock::now();
                const auto reply = request.body.empty()
                                       ? client.Get(request.path.c_str())
                                       : client.Post(request.path.c_str(), request.body,
                                                     "application/x-www-form-urlencoded");
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                if (!reply || reply->status != 200)
                    ++failed;
            }
            std::lock_guard lock(mutex);
            result.latencies.insert(result.latencies.end(), mine.begin(), mine.end());
            result.failed += failed;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.done = int(result.latencies.size());
    std::sort(result.latencies.begin(), result.latencies.end());
    return result;
}

// A game host on 127.0.0.1 that greets every connection as a real host does and closes it.
class GreetingHost
{
public:
    GreetingHost()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 && ::listen(m_fd, 128) == 0
            && ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            static const char greeting[] = "CMD_sendlogininfo+1\xFF";
            while (!m_stop) {
                pollfd ready{m_fd, POLLIN, 0};
                if (::poll(&ready, 1, 100) <= 0)
                    continue;
                const int peer = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (peer < 0)
                    continue;
                ::send(peer, greeting, sizeof greeting - 1, MSG_NOSIGNAL);
                ::close(peer);
            }
        });
    }
    ~GreetingHost()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }

    int port = 0;

private:
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Lists `games` games from documentation addresses, each with a token of its own.
std::vector<std::string> fill(ScoreStore &store, long games, std::int64_t now, const DirectoryRules &rules)
{
    std::vector<std::string> tokens;
    tokens.reserve(std::size_t(games));
    for (long i = 0; i < games; ++i) {
        GameAnnouncement game;
        game.name = "Evening game " + std::to_string(i);
        game.host = "Host " + std::to_string(i % 5000);
        game.port = 7772 + int(i % 100);
        game.variant = i % 3 ? "normal" : "classic";
        game.seats = {int(i % 4), 2, int(i % 2), i % 5 == 0};
        game.version = "1.0.8";
        const std::string address = "198.51." + std::to_string(i / 100 % 256) + "." + std::to_string(i % 100);
        tokens.push_back(newGameToken());
        store.announceGame(game, address, address, gameTokenDigest(tokens.back()), now, rules);
    }
    return tokens;
}

} // namespace

int main(int argc, char **argv)
{
    int requests = 2000;
    int clients = 2;
    double seconds = 30;
    std::vector<long> sizes = {10, 10000};
    std::string database;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--requests"))
            requests = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--clients"))
            clients = std::clamp(std::atoi(argv[i + 1]), 1, 16);
        else if (!std::strcmp(argv[i], "--seconds"))
            seconds = std::clamp(std::atof(argv[i + 1]), 1.0, 300.0);
        else if (!std::strcmp(argv[i], "--db"))
            database = argv[i + 1];
        else if (!std::strcmp(argv[i], "--games")) {
            sizes.clear();
            for (const char *p = argv[i + 1]; *p;) {
                char *end = nullptr;
                sizes.push_back(std::clamp(std::strtol(p, &end, 10), 0L, 100000L));
                p = *end == ',' ? end + 1 : end + std::strlen(end);
            }
        }
    }

    std::string command = "bench_gamedirectory";
    for (int i = 1; i < argc; ++i)
        command += std::string(" ") + argv[i];
    std::printf("Command: `%s` (%d requests per row, %d client threads, cap %.0f s per row;"
                " server in-process on 127.0.0.1, %s)\n\n",
                command.c_str(), requests, clients, seconds, database.empty() ? "SQLite" : "PostgreSQL");
    std::printf("| games listed | requests | done | failed | seconds | per second | median (ms) | p99 (ms) |\n");
    std::printf("|---:|---|---:|---:|---:|---:|---:|---:|\n");

    // Four hosts take the announcements in turn; every announcement from
    // loopback replaces the one before it on the same port.
    GreetingHost hosts[4];
    int status = 0;
    for (const long size : sizes) {
        char folderTemplate[] = "/tmp/bench_gamedirectory.XXXXXX";
        if (!mkdtemp(folderTemplate)) {
            std::perror("bench_gamedirectory: mkdtemp");
            return 1;
        }
        const std::filesystem::path folder = folderTemplate;
        {
            std::unique_ptr<ScoreStore> store;
            if (database.empty())
                store = std::make_unique<SqliteScoreStore>((folder / "scores.sqlite").string());
            else
                store = std::make_unique<PostgresScoreStore>(database);
            ScoreServerRules rules;
            rules.directory.gamesPerAddress = 0; // every announcement comes from loopback here
            rules.directory.listedGames = 100000;
            const std::vector<std::string> tokens = fill(*store, size, std::int64_t(std::time(nullptr)), rules.directory);
            ScoreServer server(*store, {}, rules);
            const int port = server.bind("127.0.0.1", 0);
            std::thread serving([&server] { server.run(); });

            const Result list = load(port, requests, clients, seconds, [](int) { return Request{"/games", {}}; });
            printRow(size, "list, JSON, newest 500 (keep-alive)", list);
            const Result page = load(port, requests, clients, seconds, [](int) { return Request{"/games.html", {}}; });
            printRow(size, "list, HTML page (keep-alive)", page);
            const Result announce = load(port, requests, clients, seconds, [&hosts](int i) {
                return Request{"/games/announce",
                               "name=Bench+game+" + std::to_string(i) + "&host=Bencher&port="
                                   + std::to_string(hosts[i % 4].port)
                                   + "&variant=normal&taken=1&free=5&spectators=0&running=0&version=1.0.8"};
            });
            printRow(size, "announce, reachability check included", announce);
            Result renew;
            if (!tokens.empty()) {
                renew = load(port, requests, clients, seconds, [&tokens](int i) {
                    return Request{"/games/renew", "token=" + tokens[std::size_t(i) % tokens.size()]
                                                       + "&taken=3&free=3&spectators=1&running=1"};
                });
                printRow(size, "renew", renew);
            }
            server.stop();
            serving.join();
            status |= list.failed + page.failed + announce.failed + renew.failed ? 1 : 0;
            if (!database.empty()) {
                // The next size starts from an empty directory again.
                for (const std::string &token : tokens)
                    store->withdrawGame(gameTokenDigest(token), std::int64_t(std::time(nullptr)));
            }
        }
        std::filesystem::remove_all(folder);
    }
    return status;
}
