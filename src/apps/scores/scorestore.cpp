/*
 * Chooses the store backend from the database string: a PostgreSQL URL prefix selects PostgreSQL,
 * anything else opens SQLite.
 */
#include "scorestore.h"

#include "postgresscorestore.h"
#include "sqlitescorestore.h"

std::unique_ptr<ScoreStore> ScoreStore::open(const std::string &database)
{
    // rfind at position 0 only matches at the start, so this is a prefix test: "scores.db" falls
    // through to SQLite.
    if (database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0)
        return std::make_unique<PostgresScoreStore>(database);
    return std::make_unique<SqliteScoreStore>(database);
}
