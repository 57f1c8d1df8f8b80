#pragma once

#include "scorestore.h"

#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Both lists in one SQLite file (WAL): the default store, no server to run.
class SqliteScoreStore : public ScoreStore
{
public:
    // Opens or creates the database file; throws ScoreStoreError.
    explicit SqliteScoreStore(const std::string &path);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore &) = delete;
    SqliteScoreStore &operator=(const SqliteScoreStore &) = delete;

    PostOutcome add(int variant, const std::string &name, const std::string &date, int score,
                    const std::string &address, std::int64_t now, const PostRate &rate) override;
    std::vector<ScoreEntry> best(int variant, int limit) override;
    int count(int variant) override;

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
