/*
 * Holds the tally as a vector of nine-cell text rows and keeps a file in step with it. Each
 * changing method edits cells and then calls commit, which emits changed and, when a file is
 * attached and may be replaced, rewrites the whole file through writeTallyFile. open loads through
 * readTallyFile and readText, starts a fresh row 0 when nothing usable was found, and zeroes the
 * session columns. text and readText are inverses: two count lines, then the cells column by
 * column.
 */
#include "tallybook.h"

#include "tallyfile.h"

namespace {

// Far more opponents than anyone follows; a row count beyond it is damage, not a tally.
constexpr int MaxRows = 100000;

QString zero()
{
    return QStringLiteral("0");
}

// A count as a number; what is not one counts as 0, so a damaged cell heals on its next game.
int count(const QString &text)
{
    bool ok = false;
    // Empty or malformed text such as "12a" counts as 0, so increment turns it into "1".
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

bool isOwnColumn(int column)
{
    // Columns 0 to 8; callers pass row-0 columns through this check.
    return column >= 0 && column < TallyBook::Columns;
}

} // namespace

TallyBook::TallyBook(QObject *parent)
    : QObject(parent)
{
    // Row 0 exists from construction on, and every later replacement of the table keeps one.
    Row own;
    own.fill(zero());
    m_rows.push_back(own);
}

QString TallyBook::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || !isOwnColumn(column))
        return {};
    return m_rows[row][column];
}

QStringList TallyBook::names() const
{
    QStringList list;
    for (std::size_t r = 1; r < m_rows.size(); ++r)
        list.append(m_rows[r][0]);
    return list;
}

int TallyBook::rowOf(const QString &name) const
{
    // The name is matched exactly and case-sensitively after cleaning; the search starts at row 1,
    // so row 0 is never returned.
    const QString clean = cleanName(name);
    for (std::size_t r = 1; r < m_rows.size(); ++r) {
        if (m_rows[r][0] == clean)
            return int(r);
    }
    return -1;
}

QString TallyBook::cleanName(const QString &name)
{
    QString clean = name;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' '));
    clean.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return clean;
}

void TallyBook::increment(int row, int column)
{
    // No bounds check: every caller passes row 0 or a row found by rowOf, and a named column.
    QString &text = m_rows[row][column];
    text = QString::number(count(text) + 1);
}

void TallyBook::addgame(const QString &winner, bool ownWin, const QStringList &atTable)
{
    // The total grows even when nobody at the table is followed.
    increment(0, TotalGames);
    const QString winnerName = cleanName(winner);
    for (const QString &name : atTable) {
        const int row = rowOf(name);
        if (row < 1)
            continue;
        Row &cells = m_rows[row];
        for (int c = 1; c < Columns; ++c) {
            // Blank cells, as a read file may hold, become "0" before counting.
            if (cells[c].isEmpty())
                cells[c] = zero();
        }
        increment(row, GamesTogether);
        increment(row, GamesTogether + SessionOffset);
        // A winner "Bob" matches row "bob" and adds to columns 2 and 6. ownWin adds to 3 and 7 for
        // every followed player at the table; otherwise it adds to 4 and 8.
        int result = NeitherWon;
        if (!ownWin && cells[0].compare(winnerName, Qt::CaseInsensitive) == 0)
            result = HisWins;
        else if (ownWin)
            result = YourWins;
        increment(row, result);
        increment(row, result + SessionOffset);
    }
    // One commit per game, after all rows are updated.
    commit();
}

void TallyBook::addtomine(int column)
{
    if (!isOwnColumn(column))
        return;
    increment(0, column);
    commit();
}

void TallyBook::addword(const QString &text, int column)
{
    if (!isOwnColumn(column))
        return;
    m_rows[0][column] = cleanName(text);
    commit();
}

bool TallyBook::raiseto(int column, int value)
{
    if (!isOwnColumn(column))
        return false;
    bool ok = false;
    const int stored = m_rows[0][column].toInt(&ok);
    // A cell that is not a number, or a value no greater than the stored one, leaves the cell
    // unchanged.
    if (!ok || value <= stored)
        return false;
    // Going through addword cleans, stores and commits the value.
    addword(QString::number(value), column);
    return true;
}

bool TallyBook::addopponent(const QString &name)
{
    if (rowOf(name) >= 0)
        return false;
    Row row;
    row.fill(zero());
    row[0] = cleanName(name);
    m_rows.push_back(row);
    commit();
    return true;
}

bool TallyBook::deleteopponent(const QString &name)
{
    const int row = rowOf(name);
    if (row < 1)
        return false;
    // The erase moves later rows up one place, so earlier row numbers are stale afterwards.
    m_rows.erase(m_rows.begin() + row);
    commit();
    return true;
}

QString TallyBook::text() const
{
    const QString end = QStringLiteral("\r\n");
    // For example, one opponent gives "9", "2", then 18 cell lines.
    QString out = QString::number(Columns) + end + QString::number(rowCount()) + end;
    for (int c = 0; c < Columns; ++c) {
        for (const Row &row : m_rows)
            out += row[c] + end;
    }
    return out;
}

bool TallyBook::readText(const QString &text)
{
    // Splitting on LF and dropping a trailing CR reads both CRLF and LF files.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (lines.size() < 2)
        return false;
    bool columnsOk = false;
    bool rowsOk = false;
    const int columns = lines[0].trimmed().toInt(&columnsOk);
    const int rows = lines[1].trimmed().toInt(&rowsOk);
    if (!columnsOk || !rowsOk || columns != Columns || rows < 1 || rows > MaxRows)
        return false;
    // Each of the rows times columns cells needs its own line after the two count lines.
    if (lines.size() < 2 + qsizetype(columns) * rows)
        return false;

    std::vector<Row> table(rows);
    int at = 2;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r)
            table[r][c] = lines[at++];
    }
    // A name from another program's file may hold a lone CR: kept as the
    // table keeps names, so the row can still be found and deleted by name.
    for (int r = 1; r < rows; ++r)
        table[r][0] = cleanName(table[r][0]);
    // The table is replaced only after every check has passed.
    m_rows = std::move(table);
    emit changed();
    return true;
}

QString TallyBook::open(const QString &path)
{
    // The path is stored first, so every later commit writes there.
    m_path = path;
    m_writeFailed = false;
    TallyFileRead read = readTallyFile(path);
    // A decodable file that is not a tally is moved aside; the new read result has found false, so
    // a fresh table follows.
    if (read.found && !readText(read.text))
        read = moveTallyFileAside(path, QStringLiteral("it holds no tally"));
    // When the bad file could not be moved, canReplace is false and commit never writes.
    m_canWrite = read.canReplace;
    if (!read.found) {
        Row own;
        own.fill(zero());
        m_rows.assign(1, own);
    }
    for (std::size_t r = 1; r < m_rows.size(); ++r) {
        // Only the session columns 5 to 8 of opponent rows are cleared; totals and row 0 are kept.
        for (int c = GamesTogether + SessionOffset; c < Columns; ++c)
            m_rows[r][c] = zero();
    }
    emit changed();
    if (!read.problem.isEmpty())
        emit notice(read.problem);
    return read.problem;
}

void TallyBook::commit()
{
    emit changed();
    if (m_path.isEmpty() || !m_canWrite)
        return;
    const QString error = writeTallyFile(m_path, text());
    if (error.isEmpty()) {
        m_writeFailed = false;
        return;
    }
    // A failure is announced only on the first failed write after a success.
    if (!m_writeFailed)
        emit notice(tr("The tally could not be saved: %1").arg(error));
    m_writeFailed = true;
}
