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
    void writeReplacesTheWholeFileAndMakesItsFolder();
};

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

    QCOMPARE(moveFileAside(path), path + QStringLiteral(".bad.1"));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(moveFileAside(path), QString());
}

void TestSafeFile::writeReplacesTheWholeFileAndMakesItsFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new/folder/file"));
    QCOMPARE(writeFileAtomically(path, "a longer first text"), QString());
    QCOMPARE(writeFileAtomically(path, "second"), QString());
    QCOMPARE(readWholeFile(path, 100).content, QByteArray("second"));
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
