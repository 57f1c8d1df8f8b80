#include "sqlitescorestore.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace {

// Scores are also counted per range of this many values, so a place in the
// list sums a few hundred range counts and at most this many value counts.
constexpr int BucketWidth = 1024;

// The schema this code writes; older files are brought up to it on opening.
constexpr int SchemaVersion = 2;

// Resets a statement whatever way the caller leaves, so it is ready for the next use.
class StatementUse
{
public:
    explicit StatementUse(sqlite3_stmt *statement) : m_statement(statement) {}
    ~StatementUse()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementUse(const StatementUse &) = delete;
    StatementUse &operator=(const StatementUse &) = delete;

private:
    sqlite3_stmt *m_statement;
};

// Rolls an open transaction back unless it was committed.
class Transaction
{
public:
    explicit Transaction(sqlite3 *db) : m_db(db) {}
    ~Transaction()
    {
        if (!m_done)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void finish() { m_done = true; }

private:
    sqlite3 *m_db;
    bool m_done = false;
};

} // namespace

SqliteScoreStore::SqliteScoreStore(const std::string &path)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw ScoreStoreError("cannot open score database " + path + ": " + reason);
    }
    const auto prepare = [this](sqlite3_stmt *&statement, const char *sql) {
        m_prepared.push_back(&statement);
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            fail("cannot prepare a query");
    };
    try {
        sqlite3_busy_timeout(m_db, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        migrate();
        prepare(m_insert, "INSERT INTO scores (variant, name, date, score) VALUES (?1, ?2, ?3, ?4)");
        prepare(m_best, "SELECT id, name, date, score FROM scores WHERE variant = ?1"
                        " ORDER BY score DESC, id LIMIT ?2");
        prepare(m_countAbove,
                "SELECT (SELECT coalesce(sum(n), 0) FROM score_buckets WHERE variant = ?1 AND bucket > ?3)"
                " + (SELECT coalesce(sum(n), 0) FROM score_counts"
                "    WHERE variant = ?1 AND score > ?2 AND score < (?3 + 1) * 1024)");
        prepare(m_countValue, "INSERT INTO score_counts (variant, score, n) VALUES (?1, ?2, 1)"
                              " ON CONFLICT (variant, score) DO UPDATE SET n = n + 1 RETURNING n");
        prepare(m_countBucket, "INSERT INTO score_buckets (variant, bucket, n) VALUES (?1, ?2, 1)"
                               " ON CONFLICT (variant, bucket) DO UPDATE SET n = n + 1");
        prepare(m_total, "SELECT coalesce(sum(n), 0) FROM score_buckets WHERE variant = ?1");
        prepare(m_ratePost, "INSERT INTO post_rates (address, span, start, n) VALUES (?1, ?2, ?3, 1)"
                            " ON CONFLICT (address, span, start) DO UPDATE SET n = n + 1 RETURNING n");
        prepare(m_rateExpire, "DELETE FROM post_rates WHERE start + span <= ?1");
    } catch (...) {
        close();
        throw;
    }
}

SqliteScoreStore::~SqliteScoreStore()
{
    close();
}

void SqliteScoreStore::close()
{
    for (sqlite3_stmt **statement : m_prepared) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    m_prepared.clear();
    sqlite3_close(m_db);
    m_db = nullptr;
}

void SqliteScoreStore::migrate()
{
    exec("BEGIN IMMEDIATE");
    Transaction transaction(m_db);
    exec("CREATE TABLE IF NOT EXISTS scores ("
         " id INTEGER PRIMARY KEY,"
         " variant INTEGER NOT NULL CHECK (variant IN (1, 2)),"
         " name TEXT NOT NULL,"
         " date TEXT NOT NULL,"
         " score INTEGER NOT NULL CHECK (score >= 0),"
         " posted TEXT NOT NULL DEFAULT (datetime('now')))");
    exec("CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (variant, score DESC, id)");
    exec("CREATE TABLE IF NOT EXISTS score_counts ("
         " variant INTEGER NOT NULL, score INTEGER NOT NULL, n INTEGER NOT NULL,"
         " PRIMARY KEY (variant, score)) WITHOUT ROWID");
    exec("CREATE TABLE IF NOT EXISTS score_buckets ("
         " variant INTEGER NOT NULL, bucket INTEGER NOT NULL, n INTEGER NOT NULL,"
         " PRIMARY KEY (variant, bucket)) WITHOUT ROWID");
    exec("CREATE TABLE IF NOT EXISTS post_rates ("
         " address TEXT NOT NULL, span INTEGER NOT NULL, start INTEGER NOT NULL, n INTEGER NOT NULL,"
         " PRIMARY KEY (address, span, start)) WITHOUT ROWID");

    sqlite3_stmt *version = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &version, nullptr) != SQLITE_OK)
        fail("cannot read the schema version");
    const int found = sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int(version, 0) : 0;
    sqlite3_finalize(version);
    if (found < SchemaVersion) {
        // A file from before the counts: count what it holds once.
        exec("DELETE FROM score_counts");
        exec("DELETE FROM score_buckets");
        exec("INSERT INTO score_counts (variant, score, n)"
             " SELECT variant, score, count(*) FROM scores GROUP BY variant, score");
        exec("INSERT INTO score_buckets (variant, bucket, n)"
             " SELECT variant, score / 1024, sum(n) FROM score_counts GROUP BY variant, score / 1024");
        exec(("PRAGMA user_version = " + std::to_string(SchemaVersion)).c_str());
    }
    exec("COMMIT");
    transaction.finish();
}

