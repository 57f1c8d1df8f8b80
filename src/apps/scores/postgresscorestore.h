#pragma once

#include "scorestore.h"

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

struct pg_conn;

// The lists on a PostgreSQL server, for several score servers behind one load
// balancer: the same tables as the SQLite file, the posting rates included, so
// every process counts an address alike. Opening creates what is missing.
class PostgresScoreStore : public ScoreStore
{
public:
    // Connects with a libpq connection address ("postgresql://user@host:port/db"); throws ScoreStoreError.
    explicit PostgresScoreStore(const std::string &address);
    ~PostgresScoreStore() override;
    PostgresScoreStore(const PostgresScoreStore &) = delete;
    PostgresScoreStore &operator=(const PostgresScoreStore &) = delete;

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
    class Result;
    Result run(const char *sql, std::initializer_list<std::string> parameters);
    void connect();
    AnnounceOutcome refusalLocked(const std::string &address, int port, const std::string &source,
                                  std::int64_t now, const DirectoryRules &rules);

    const std::string m_address;
    std::mutex m_mutex;
    pg_conn *m_db = nullptr;
};
