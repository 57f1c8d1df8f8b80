#pragma once

#include "scorelimits.h"

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One line of a high-score list.
struct ScoreEntry
{
    std::int64_t id = 0;
    std::string name;
    std::string date;
    int score = 0;
};

// What became of a posting: stored, with its place in the list, or refused
// because its address has posted too often (nothing stored).
struct PostOutcome
{
    std::int64_t id = 0;
    int rank = 0;              // 1-based place in the variant's list
    int count = 0;             // scores the variant holds, this one included
    int retryAfterSeconds = 0; // above 0: refused; the address may post again after this long

    bool refused() const { return retryAfterSeconds > 0; }
};

// Thrown when the score database cannot be opened, read or written.
class ScoreStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The score server's store: both high-score lists in one SQLite file (WAL).
// Beside the scores it keeps how many scores each list holds per score value
// and per range of values, so a posting's place costs the same for ten rows
// and for millions, and how many scores each address posted lately.
// Every call is serialised, so the server's worker threads may share one store.
class ScoreStore
{
public:
    // Opens or creates the database file; throws ScoreStoreError.
    explicit ScoreStore(const std::string &path);
    ~ScoreStore();
    ScoreStore(const ScoreStore &) = delete;
    ScoreStore &operator=(const ScoreStore &) = delete;

    // Records a score for a variant (1 Normal, 2 Classic) posted from `address`
    // at `now` (seconds since 1970), unless the address is past its rate.
    PostOutcome add(int variant, const std::string &name, const std::string &date, int score,
                    const std::string &address, std::int64_t now, const PostRate &rate);

    // The best `limit` scores of a variant, best first; equal scores in posting order.
    std::vector<ScoreEntry> best(int variant, int limit);

    // How many scores a variant holds.
    int count(int variant);

private:
    void close();
    void exec(const char *sql);
    void migrate();
    int postsSoFar(const std::string &address, int span, std::int64_t start);
    [[noreturn]] void fail(const std::string &what);

    std::mutex m_mutex;
    sqlite3 *m_db = nullptr;
    std::vector<sqlite3_stmt **> m_prepared;
    sqlite3_stmt *m_insert = nullptr;
    sqlite3_stmt *m_best = nullptr;
    sqlite3_stmt *m_countAbove = nullptr;
    sqlite3_stmt *m_countValue = nullptr;
    sqlite3_stmt *m_countBucket = nullptr;
    sqlite3_stmt *m_total = nullptr;
    sqlite3_stmt *m_ratePost = nullptr;
    sqlite3_stmt *m_rateExpire = nullptr;
};
