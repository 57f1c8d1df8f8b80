// The tally table and its file: the text form, the game rules and the writes
// after every change, without any window.
#include "lzrw1kh.h"
#include "tallybook.h"
#include "tallyfile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Cells 1..8 of a name's row, blank-separated: games, his wins, your wins, neither, then the session four.
QString counts(const TallyBook &book, const QString &name)
{
    // Row 0 holds the player's own totals rather than an opponent, so any result below 1, a
    // missing name included, gives the marker text instead of cells.
    const int row = book.rowOf(name);
    if (row < 1)
        return QStringLiteral("no row");
    QStringList cells;
    // Column 0 holds the name and is skipped; with nine columns this joins eight cells in the
    // order the data rows expect.
    for (int c = 1; c < TallyBook::Columns; ++c)
        cells << book.cell(row, c);
    return cells.join(QLatin1Char(' '));
}

// The header gives nine columns and one row, then the nine cells of row 0 follow, each "0" ended
// by CR LF.
QString freshText()
{
    QString text = QStringLiteral("9\r\n1\r\n");
    for (int i = 0; i < 9; ++i)
        text += QStringLiteral("0\r\n");
    return text;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Counts as success only when the file opens and every byte is written; a short write is a
// failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The bytes pass through std::string because the compressor takes and returns one; embedded zero
// bytes survive the round trip.
QByteArray compressed(const QByteArray &text)
{
    return QByteArray::fromStdString(LZRW1KH::compress(text.toStdString()));
}

// A well-formed container of blocks full blocks of line breaks, each block a
// few dozen bytes: a small file whose text, split into lines, would need
// gigabytes.
QByteArray linesBomb(int blocks)
{
    // One block of BlockSize line breaks is compressed once and the same compressed bytes are
    // repeated for every block.
    const std::string block = LZRW1KH::compressBlock(std::string(LZRW1KH::BlockSize, '\n'));
    // The declared length is blocks times BlockSize; for 8000 blocks this is the 262144000 that
    // the bomb row expects in its notice.
    const quint32 length = quint32(blocks) * quint32(LZRW1KH::BlockSize);
    QByteArray file("WRZL");
    // The 32-bit length goes out low byte first, right after the four-byte signature.
    for (int shift = 0; shift < 32; shift += 8)
        file += char((length >> shift) & 0xFF);
    // Each block is prefixed by its compressed size as two bytes, low byte first.
    const QByteArray sized = QByteArray(1, char(block.size() & 0xFF)) + char(block.size() >> 8)
                             + QByteArray::fromStdString(block);
    file += sized.repeated(blocks);
    return file + QByteArray(2, '\0'); // the closing short block, empty
}

} // namespace

// Every slot is one QTest case; all of them share the one temporary directory created with the
// test object.
class TallyBookTest : public QObject {
    Q_OBJECT

private slots:
    void freshTallyIsNineZeroCells();
    void freshTallyFileLoadsAsEmpty();
    void textFormGoesColumnByColumn();
    void gameCountsAgainstOpponentsAtTheTable_data();
    void gameCountsAgainstOpponentsAtTheTable();
    void emptyCellsOfARowCountAsZero();
    void raisetoKeepsTheHigherNumber_data();
    void raisetoKeepsTheHigherNumber();
    void deletingTheOnlyOpponentLeavesOwnTotals();
    void deletedRowLetsTheRowsBelowMoveUp();
    void everyChangeIsOnDiskAtOnce();
    void crashBetweenGamesLosesNothing();
    void nameWithLineBreaksKeepsOneCellPerLine();
    void nameWithALoneCarriageReturnInAFileCanStillBeFound();
    void damagedFileIsMovedAsideAndReportedOnce_data();
    void damagedFileIsMovedAsideAndReportedOnce();
    void unreadableFileThatCannotMoveIsNeverOverwritten();
    void readTextRefusesWhatIsNoTally_data();
    void readTextRefusesWhatIsNoTally();

private:
    // Created once per test object, not per slot, so tests that write files add their own suffix
    // to tallyPath to stay apart.
    QTemporaryDir m_dir;
    QString tallyPath() const { return m_dir.filePath(QStringLiteral("ravizovudede.tld")); }
};

void TallyBookTest::freshTallyIsNineZeroCells()
{
    // A default-built book already has row 0, and its text matches the fresh form exactly.
    const TallyBook book;
    QCOMPARE(book.text(), freshText());
    QCOMPARE(book.rowCount(), 1);
    QVERIFY(book.names().isEmpty());
}

