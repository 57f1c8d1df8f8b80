#pragma once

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

// Thrown when the score database cannot be opened, read or written.
class ScoreStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The score server's store: both high-score lists in one SQLite file (WAL).
// Every call is serialised, so the server's worker threads may share one store.
class ScoreStore
{
public:
    // Opens or creates the database file; throws ScoreStoreError.
    explicit ScoreStore(const std::string &path);
    ~ScoreStore();
    ScoreStore(const ScoreStore &) = delete;
    ScoreStore &operator=(const ScoreStore &) = delete;

    // Records a score for a variant (1 Normal, 2 Classic) and returns its id.
    std::int64_t add(int variant, const std::string &name, const std::string &date, int score);

    // The best `limit` scores of a variant, best first; equal scores in posting order.
    std::vector<ScoreEntry> best(int variant, int limit);

    // The 1-based place of an entry in its variant's list.
    int rankOf(int variant, std::int64_t id);

    // How many scores a variant holds.
    int count(int variant);

private:
    void close();
    void exec(const char *sql);
    sqlite3_stmt *prepare(const char *sql);
    [[noreturn]] void fail(const std::string &what);

    std::mutex m_mutex;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    sqlite3_stmt *m_best = nullptr;
    sqlite3_stmt *m_rank = nullptr;
    sqlite3_stmt *m_count = nullptr;
};