int SqliteScoreStore::postsSoFar(const std::string &address, int span, std::int64_t start)
{
    StatementUse use(m_ratePost);
    sqlite3_bind_text(m_ratePost, 1, address.data(), int(address.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(m_ratePost, 2, span);
    sqlite3_bind_int64(m_ratePost, 3, start);
    if (sqlite3_step(m_ratePost) != SQLITE_ROW)
        fail("cannot count the postings of an address");
    return sqlite3_column_int(m_ratePost, 0);
}

PostOutcome SqliteScoreStore::add(int variant, const std::string &name, const std::string &date, int score,
                            const std::string &address, std::int64_t now, const PostRate &rate)
{
    static_assert(BucketWidth == 1024, "the rank query spells the bucket width out");
    std::lock_guard lock(m_mutex);
    exec("BEGIN IMMEDIATE");
    Transaction transaction(m_db);

    // Counted first and rolled back when over: a refused posting uses up nothing.
    PostOutcome outcome;
    for (const auto &[span, limit] : {std::pair{60, rate.perMinute}, std::pair{86400, rate.perDay}}) {
        if (limit <= 0)
            continue;
        const std::int64_t start = now - now % span;
        if (postsSoFar(address, span, start) > limit)
            outcome.retryAfterSeconds = std::max(outcome.retryAfterSeconds, int(start + span - now));
    }
    if (outcome.refused())
        return outcome;

    {
        StatementUse use(m_insert);
        sqlite3_bind_int(m_insert, 1, variant);
        sqlite3_bind_text(m_insert, 2, name.data(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_insert, 3, date.data(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(m_insert, 4, score);
        if (sqlite3_step(m_insert) != SQLITE_DONE)
            fail("cannot store a score");
        outcome.id = sqlite3_last_insert_rowid(m_db);
    }
    const int bucket = score / BucketWidth;
    int above;
    {
        StatementUse use(m_countAbove);
        sqlite3_bind_int(m_countAbove, 1, variant);
        sqlite3_bind_int(m_countAbove, 2, score);
        sqlite3_bind_int(m_countAbove, 3, bucket);
        if (sqlite3_step(m_countAbove) != SQLITE_ROW)
            fail("cannot read the scores");
        above = sqlite3_column_int(m_countAbove, 0);
    }
    int equalSoFar;
    {
        StatementUse use(m_countValue);
        sqlite3_bind_int(m_countValue, 1, variant);
        sqlite3_bind_int(m_countValue, 2, score);
        if (sqlite3_step(m_countValue) != SQLITE_ROW)
            fail("cannot count a score");
        equalSoFar = sqlite3_column_int(m_countValue, 0);
    }
    {
        StatementUse use(m_countBucket);
        sqlite3_bind_int(m_countBucket, 1, variant);
        sqlite3_bind_int(m_countBucket, 2, bucket);
        if (sqlite3_step(m_countBucket) != SQLITE_DONE)
            fail("cannot count a score");
    }
    // Equal scores keep posting order, and this one is the newest of them.
    outcome.rank = above + equalSoFar;
    {
        StatementUse use(m_total);
        sqlite3_bind_int(m_total, 1, variant);
        if (sqlite3_step(m_total) != SQLITE_ROW)
            fail("cannot read the scores");
        outcome.count = sqlite3_column_int(m_total, 0);
    }
    // Old rate rows go now and then, so the table holds about a day of addresses.
    if (outcome.id % 256 == 0) {
        StatementUse use(m_rateExpire);
        sqlite3_bind_int64(m_rateExpire, 1, now);
        if (sqlite3_step(m_rateExpire) != SQLITE_DONE)
            fail("cannot forget old posting rates");
    }
    exec("COMMIT");
    transaction.finish();
    return outcome;
}

std::vector<ScoreEntry> SqliteScoreStore::best(int variant, int limit)
{
    std::lock_guard lock(m_mutex);
    StatementUse use(m_best);
    sqlite3_bind_int(m_best, 1, variant);
    sqlite3_bind_int(m_best, 2, limit);
    std::vector<ScoreEntry> entries;
    int status;
    while ((status = sqlite3_step(m_best)) == SQLITE_ROW) {
        ScoreEntry entry;
        entry.id = sqlite3_column_int64(m_best, 0);
        const auto text = [this](int column) {
            const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_best, column));
            return std::string(bytes ? bytes : "", sqlite3_column_bytes(m_best, column));
        };
        entry.name = text(1);
        entry.date = text(2);
        entry.score = sqlite3_column_int(m_best, 3);
        entries.push_back(std::move(entry));
    }
    if (status != SQLITE_DONE)
        fail("cannot read the scores");
    return entries;
}

int SqliteScoreStore::count(int variant)
{
    std::lock_guard lock(m_mutex);
    StatementUse use(m_total);
    sqlite3_bind_int(m_total, 1, variant);
    if (sqlite3_step(m_total) != SQLITE_ROW)
        fail("cannot read the scores");
    return sqlite3_column_int(m_total, 0);
}

void SqliteScoreStore::exec(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        throw ScoreStoreError("score database: " + reason);
    }
}

void SqliteScoreStore::fail(const std::string &what)
{
    throw ScoreStoreError("score database: " + what + ": " + sqlite3_errmsg(m_db));
}