void TallyBookTest::freshTallyFileLoadsAsEmpty()
{
    // The suffix keeps this file apart from the other tests' files in the shared directory.
    const QString path = tallyPath() + QStringLiteral(".fresh");
    // An empty string means the write succeeded, and the stored bytes are exactly the compressed
    // Latin-1 text.
    QCOMPARE(writeTallyFile(path, TallyBook().text()), QString());
    QCOMPARE(fileBytes(path), compressed(freshText().toLatin1()));

    TallyBook book;
    // A clean load must emit no notice, which the spy counts.
    QSignalSpy notices(&book, &TallyBook::notice);
    QCOMPARE(book.open(path), QString());
    QCOMPARE(notices.count(), 0);
    QCOMPARE(book.text(), freshText());
    QVERIFY(book.names().isEmpty());
}

void TallyBookTest::textFormGoesColumnByColumn()
{
    TallyBook book;
    book.addopponent(QStringLiteral("Ann"));
    book.addword(QStringLiteral("61000"), TallyBook::HighScore);
    // Splitting on CR LF leaves one empty string after the final CR LF, which accounts for the "+
    // 1" below.
    const QStringList lines = book.text().split(QStringLiteral("\r\n"));
    // 9, 2, then column 0 of both rows, column 1 of both rows, ...; a CR LF ends the last cell.
    QCOMPARE(lines.size(), 2 + 9 * 2 + 1);
    // The indices run row by row within each column: 2 and 3 are column 0 of row 0 and of Ann, 4
    // and 5 column 1, 6 and 7 column 2.
    QCOMPARE(lines.mid(0, 8), (QStringList{"9", "2", "0", "Ann", "0", "0", "0", "0"}));
    // Index 8 is column 3 of row 0, so the word given to addword went into row 0 under HighScore,
    // while Ann's cell stays "0".
    QCOMPARE(lines.mid(8, 2), (QStringList{"61000", "0"}));
    QCOMPARE(lines.last(), QString());

    TallyBook copy;
    // Reading the book's own text back must reproduce it exactly.
    QVERIFY(copy.readText(book.text()));
    QCOMPARE(copy.text(), book.text());
}

void TallyBookTest::gameCountsAgainstOpponentsAtTheTable_data()
{
    QTest::addColumn<QStringList>("atTable");
    QTest::addColumn<QString>("winner");
    QTest::addColumn<bool>("ownWin");
    QTest::addColumn<QString>("ann");
    QTest::addColumn<QString>("bo");
    QTest::addColumn<QString>("cy");

    // Ann, Bo and Cy are tallied; Dee is not.
    QTest::newRow("own win against two tallied") << QStringList{"Ann", "Bo"} << "Me" << true
                                                 << "1 0 1 0 1 0 1 0" << "1 0 1 0 1 0 1 0" << "0 0 0 0 0 0 0 0";
    // Dee wins, so the tallied Ann and Bo each get a game and a "neither" in both the totals and
    // the session; Cy, who is absent, stays at zero.
    QTest::newRow("won by an untallied player") << QStringList{"Ann", "Dee", "Bo"} << "Dee" << false
                                                << "1 0 0 1 1 0 0 1" << "1 0 0 1 1 0 0 1" << "0 0 0 0 0 0 0 0";
    // "bO" matches Bo regardless of letter case, so Bo gets his win while Ann, also at the table,
    // gets a "neither".
    QTest::newRow("won by a tallied opponent, any letter case") << QStringList{"Ann", "Bo"} << "bO" << false
                                                                << "1 0 0 1 1 0 0 1" << "1 1 0 0 1 1 0 0"
                                                                << "0 0 0 0 0 0 0 0";
    // With ownWin false, the word is just another winner's name, so Ann counts a "neither" and no
    // own win is implied.
    QTest::newRow("winner named like the own-win word") << QStringList{"Ann"} << "addtomine" << false
                                                        << "1 0 0 1 1 0 0 1" << "0 0 0 0 0 0 0 0"
                                                        << "0 0 0 0 0 0 0 0";
    // No tallied opponent sits at the table, so no opponent row changes, although row 0 still
    // counts the game below.
    QTest::newRow("nobody tallied at the table") << QStringList{"Dee"} << "Dee" << false
                                                 << "0 0 0 0 0 0 0 0" << "0 0 0 0 0 0 0 0" << "0 0 0 0 0 0 0 0";
}

