/*
 * Declares the SQLite engine of ScoreStore: one connection, a mutex that every public method
 * takes, and statements that stay prepared for the store's life. The fixed statements are members
 * prepared in the constructor and recorded by address in m_prepared. The directory's statements
 * are made on demand and kept in m_directoryQueries, and close finalizes both groups before it
 * closes the connection.
 */
#pragma once

#include "scorestore.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

// Declared here so that users of this header need not include sqlite3.h.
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

    AnnounceOutcome announceRefusal(const std::string &address, int port, const std::string &source,
                                    std::int64_t now, const DirectoryRules &rules) override;
    AnnounceOutcome announceGame(const GameAnnouncement &game, const std::string &address, const std::string &source,
                                 const std::string &tokenDigest, std::int64_t now,
                                 const DirectoryRules &rules) override;
    bool renewGame(const std::string &tokenDigest, const GameSeats &seats, std::int64_t now,
                   int lifetimeSeconds) override;
    bool withdrawGame(const std::string &tokenDigest, std::int64_t now) override;
    std::vector<ListedGame> listedGames(std::int64_t now, int limit) override;

private:
    // Finalizes every statement, then closes the connection; used by the destructor and by a
    // constructor that fails.
    void close();
    void exec(const char *sql);
    void migrate();
    // Adds to and returns an address's postings in one rate window; it runs inside add's
    // transaction.
    int postsSoFar(const std::string &address, int span, std::int64_t start);
    [[noreturn]] void fail(const std::string &what);
    // A directory query, prepared on its first use and kept; `sql` is a literal.
    sqlite3_stmt *directoryQuery(const char *sql);
    // The check behind announceRefusal and announceGame; the caller must already hold m_mutex.
    AnnounceOutcome refusalLocked(const std::string &address, int port, const std::string &source,
                                  std::int64_t now, const DirectoryRules &rules);

    // Serialises all use of m_db and of the statements, since the connection has no SQLite mutex.
    std::mutex m_mutex;
    sqlite3 *m_db = nullptr;
    // Addresses of the statement members below, so close can finalize each one and set it back to
    // null.
    std::vector<sqlite3_stmt **> m_prepared;
    // Keyed by the address of the SQL literal.
    std::unordered_map<const char *, sqlite3_stmt *> m_directoryQueries;
    sqlite3_stmt *m_insert = nullptr;
    sqlite3_stmt *m_best = nullptr;
    sqlite3_stmt *m_countAbove = nullptr;
    sqlite3_stmt *m_countValue = nullptr;
    sqlite3_stmt *m_countBucket = nullptr;
    sqlite3_stmt *m_total = nullptr;
    sqlite3_stmt *m_ratePost = nullptr;
    sqlite3_stmt *m_rateExpire = nullptr;
};
