/*
 * Checks the file helpers against a fresh temporary folder in each test. readWholeFile must report
 * existence, content and a reason for failure. moveFileAside and setAsideUnreadable rename a bad
 * file to the first free .bad name. writeFileAtomically must create missing folders and replace
 * the whole file.
 */
#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSafeFile : public QObject {
    Q_OBJECT

private slots:
    void readSaysWhyItFailed_data();
    void readSaysWhyItFailed();
    void movedAsideBesideEarlierBadCopies();
    void setAsideSaysWhereTheFileWent_data();
    void setAsideSaysWhereTheFileWent();
    void writeReplacesTheWholeFileAndMakesItsFolder();
};

// A missing file is not a failure: exists is false and there is no reason text. The 'what' column
// doubles as the file's bytes, so 'ten bytes!' is exactly the cap of 10 and is read, while 'eleven
// byte' is one byte over and fails.
void TestSafeFile::readSaysWhyItFailed_data()
{
    QTest::addColumn<QString>("what"); // "missing", "folder" or the file's bytes
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("failure");

    QTest::newRow("missing") << "missing" << qint64(10) << false << QByteArray() << QString();
    QTest::newRow("folder") << "folder" << qint64(10) << true << QByteArray() << "it is a folder";
    QTest::newRow("too large") << "eleven byte" << qint64(10) << true << QByteArray() << "it is far too large";
    QTest::newRow("at the cap") << "ten bytes!" << qint64(10) << true << QByteArray("ten bytes!") << QString();
    QTest::newRow("empty") << "" << qint64(10) << true << QByteArray() << QString();
}

void TestSafeFile::readSaysWhyItFailed()
{
    QFETCH(QString, what);
    QFETCH(qint64, maxSize);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    if (what == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (what != "missing") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(what.toLatin1());
    }

    // QTEST compares each field with the column of the same name in the current row.
    const FileRead read = readWholeFile(path, maxSize);
    QTEST(read.exists, "exists");
    QTEST(read.content, "content");
    QTEST(read.failure, "failure");
}

void TestSafeFile::movedAsideBesideEarlierBadCopies()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    for (const QString &name : {path, path + QStringLiteral(".bad")}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // With file.bad already taken, the next free name is .bad.1. Once the file is gone, a second
    // move returns an empty string.
    QCOMPARE(moveFileAside(path), path + QStringLiteral(".bad.1"));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(moveFileAside(path), QString());
}

// The copies made are .bad, then .bad.1 up to .bad.(n-1), so with 3 copies the next free name is
// .bad.3. With 100 copies, .bad through .bad.99 are taken, and no name is left for the helper to
// use.
void TestSafeFile::setAsideSaysWhereTheFileWent_data()
{
    QTest::addColumn<int>("badCopies"); // earlier aside copies already beside the file
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("canReplace");

    QTest::newRow("first") << 0 << "moved game.ini (garbled) to game.ini.bad" << true;
    QTest::newRow("beside others") << 3 << "moved game.ini (garbled) to game.ini.bad.3" << true;
    // With every aside name taken the file stays, and must not be overwritten.
    QTest::newRow("no name left") << 100 << "kept game.ini (garbled)" << false;
}

void TestSafeFile::setAsideSaysWhereTheFileWent()
{
    QFETCH(int, badCopies);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.ini"));
    QStringList names{path};
    for (int n = 0; n < badCopies; ++n)
        names << path + (n == 0 ? QStringLiteral(".bad") : QStringLiteral(".bad.") + QString::number(n));
    for (const QString &name : names) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    const FileSetAside aside = setAsideUnreadable(path, QStringLiteral("garbled"), QStringLiteral("moved %1 (%2) to %3"),
                                                  QStringLiteral("kept %1 (%2)"));
    QTEST(aside.problem, "problem");
    QTEST(aside.canReplace, "canReplace");
    // The file stays in place exactly when canReplace is false, so a caller must not write over
    // it.
    QCOMPARE(QFile::exists(path), !aside.canReplace);
}

void TestSafeFile::writeReplacesTheWholeFileAndMakesItsFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new/folder/file"));
    // The second, shorter write must leave no bytes of the first one behind.
    QCOMPARE(writeFileAtomically(path, "a longer first text"), QString());
    QCOMPARE(writeFileAtomically(path, "second"), QString());
    QCOMPARE(readWholeFile(path, 100).content, QByteArray("second"));
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