void TallyBookTest::gameCountsAgainstOpponentsAtTheTable()
{
    QFETCH(QStringList, atTable);
    QFETCH(QString, winner);
    QFETCH(bool, ownWin);

    TallyBook book;
    for (const char *name : {"Ann", "Bo", "Cy"})
        book.addopponent(QLatin1String(name));
    // The winner is matched against the tallied rows, and only the names in atTable get a game.
    book.addgame(winner, ownWin, atTable);

    // Row 0 counts the game in every data row, even when nobody tallied was at the table.
    QCOMPARE(book.cell(0, TallyBook::TotalGames), QStringLiteral("1"));
    // The own win is counted by addtomine, never by addgame.
    QCOMPARE(book.cell(0, TallyBook::OwnWins), QStringLiteral("0"));
    QTEST(counts(book, "Ann"), "ann");
    QTEST(counts(book, "Bo"), "bo");
    QTEST(counts(book, "Cy"), "cy");
}

void TallyBookTest::emptyCellsOfARowCountAsZero()
{
    TallyBook book;
    // The header and column 0 (row 0 "0", then Ann) are written by hand, and the loop adds columns
    // 1 to 8.
    QString text = QStringLiteral("9\r\n2\r\n0\r\nAnn\r\n");
    for (int c = 1; c < 9; ++c)
        text += QStringLiteral("0\r\n\r\n"); // row 0 "0", Ann's cell empty
    QVERIFY(book.readText(text));
    // Ann wins at a table of one; her empty cells count as 0, so each one she gains becomes "1".
    book.addgame(QStringLiteral("Ann"), false, {QStringLiteral("Ann")});
    QCOMPARE(counts(book, "Ann"), QStringLiteral("1 1 0 0 1 1 0 0"));
}

void TallyBookTest::raisetoKeepsTheHigherNumber_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("after");

    QTest::newRow("higher is stored") << "120" << 121 << "121";
    QTest::newRow("equal is not") << "120" << 120 << "120";
    QTest::newRow("lower is not") << "120" << 7 << "120";
    // Text that does not parse as a number is never replaced, not even by 500.
    QTest::newRow("stored text that is no number is left alone") << "lots" << 500 << "lots";
}

void TallyBookTest::raisetoKeepsTheHigherNumber()
{
    QFETCH(QString, stored);
    QFETCH(int, value);

    TallyBook book;
    // addword stores the text unchanged in row 0, and raiseto then compares it as a number.
    book.addword(stored, TallyBook::HighestTrail);
    book.raiseto(TallyBook::HighestTrail, value);
    QTEST(book.cell(0, TallyBook::HighestTrail), "after");
}

void TallyBookTest::deletingTheOnlyOpponentLeavesOwnTotals()
{
    TallyBook book;
    book.addopponent(QStringLiteral("Ann"));
    // addgame counts the game against Ann only; the own win is added separately by addtomine.
    book.addgame(QStringLiteral("Me"), true, {QStringLiteral("Ann")});
    book.addtomine(TallyBook::OwnWins);

    QVERIFY(book.deleteopponent(QStringLiteral("Ann")));
    QCOMPARE(book.rowCount(), 1);
    // Only row 0 survives: column 0 is "0", TotalGames and OwnWins are "1", and the other six
    // cells are "0".
    QString expected = QStringLiteral("9\r\n1\r\n0\r\n1\r\n1\r\n");
    for (int c = 3; c < 9; ++c)
        expected += QStringLiteral("0\r\n");
    QCOMPARE(book.text(), expected);
    // A second delete finds no row and reports false.
    QVERIFY(!book.deleteopponent(QStringLiteral("Ann")));
}

void TallyBookTest::deletedRowLetsTheRowsBelowMoveUp()
{
    TallyBook book;
    for (const char *name : {"Ann", "Bo", "Cy"})
        book.addopponent(QLatin1String(name));
    // Cy's win is recorded before Bo goes, so the later checks show that Cy's cells moved up to
    // row 2 along with him.
    book.addgame(QStringLiteral("Cy"), false, {QStringLiteral("Cy")});
    QVERIFY(book.deleteopponent(QStringLiteral("Bo")));
    QCOMPARE(book.names(), (QStringList{"Ann", "Cy"}));
    QCOMPARE(book.rowOf(QStringLiteral("Cy")), 2);
    QCOMPARE(counts(book, "Cy"), QStringLiteral("1 1 0 0 1 1 0 0"));
}

