// quenzar-scores under load over loopback: score posts and list page loads per
// second, with a bounded load generator (a fixed number of requests, a time
// cap, 127.0.0.1 only), for lists of each given length. The server runs
// in-process on an ephemeral port with its database in a fresh temporary
// folder, filled beforehand. Beside it, the place query the store used before
// it kept counts (a join counting every better score), on the same database.
// Prints one Markdown table.
//
//   bench_scores [--requests N] [--clients C] [--seconds S] [--rows N,N...]
//   bench_scores --db postgresql://... [--servers N,N...] [--requests N] [--clients C] [--seconds S]
//
// With --db the servers share that PostgreSQL database (it should start
// empty): one row group per number of servers, each server with its own
// connection to the database, the clients spread over them.

#include "loadresult.h"
#include "postgresscorestore.h"
#include "sqlitescorestore.h"
#include "scoreserver.h"

#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using Result = LoadResult;

// Runs `requests` GETs spread over `clients` threads, stopping early at the time cap.
// Client c talks to server ports[c % ports.size()], as a load balancer would spread them.
Result load(const std::vector<int> &ports, int requests, int clients, double secondsCap, bool keepAlive,
            const std::function<std::string(int)> &target)
{
    Result result;
    std::mutex mutex;
    std::atomic<int> next{0};
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(secondsCap);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", ports[std::size_t(c) % ports.size()]);
            client.set_keep_alive(keepAlive);
            std::vector<double> mine;
            int failed = 0;
            for (int i = next++; i < requests && Clock::now() < deadline; i = next++) {
                const auto sent = Clock::now();
                const auto reply = client.Get(target(i).c_str());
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

// Fills a fresh database with `rows` Normal scores in one transaction, written
// as a server without counts left them: opening the store counts them once.
bool fill(const std::string &path, long rows)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK
              && sqlite3_exec(db,
                              "CREATE TABLE scores (id INTEGER PRIMARY KEY, variant INTEGER NOT NULL,"
                              " name TEXT NOT NULL, date TEXT NOT NULL, score INTEGER NOT NULL,"
                              " posted TEXT NOT NULL DEFAULT (datetime('now')));"
                              "CREATE INDEX scores_by_rank ON scores (variant, score DESC, id);"
                              "BEGIN",
                              nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO scores (variant, name, date, score) VALUES (1, ?1, '6/15/24', ?2)",
                                  -1, &insert, nullptr) == SQLITE_OK;
    for (long i = 0; ok && i < rows; ++i) {
        const std::string name = "Filler " + std::to_string(i % 5000);
        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, int(50000 + (i * 7919) % 350000));
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The place query of the store before it kept counts, timed for the lowest
// score of the list (the most rows to count); `queries` runs at most, `seconds` at most.
Result oldPlaceQuery(const std::string &path, int queries, double seconds)
{
    Result result;
    sqlite3 *db = nullptr;
    sqlite3_stmt *rank = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK
        || sqlite3_prepare_v2(db,
                              "SELECT count(*) FROM scores AS other, scores AS mine"
                              " WHERE mine.id = (SELECT id FROM scores WHERE variant = 1 ORDER BY score, id DESC LIMIT 1)"
                              " AND other.variant = 1"
                              " AND (other.score > mine.score OR (other.score = mine.score AND other.id < mine.id))",
                              -1, &rank, nullptr) != SQLITE_OK) {
        result.failed = 1;
        sqlite3_close(db);
        return result;
    }
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(seconds);
    for (int i = 0; i < queries && Clock::now() < deadline; ++i) {
        const auto sent = Clock::now();
        if (sqlite3_step(rank) != SQLITE_ROW)
            ++result.failed;
        sqlite3_reset(rank);
        result.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.done = int(result.latencies.size());
    std::sort(result.latencies.begin(), result.latencies.end());
    sqlite3_finalize(rank);
    sqlite3_close(db);
    return result;
}

} // namespace

// Posts and page loads through `servers` servers on one PostgreSQL database.
int runOnPostgres(const std::string &database, const std::vector<long> &serverCounts, int requests, int clients,
                  double seconds)
{
    std::printf("| servers | requests | done | failed | seconds | per second | median (ms) | p99 (ms) |\n");
    std::printf("|---:|---|---:|---:|---:|---:|---:|---:|\n");
    int status = 0;
    int round = 0;
    for (const long count : serverCounts) {
        std::vector<std::unique_ptr<PostgresScoreStore>> stores;
        std::vector<std::unique_ptr<ScoreServer>> servers;
        std::vector<std::thread> serving;
        std::vector<int> ports;
        ScoreServerRules rules;
        rules.rate = {0, 0}; // one address posts everything here
        for (long i = 0; i < count; ++i) {
            stores.push_back(std::make_unique<PostgresScoreStore>(database));
            servers.push_back(std::make_unique<ScoreServer>(*stores.back(), std::string(), rules));
            ports.push_back(servers.back()->bind("127.0.0.1", 0));
            serving.emplace_back([server = servers.back().get()] { server->run(); });
        }
        ++round;
        const Result posts = load(ports, requests, clients, seconds, true, [round](int i) {
            return "/scgi-bin/quenzar.cgi?name=Player%20" + std::to_string(i % 300) + "&date=6/15/24&score="
                   + std::to_string(50000 + (i * 7919 + round) % 90000);
        });
        printRow(count, "post a score (keep-alive)", posts);
        const Result pages = load(ports, requests, clients, seconds, true,
                                  [](int) { return std::string("/counter/quenzar.shtml"); });
        printRow(count, "load the 100-row list (keep-alive)", pages);
        for (auto &server : servers)
            server->stop();
        for (std::thread &thread : serving)
            thread.join();
        status |= posts.failed + pages.failed ? 1 : 0;
    }
    return status;
}

int main(int argc, char **argv)
{
    int requests = 2000;
    int clients = 2;
    double seconds = 30;
    std::vector<long> rowCounts = {10, 1000000};
    std::vector<long> serverCounts = {1};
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
        else if (!std::strcmp(argv[i], "--rows") || !std::strcmp(argv[i], "--servers")) {
            const bool rows = !std::strcmp(argv[i], "--rows");
            std::vector<long> &counts = rows ? rowCounts : serverCounts;
            counts.clear();
            for (const char *p = argv[i + 1]; *p;) {
                char *end = nullptr;
                counts.push_back(std::clamp(std::strtol(p, &end, 10), rows ? 0L : 1L, rows ? 5000000L : 8L));
                p = *end == ',' ? end + 1 : end + std::strlen(end);
            }
        }
    }

    std::string command = "bench_scores";
    for (int i = 1; i < argc; ++i)
        command += std::string(" ") + argv[i];
    std::printf("Command: `%s` (%d requests per row, %d client threads, cap %.0f s per row;"
                " server in-process on 127.0.0.1)\n\n", command.c_str(), requests, clients, seconds);
    if (!database.empty())
        return runOnPostgres(database, serverCounts, requests, clients, seconds);
    std::printf("| rows in the list | requests | done | failed | seconds | per second | median (ms) | p99 (ms) |\n");
    std::printf("|---:|---|---:|---:|---:|---:|---:|---:|\n");

    int status = 0;
    for (const long rows : rowCounts) {
        char folderTemplate[] = "/tmp/bench_scores.XXXXXX";
        if (!mkdtemp(folderTemplate)) {
            std::perror("bench_scores: mkdtemp");
            return 1;
        }
        const std::filesystem::path folder = folderTemplate;
        const std::string path = (folder / "scores.sqlite").string();
        if (!fill(path, rows)) {
            std::fprintf(stderr, "bench_scores: cannot fill %s\n", path.c_str());
            std::filesystem::remove_all(folder);
            return 1;
        }
        {
            SqliteScoreStore store(path);
            ScoreServerRules rules;
            rules.rate = {0, 0}; // one address posts everything here
            ScoreServer server(store, {}, rules);
            const int port = server.bind("127.0.0.1", 0);
            std::thread serving([&server] { server.run(); });

            const Result posts = load({port}, requests, clients, seconds, true, [](int i) {
                return "/scgi-bin/quenzar.cgi?name=Player%20" + std::to_string(i % 300) + "&date=6/15/24&score="
                       + std::to_string(50000 + (i * 7919) % 90000);
            });
            printRow(rows, "post a score (keep-alive)", posts);
            const Result pages = load({port}, requests, clients, seconds, true,
                                      [](int) { return std::string("/counter/quenzar.shtml"); });
            printRow(rows, "load the 100-row list (keep-alive)", pages);
            const Result fresh = load({port}, requests, clients, seconds, false,
                                      [](int) { return std::string("/counter/quenzar.shtml"); });
            printRow(rows, "load the list, new connection each", fresh);

            server.stop();
            serving.join();
            status |= posts.failed + pages.failed + fresh.failed ? 1 : 0;
        }
        const Result old = oldPlaceQuery(path, std::min(requests, 200), seconds);
        printRow(rows, "place of the lowest score, old join query (no HTTP)", old);
        status |= old.failed ? 1 : 0;
        std::filesystem::remove_all(folder);
    }
    return status;
}
