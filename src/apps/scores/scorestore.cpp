#include "scorestore.h"

#include <sqlite3.h>

namespace {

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

} // namespace

ScoreStore::ScoreStore(const std::string &path)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw ScoreStoreError("cannot open score database " + path + ": " + reason);
    }
    try {
        sqlite3_busy_timeout(m_db, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        exec("CREATE TABLE IF NOT EXISTS scores ("
             " id INTEGER PRIMARY KEY,"
             " variant INTEGER NOT NULL CHECK (variant IN (1, 2)),"
             " name TEXT NOT NULL,"
             " date TEXT NOT NULL,"
             " score INTEGER NOT NULL CHECK (score >= 0),"
             " posted TEXT NOT NULL DEFAULT (datetime('now')))");
        exec("CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (variant, score DESC, id)");
        m_insert = prepare("INSERT INTO scores (variant, name, date, score) VALUES (?1, ?2, ?3, ?4)");
        m_best = prepare("SELECT id, name, date, score FROM scores WHERE variant = ?1"
                         " ORDER BY score DESC, id LIMIT ?2");
        m_rank = prepare("SELECT count(*) FROM scores AS other, scores AS mine"
                         " WHERE mine.id = ?2 AND other.variant = ?1"
                         " AND (other.score > mine.score OR (other.score = mine.score AND other.id < mine.id))");
        m_count = prepare("SELECT count(*) FROM scores WHERE variant = ?1");
    } catch (...) {
        close();
        throw;
    }
}

ScoreStore::~ScoreStore()
{
    close();
}

void ScoreStore::close()
{
    for (sqlite3_stmt **statement : {&m_insert, &m_best, &m_rank, &m_count}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(m_db);
    m_db = nullptr;
}

std::int64_t ScoreStore::add(int variant, const std::string &name, const std::string &date, int score)
{
    std::lock_guard lock(m_mutex);
    StatementUse use(m_insert);
    sqlite3_bind_int(m_insert, 1, variant);
    sqlite3_bind_text(m_insert, 2, name.data(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_insert, 3, date.data(), int(date.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(m_insert, 4, score);
    if (sqlite3_step(m_insert) != SQLITE_DONE)
        fail("cannot store a score");
    return sqlite3_last_insert_rowid(m_db);
}

std::vector<ScoreEntry> ScoreStore::best(int variant, int limit)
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

int ScoreStore::rankOf(int variant, std::int64_t id)
{
    std::lock_guard lock(m_mutex);
    StatementUse use(m_rank);
    sqlite3_bind_int(m_rank, 1, variant);
    sqlite3_bind_int64(m_rank, 2, id);
    if (sqlite3_step(m_rank) != SQLITE_ROW)
        fail("cannot read the scores");
    return sqlite3_column_int(m_rank, 0) + 1;
}

int ScoreStore::count(int variant)
{
    std::lock_guard lock(m_mutex);
    StatementUse use(m_count);
    sqlite3_bind_int(m_count, 1, variant);
    if (sqlite3_step(m_count) != SQLITE_ROW)
        fail("cannot read the scores");
    return sqlite3_column_int(m_count, 0);
}

void ScoreStore::exec(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message ? message : sqlite3_errmsg(m_db);
        sqlite3_free(message);
        throw ScoreStoreError("score database: " + reason);
    }
}

sqlite3_stmt *ScoreStore::prepare(const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        fail("cannot prepare a query");
    return statement;
}

void ScoreStore::fail(const std::string &what)
{
    throw ScoreStoreError("score database: " + what + ": " + sqlite3_errmsg(m_db));
}