void TallyBookTest::everyChangeIsOnDiskAtOnce()
{
    const QString path = tallyPath() + QStringLiteral(".changes");
    TallyBook book;
    // Opening a path that does not exist creates nothing; the file first appears with the first
    // change.
    book.open(path);
    QVERIFY(!QFile::exists(path)); // nothing changed yet

    // Each call reads the file into a new book, so what it sees is what is on disk, not the live
    // book. The book is held by pointer because a QObject can be neither copied nor moved.
    const auto onDisk = [&path] {
        auto reader = std::make_unique<TallyBook>();
        reader->open(path);
        return reader;
    };
    book.addopponent(QStringLiteral("Ann"));
    QCOMPARE(onDisk()->names(), QStringList{"Ann"});
    book.addtomine(TallyBook::OwnWins);
    QCOMPARE(onDisk()->cell(0, TallyBook::OwnWins), QStringLiteral("1"));
    book.addword(QStringLiteral("55000"), TallyBook::HighScore);
    QCOMPARE(onDisk()->cell(0, TallyBook::HighScore), QStringLiteral("55000"));
    book.deleteopponent(QStringLiteral("Ann"));
    QVERIFY(onDisk()->names().isEmpty());
}

void TallyBookTest::crashBetweenGamesLosesNothing()
{
    const QString path = tallyPath() + QStringLiteral(".crash");
    {
        // Whatever `after` reads must already have been written by these calls while `before` was
        // alive.
        TallyBook before;
        before.open(path);
        before.addopponent(QStringLiteral("Bo"));
        before.addgame(QStringLiteral("Bo"), false, {QStringLiteral("Bo")});
        // The program dies here: no exit, no last save.
    }
    TallyBook after;
    QCOMPARE(after.open(path), QString());
    QCOMPARE(after.cell(0, TallyBook::TotalGames), QStringLiteral("1"));
    // The totals carry over; the session starts again at zero.
    QCOMPARE(counts(after, "Bo"), QStringLiteral("1 1 0 0 0 0 0 0"));

    // The own win adds to Bo's game count and your-win count in both halves: total games 2, his
    // wins 1, your wins 1, and session "1 0 1 0".
    after.addgame(QStringLiteral("Me"), true, {QStringLiteral("Bo")});
    QCOMPARE(counts(after, "Bo"), QStringLiteral("2 1 1 0 1 0 1 0"));
}

void TallyBookTest::nameWithLineBreaksKeepsOneCellPerLine()
{
    const QString path = tallyPath() + QStringLiteral(".names");
    // The name holds one CR LF pair and one lone LF.
    const QString name = QStringLiteral("Bad\r\nName\nX");
    {
        TallyBook book;
        book.open(path);
        QVERIFY(book.addopponent(name));
        // Each line-break character becomes a space, so the CR LF turns into two spaces and the LF
        // into one.
        QCOMPARE(book.names(), QStringList{"Bad  Name X"});
        // The count is still 21, so the cleaned name fills a single cell.
        QCOMPARE(book.text().split(QStringLiteral("\r\n")).size(), 2 + 9 * 2 + 1);
        // The same player seen again under his raw name still finds his row.
        QVERIFY(!book.addopponent(name));
        book.addgame(name, false, {name});
        // Values go through the same cleaning, which gives "1  2" below.
        book.addword(QStringLiteral("1\r\n2"), TallyBook::HighScore);
    }
    TallyBook reread;
    QCOMPARE(reread.open(path), QString());
    QCOMPARE(reread.names(), QStringList{"Bad  Name X"});
    QCOMPARE(reread.cell(0, TallyBook::TotalGames), QStringLiteral("1"));
    QCOMPARE(reread.cell(0, TallyBook::HighScore), QStringLiteral("1  2"));
    // counts is given the raw name, which the lookup cleans just as addopponent did.
    QCOMPARE(counts(reread, name), QStringLiteral("1 1 0 0 0 0 0 0"));
}

void TallyBookTest::nameWithALoneCarriageReturnInAFileCanStillBeFound()
{
    // Written by another program: a CR inside a name does not end its line.
    QString text = QStringLiteral("9\r\n2\r\n0\r\nAnn\rLee\r\n");
    // Sixteen more cells fill columns 1 to 8 of both rows.
    for (int i = 0; i < 16; ++i)
        text += QStringLiteral("0\r\n");
    TallyBook book;
    QVERIFY(book.readText(text));
    // The lone CR becomes a single space in the name as read.
    QCOMPARE(book.names(), QStringList{"Ann Lee"});
    // Looking up the raw name, CR included, finds the cleaned row.
    QCOMPARE(book.rowOf(QStringLiteral("Ann\rLee")), 1);
    QVERIFY(book.deleteopponent(QStringLiteral("Ann\rLee")));
    QCOMPARE(book.rowCount(), 1);
}

