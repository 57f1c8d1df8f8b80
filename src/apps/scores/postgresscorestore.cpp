/*
 * Keeps scores, posting rates and the public game directory in a PostgreSQL database that several
 * server processes may share. Every public method takes the store's mutex, so one process sends
 * one statement at a time over its single connection. run sends each statement with text
 * parameters and throws ScoreStoreError on failure. Ranks come from per-score and per-bucket
 * counts, not from counting score rows. Writes that must agree across processes run in
 * transactions holding row or advisory locks, and a failed transaction is rolled back before the
 * error goes on.
 */
#include "postgresscorestore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The same ranges of values as the SQLite store counts by.
constexpr int BucketWidth = 1024;

// The schema, created once by whichever server comes first; the lock keeps two
// servers starting together from creating it twice.
constexpr const char *Schema =
    "SET client_min_messages TO warning;"
    "SELECT pg_advisory_xact_lock(7772015);"
    "CREATE TABLE IF NOT EXISTS scores ("
    " id BIGSERIAL PRIMARY KEY,"
    " variant INTEGER NOT NULL CHECK (variant IN (1, 2)),"
    " name TEXT NOT NULL,"
    " date TEXT NOT NULL,"
    " score INTEGER NOT NULL CHECK (score >= 0),"
    " posted TIMESTAMPTZ NOT NULL DEFAULT now());"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (variant, score DESC, id);"
    "CREATE TABLE IF NOT EXISTS score_counts ("
    " variant INTEGER NOT NULL, score INTEGER NOT NULL, n BIGINT NOT NULL, PRIMARY KEY (variant, score));"
    "CREATE TABLE IF NOT EXISTS score_buckets ("
    " variant INTEGER NOT NULL, bucket INTEGER NOT NULL, n BIGINT NOT NULL, PRIMARY KEY (variant, bucket));"
    "CREATE TABLE IF NOT EXISTS post_rates ("
    " address TEXT NOT NULL, span INTEGER NOT NULL, start BIGINT NOT NULL, n INTEGER NOT NULL,"
    " PRIMARY KEY (address, span, start));"
    "CREATE TABLE IF NOT EXISTS listed_games ("
    " id BIGSERIAL PRIMARY KEY,"
    " token_digest TEXT NOT NULL UNIQUE,"
    " source TEXT NOT NULL, address TEXT NOT NULL, port INTEGER NOT NULL,"
    " name TEXT NOT NULL, host TEXT NOT NULL, variant TEXT NOT NULL,"
    " taken INTEGER NOT NULL, seats_free INTEGER NOT NULL, spectators INTEGER NOT NULL,"
    " running INTEGER NOT NULL, version TEXT NOT NULL, expires BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS listed_games_by_expiry ON listed_games (expires);"
    "CREATE INDEX IF NOT EXISTS listed_games_by_source ON listed_games (source, expires);"
    "CREATE INDEX IF NOT EXISTS listed_games_by_place ON listed_games (address, port);";

// Held through an announcement's transaction, so servers sharing the
// database count the caps one announcement at a time.
constexpr const char *AnnounceLock = "SELECT pg_advisory_xact_lock(7772016)";

} // namespace

// One query's result, cleared whatever way the caller leaves.
class PostgresScoreStore::Result
{
public:
    // Owns the result. A move leaves the source holding null, which PQclear ignores, so the result
    // is cleared once.
    explicit Result(PGresult *result) : m_result(result) {}
    ~Result() { PQclear(m_result); }
    Result(Result &&other) noexcept : m_result(std::exchange(other.m_result, nullptr)) {}
    Result(const Result &) = delete;
    Result &operator=(const Result &) = delete;

    int rows() const { return PQntuples(m_result); }
    std::string text(int row, int column) const
    {
        // Copies exactly PQgetlength bytes of the value's text form.
        return std::string(PQgetvalue(m_result, row, column), std::size_t(PQgetlength(m_result, row, column)));
    }
    // std::stoll throws on empty text, which is how a NULL value reads; the sum queries wrap their
    // sums in coalesce so they never give NULL.
    long long number(int row, int column) const { return std::stoll(text(row, column)); }

private:
    PGresult *m_result;
};