void TallyBookTest::damagedFileIsMovedAsideAndReportedOnce_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    // Text without the leading signature is rejected at the header.
    QTest::newRow("no signature") << QByteArray("not a tally at all") << "no valid header";
    QByteArray shortened = compressed(freshText().toLatin1());
    // Byte 4 is the low byte of the declared length, so adding 5 makes it disagree with what the
    // blocks decode to.
    shortened[4] = char(shortened[4] + 5);
    QTest::newRow("length mismatch") << shortened << "do not match";
    // A valid container whose text has no tally header.
    QTest::newRow("decodes, but holds no tally") << compressed("hello\r\nworld\r\n") << "holds no tally";
    // A row count of 3 needs 27 cells, but only two follow.
    QTest::newRow("row count past the cells") << compressed("9\r\n3\r\n0\r\n0\r\n") << "holds no tally";
    const QByteArray bomb = linesBomb(8000);
    // The file stays under 400 KiB while declaring a length of 262144000 bytes.
    QVERIFY(bomb.size() < 400 * 1024);
    QTest::newRow("300 KB that decode to 260 MB of line breaks") << bomb << "262144000 bytes long";
}

void TallyBookTest::damagedFileIsMovedAsideAndReportedOnce()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    // Each data row gets its own directory, so a ".bad" file left by one row cannot shift the name
    // used by the next.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ravizovudede.tld"));
    QVERIFY(writeBytes(path, content));

    TallyBook book;
    QSignalSpy notices(&book, &TallyBook::notice);
    // open returns the notice text and also emits that same text, once.
    const QString notice = book.open(path);
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toString(), notice);
    // The notice names the file the damaged one was moved to.
    QVERIFY2(notice.contains(QStringLiteral("ravizovudede.tld.bad")), qPrintable(notice));
    QVERIFY2(notice.contains(reason), qPrintable(notice));
    // The moved file keeps the original bytes unchanged.
    QCOMPARE(fileBytes(path + QStringLiteral(".bad")), content);
    // After the failed load the book falls back to the fresh tally.
    QCOMPARE(book.text(), freshText());

    // The next change starts a new file; the damaged one stays where it was put.
    book.addopponent(QStringLiteral("Ann"));
    QCOMPARE(notices.count(), 1);
    QCOMPARE(fileBytes(path + QStringLiteral(".bad")), content);
    TallyBook reread;
    // The new file at the old path loads without a notice.
    QCOMPARE(reread.open(path), QString());
    QCOMPARE(reread.names(), QStringList{"Ann"});
}

void TallyBookTest::unreadableFileThatCannotMoveIsNeverOverwritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ravizovudede.tld"));
    const QByteArray damaged("damaged");
    QVERIFY(writeBytes(path, damaged));
    // Every name the file could be moved to is taken.
    QVERIFY(writeBytes(path + QStringLiteral(".bad"), "older"));
    for (int n = 1; n < 100; ++n)
        QVERIFY(writeBytes(path + QStringLiteral(".bad.") + QString::number(n), "older"));

    TallyBook book;
    const QString notice = book.open(path);
    QVERIFY2(notice.contains(QStringLiteral("could not be moved aside")), qPrintable(notice));
    book.addopponent(QStringLiteral("Ann"));
    book.addgame(QStringLiteral("Ann"), false, {QStringLiteral("Ann")});
    // The damaged bytes stay as they were through later changes, while the book in memory still
    // follows them.
    QCOMPARE(fileBytes(path), damaged);
    QCOMPARE(book.names(), QStringList{"Ann"});
}

void TallyBookTest::readTextRefusesWhatIsNoTally_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    // Eight cells would fit eight columns, but a column count of 8 is refused.
    QTest::newRow("eight columns") << QStringLiteral("8\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    // Zero rows is refused because row 0 is required.
    QTest::newRow("no rows") << QStringLiteral("9\r\n0\r\n");
    QTest::newRow("count is no number") << QStringLiteral("nine\r\n1\r\n");
    // Only two of the nine cells for row 0 are present.
    QTest::newRow("cells missing") << QStringLiteral("9\r\n1\r\n0\r\n0\r\n");
}

void TallyBookTest::readTextRefusesWhatIsNoTally()
{
    QFETCH(QString, text);
    TallyBook book;
    // Ann is added first, so a refused read can be shown to leave the earlier content untouched.
    book.addopponent(QStringLiteral("Ann"));
    const QString before = book.text();
    QVERIFY(!book.readText(text));
    QCOMPARE(book.text(), before);
}

// Runs with a QCoreApplication, so no widgets are created.
QTEST_GUILESS_MAIN(TallyBookTest)
#include "tst_tallybook.moc"