namespace {

// Drops the trailing newline and spaces libpq messages carry, so each reason fits on one line.
std::string withoutTrailingBlanks(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

PostgresScoreStore::PostgresScoreStore(const std::string &address) : m_address(address)
{
    // connect throws on failure, before the schema is tried.
    connect();
    // One call runs all statements in one transaction.
    PGresult *schema = PQexec(m_db, Schema);
    // The status is that of the last statement; either success status counts.
    const bool ok = PQresultStatus(schema) == PGRES_COMMAND_OK || PQresultStatus(schema) == PGRES_TUPLES_OK;
    // The message is read before the result is cleared and the connection finished.
    const std::string reason = withoutTrailingBlanks(PQerrorMessage(m_db));
    PQclear(schema);
    // Because the constructor throws, the destructor never runs, so the connection is finished
    // here.
    if (!ok) {
        PQfinish(m_db);
        throw ScoreStoreError("score database: cannot create the tables: " + reason);
    }
}

PostgresScoreStore::~PostgresScoreStore()
{
    PQfinish(m_db);
}

void PostgresScoreStore::connect()
{
    // PQconnectdb gives null only when memory runs out, which the "out of memory" reason covers;
    // PQfinish accepts null.
    m_db = PQconnectdb(m_address.c_str());
    if (PQstatus(m_db) != CONNECTION_OK) {
        const std::string reason = m_db ? withoutTrailingBlanks(PQerrorMessage(m_db)) : "out of memory";
        PQfinish(m_db);
        m_db = nullptr;
        throw ScoreStoreError("cannot open score database " + m_address + ": " + reason);
    }
}

PostgresScoreStore::Result PostgresScoreStore::run(const char *sql, std::initializer_list<std::string> parameters)
{
    // A database server that restarted is reached again before the next transaction.
    if (PQstatus(m_db) != CONNECTION_OK)
        PQreset(m_db);
    std::vector<const char *> values;
    for (const std::string &parameter : parameters)
        values.push_back(parameter.c_str());
    // Parameters go as text with their types left to the server, and results come back as text, so
    // every value is read through text().
    PGresult *result = PQexecParams(m_db, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // With no result at all, the connection's message holds the reason.
        const std::string reason = withoutTrailingBlanks(result ? PQresultErrorMessage(result) : PQerrorMessage(m_db));
        PQclear(result);
        throw ScoreStoreError("score database: " + reason);
    }
    return Result(result);
}

PostOutcome PostgresScoreStore::add(int variant, const std::string &name, const std::string &date, int score,
                                    const std::string &address, std::int64_t now, const PostRate &rate)
{
    static_assert(BucketWidth == 1024, "the rank query spells the bucket width out");
    const std::string v = std::to_string(variant);
    const std::string s = std::to_string(score);
    // A score's bucket is score / 1024: 5000 falls in bucket 4, which covers 4096 to 5119.
    const std::string bucket = std::to_string(score / BucketWidth);
    std::lock_guard lock(m_mutex);
    run("BEGIN", {});
    try {
        // Counted first and rolled back when over: a refused posting uses up nothing.
        // The counting row stays locked to the end, so processes on one database count alike.
        PostOutcome outcome;
        // Windows are fixed, starting at a multiple of their span. For now 1000 and span 60 the
        // start is 960, and an over-limit post waits 960 + 60 - 1000 = 20 seconds. A limit of 0 or
        // less skips that window.
        for (const auto &[span, limit] : {std::pair{60, rate.perMinute}, std::pair{86400, rate.perDay}}) {
            if (limit <= 0)
                continue;
            const std::int64_t start = now - now % span;
            const long long posts = run("INSERT INTO post_rates (address, span, start, n) VALUES ($1, $2, $3, 1)"
                                        " ON CONFLICT (address, span, start) DO UPDATE SET n = post_rates.n + 1"
                                        " RETURNING n",
                                        {address, std::to_string(span), std::to_string(start)})
                                        .number(0, 0);
            // The returned count includes this post, so with a limit of 10 the eleventh post in a
            // window is refused.
            if (posts > limit)
                outcome.retryAfterSeconds = std::max(outcome.retryAfterSeconds, int(start + span - now));
        }
        // The rollback also undoes the increments just made to both windows.
        if (outcome.refused()) {
            run("ROLLBACK", {});
            return outcome;
        }
        outcome.id = run("INSERT INTO scores (variant, name, date, score) VALUES ($1, $2, $3, $4) RETURNING id",
                         {v, name, date, s})
                         .number(0, 0);
        // Counts the scores above this one: whole buckets above its bucket, plus single-score
        // counts inside its bucket above the score. For 5000 that is buckets 5 and up, plus scores
        // 5001 to 5119.
        const long long above =
            run("SELECT (SELECT coalesce(sum(n), 0) FROM score_buckets WHERE variant = $1 AND bucket > $3)"
                " + (SELECT coalesce(sum(n), 0) FROM score_counts"
                "    WHERE variant = $1 AND score > $2 AND score < ($3 + 1) * 1024)",
                {v, s, bucket})
                .number(0, 0);
        // Equal scores keep posting order, and this one is the newest of them.
        const long long equalSoFar = run("INSERT INTO score_counts (variant, score, n) VALUES ($1, $2, 1)"
                                         " ON CONFLICT (variant, score) DO UPDATE SET n = score_counts.n + 1"
                                         " RETURNING n",
                                         {v, s})
                                         .number(0, 0);
        run("INSERT INTO score_buckets (variant, bucket, n) VALUES ($1, $2, 1)"
            " ON CONFLICT (variant, bucket) DO UPDATE SET n = score_buckets.n + 1",
            {v, bucket});
        // With 3 scores above and 2 earlier equal ones, equalSoFar is 3 and the rank is 6.
        outcome.rank = int(above + equalSoFar);
        // The total already includes this post, since its bucket was just incremented.
        outcome.count = int(run("SELECT coalesce(sum(n), 0) FROM score_buckets WHERE variant = $1", {v}).number(0, 0));
        // Old rate rows go now and then, so the table holds about a day of addresses.
        if (outcome.id % 256 == 0)
            run("DELETE FROM post_rates WHERE start + span <= $1", {std::to_string(now)});
        run("COMMIT", {});
        return outcome;
    } catch (...) {
        // Calls PQexec directly and ignores its result, so a failing rollback cannot replace the
        // first error, which is rethrown.
        PQclear(PQexec(m_db, "ROLLBACK"));
        throw;
    }
}

std::vector<ScoreEntry> PostgresScoreStore::best(int variant, int limit)
{
    std::lock_guard lock(m_mutex);
    // Equal scores come out in id order.
    const Result result = run("SELECT id, name, date, score FROM scores WHERE variant = $1"
                              " ORDER BY score DESC, id LIMIT $2",
                              {std::to_string(variant), std::to_string(limit)});
    std::vector<ScoreEntry> entries;
    for (int row = 0; row < result.rows(); ++row)
        entries.push_back({result.number(row, 0), result.text(row, 1), result.text(row, 2), int(result.number(row, 3))});
    return entries;
}

int PostgresScoreStore::count(int variant)
{
    std::lock_guard lock(m_mutex);
    return int(run("SELECT coalesce(sum(n), 0) FROM score_buckets WHERE variant = $1", {std::to_string(variant)})
                   .number(0, 0));
}

// The caller holds m_mutex, and only unexpired listings count. With a cap of 3 and a source
// holding three live listings, one of them at this address and port, the count is 2 and the game
// is listed.
AnnounceOutcome PostgresScoreStore::refusalLocked(const std::string &address, int port, const std::string &source,
                                                  std::int64_t now, const DirectoryRules &rules)
{
    // The listing this announcement replaces counts against neither cap.
    const std::string n = std::to_string(now);
    const std::string p = std::to_string(port);
    if (rules.gamesPerAddress > 0
        && run("SELECT count(*) FROM listed_games WHERE source = $4 AND expires > $1"
               " AND NOT (address = $2 AND port = $3)",
               {n, address, p, source})
                   .number(0, 0)
               >= rules.gamesPerAddress)
        return AnnounceOutcome::TooManyFromAddress;
    // The directory-wide cap applies even when the per-address cap is 0.
    if (run("SELECT count(*) FROM listed_games WHERE expires > $1 AND NOT (address = $2 AND port = $3)",
            {n, address, p})
            .number(0, 0)
        >= rules.listedGames)
        return AnnounceOutcome::DirectoryFull;
    return AnnounceOutcome::Listed;
}

// Checks the caps without a transaction or the announce lock, so its answer can be out of date;
// announceGame checks again under the lock.
AnnounceOutcome PostgresScoreStore::announceRefusal(const std::string &address, int port, const std::string &source,
                                                    std::int64_t now, const DirectoryRules &rules)
{
    std::lock_guard lock(m_mutex);
    return refusalLocked(address, port, source, now, rules);
}

AnnounceOutcome PostgresScoreStore::announceGame(const GameAnnouncement &game, const std::string &address,
                                                 const std::string &source, const std::string &tokenDigest,
                                                 std::int64_t now, const DirectoryRules &rules)
{
    std::lock_guard lock(m_mutex);
    run("BEGIN", {});
    try {
        // Taken before counting, so no other server's announcement can land between this check and
        // the insert. It is released at COMMIT or ROLLBACK.
        run(AnnounceLock, {});
        const AnnounceOutcome outcome = refusalLocked(address, game.port, source, now, rules);
        if (outcome != AnnounceOutcome::Listed) {
            run("ROLLBACK", {});
            return outcome;
        }
        const std::string port = std::to_string(game.port);
        // Expired listings go together with the one being replaced.
        run("DELETE FROM listed_games WHERE expires <= $1 OR (address = $2 AND port = $3)",
            {std::to_string(now), address, port});
        // token_digest is UNIQUE, so a repeated digest makes this insert throw and the transaction
        // roll back. The listing expires at now + lifetime.
        run("INSERT INTO listed_games (token_digest, source, address, port, name, host, variant, taken,"
            " seats_free, spectators, running, version, expires)"
            " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)",
            {tokenDigest, source, address, port, game.name, game.host, game.variant, std::to_string(game.seats.taken),
             std::to_string(game.seats.free), std::to_string(game.seats.spectators),
             std::to_string(int(game.seats.running)), game.version, std::to_string(now + rules.lifetimeSeconds)});
        run("COMMIT", {});
        return AnnounceOutcome::Listed;
    } catch (...) {
        PQclear(PQexec(m_db, "ROLLBACK"));
        throw;
    }
}

// Renews only a live listing with this digest, moving its expiry to now + lifetime. An expired one
// is not revived and gives false; RETURNING id lets rows() tell whether one matched.
bool PostgresScoreStore::renewGame(const std::string &tokenDigest, const GameSeats &seats, std::int64_t now,
                                   int lifetimeSeconds)
{
    std::lock_guard lock(m_mutex);
    return run("UPDATE listed_games SET taken = $3, seats_free = $4, spectators = $5, running = $6, expires = $7"
               " WHERE token_digest = $1 AND expires > $2 RETURNING id",
               {tokenDigest, std::to_string(now), std::to_string(seats.taken), std::to_string(seats.free),
                std::to_string(seats.spectators), std::to_string(int(seats.running)),
                std::to_string(now + lifetimeSeconds)})
               .rows()
           > 0;
}

// Gives false for an unknown token or an already expired listing.
bool PostgresScoreStore::withdrawGame(const std::string &tokenDigest, std::int64_t now)
{
    std::lock_guard lock(m_mutex);
    return run("DELETE FROM listed_games WHERE token_digest = $1 AND expires > $2 RETURNING id",
               {tokenDigest, std::to_string(now)})
               .rows()
           > 0;
}

std::vector<ListedGame> PostgresScoreStore::listedGames(std::int64_t now, int limit)
{
    std::lock_guard lock(m_mutex);
    // Newest first by id, at most limit unexpired listings.
    const Result result = run("SELECT name, host, address, port, variant, taken, seats_free, spectators, running,"
                              " version FROM listed_games WHERE expires > $1 ORDER BY id DESC LIMIT $2",
                              {std::to_string(now), std::to_string(limit)});
    std::vector<ListedGame> games;
    games.reserve(std::size_t(result.rows()));
    for (int row = 0; row < result.rows(); ++row) {
        ListedGame listed;
        listed.game.name = result.text(row, 0);
        listed.game.host = result.text(row, 1);
        listed.address = result.text(row, 2);
        listed.game.port = int(result.number(row, 3));
        listed.game.variant = result.text(row, 4);
        listed.game.seats = {int(result.number(row, 5)), int(result.number(row, 6)), int(result.number(row, 7)),
                             result.number(row, 8) != 0};
        listed.game.version = result.text(row, 9);
        games.push_back(std::move(listed));
    }
    return games;
}
