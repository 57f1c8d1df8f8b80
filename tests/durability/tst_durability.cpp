// The settings file and the tally file survive their writer being killed at
// any moment, and a full disk: each time the file on disk is either the old
// one or the new one, whole, and a write that could not finish says so.

#include "gamesettings.h"
#include "inifile.h"
#include "tallybook.h"
#include "tallyfile.h"
#include "writerstates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/mount.h>
#include <unistd.h>

namespace {

/** Kills per file kind: enough to land in every part of a save many times over. */
constexpr int Kills = 200;
/** The writer is killed within this many ms of its first finished save. */
constexpr int KillWindowMs = 25;

QString writerProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/durability_writer");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// A settings file as the lobby shares it: a large section of another
// program, with comments and values our writer must keep byte for byte.
QByteArray sharedSettingsFile(int otherLines)
{
    QByteArray text = "; shared with the lobby\r\n[lobby]\r\n";
    for (int i = 0; i < otherLines; ++i)
        text += "Server" + QByteArray::number(i) + "=host" + QByteArray::number(i) + ";port\\" + QByteArray::number(i * 7) + "\r\n";
    text += "[quenzar]\r\nPhrase1=Hi there\r\n";
    return text;
}

// The text of a tally with many opponents, so that one save takes a while.
QString bigTally(int opponents)
{
    TallyBook book;
    for (int i = 0; i < opponents; ++i)
        book.addopponent(QStringLiteral("Opponent %1").arg(i));
    for (int i = 0; i < opponents; i += 3)
        book.addgame(QStringLiteral("Opponent %1").arg(i), false, book.names());
    return book.text();
}

// The bytes a settings file must hold in state k: the start file with state k saved once.
QByteArray settingsFileInState(const QByteArray &start, int k, const QString &scratch)
{
    writeAll(scratch, start);
    if (k > 0 && !writeSettings(scratch, settingsState(k)).isEmpty())
        return {};
    return readAll(scratch);
}

// The text a tally file must hold in state k.
QString tallyTextInState(const QString &startText, int k)
{
    TallyBook book;
    book.readText(startText);
    if (k > 0)
        tallyState(book, k);
    return book.text();
}

bool canMountTmpfs()
{
    if (geteuid() != 0)
        return false;
    QTemporaryDir dir;
    if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k") != 0)
        return false;
    ::umount(QFile::encodeName(dir.path()).constData());
    return true;
}

// Fills the file system holding `folder` until a write fails.
void fillUp(const QString &folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    // The last partial block goes in byte by byte.
    while (filler.write("x", 1) == 1) {
    }
}

} // namespace

class tst_durability : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLeavesOldOrNewFileWhole_data();
    void killedWriterLeavesOldOrNewFileWhole();
    void fullDiskKeepsOldFileAndSaysSo_data();
    void fullDiskKeepsOldFileAndSaysSo();
};

void tst_durability::killedWriterLeavesOldOrNewFileWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("settings file") << QStringLiteral("settings");
    QTest::newRow("tally file") << QStringLiteral("tally");
}

void tst_durability::killedWriterLeavesOldOrNewFileWhole()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const bool settings = kind == QStringLiteral("settings");
    const QString path = dir.filePath(settings ? QStringLiteral("daravoduv.ini") : QStringLiteral("ravizovudede.tld"));
    const QString scratch = dir.filePath(QStringLiteral("scratch/expected"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("scratch"))));

    const QByteArray settingsStart = sharedSettingsFile(6000);
    QString tallyStart;
    if (settings) {
        writeAll(path, settingsStart);
    } else {
        QCOMPARE(writeTallyFile(path, bigTally(1500)), QString());
        // As the game loads it: the session counts start at zero.
        TallyBook opened;
        QCOMPARE(opened.open(path), QString());
        tallyStart = opened.text();
    }

    QRandomGenerator random(20240611);
    int state = 0;
    int beyondReady = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        // The writer goes on from the state after the file's and says "ready" once that one is saved.
        const int readyState = state + 1;
        QProcess writer;
        writer.start(writerProgram(), {settings ? QStringLiteral("settings-loop") : QStringLiteral("tally-loop"), path});
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
        QVERIFY2(writer.waitForReadyRead(), qPrintable(QStringLiteral("kill %1: the writer never saved").arg(kill)));
        QCOMPARE(writer.readLine().trimmed(), QByteArray("ready"));
        QTest::qSleep(random.bounded(KillWindowMs));
        writer.kill();
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        // Whatever moment the kill hit, the file is one whole state, never an older one than before.
        int found = 0;
        if (settings) {
            const QByteArray bytes = readAll(path);
            found = settingsStateOf(IniFile(bytes).value(kSettingsSection, u"Tiles", QString()));
            QVERIFY2(bytes == settingsFileInState(settingsStart, found, scratch),
                     qPrintable(QStringLiteral("kill %1: the settings file is not state %2 whole").arg(kill).arg(found)));
        } else {
            QVERIFY(QFile::copy(path, scratch));
            const TallyFileRead read = readTallyFile(scratch);
            QFile::remove(scratch);
            QVERIFY2(read.found && read.problem.isEmpty(),
                     qPrintable(QStringLiteral("kill %1: the tally file does not read back: %2").arg(kill).arg(read.problem)));
            TallyBook book;
            QVERIFY(book.readText(read.text));
            found = book.cell(0, TallyBook::HighScore).toInt();
            QVERIFY2(read.text == tallyTextInState(tallyStart, found),
                     qPrintable(QStringLiteral("kill %1: the tally file is not state %2 whole").arg(kill).arg(found)));
        }
        QVERIFY2(found >= readyState,
                 qPrintable(QStringLiteral("kill %1: state %2, yet the writer had saved state %3").arg(kill).arg(found).arg(readyState)));
        beyondReady += found > readyState;
        state = found;
    }
    // The kills must also land while the loop saves on, not only before its
    // second save: otherwise no kill would have cut a later save short. On
    // this machine some 40 to 60 in a hundred do; a tenth leaves room for load.
    QVERIFY2(beyondReady >= Kills / 10,
             qPrintable(QStringLiteral("only %1 of %2 kills came after a further save").arg(beyondReady).arg(Kills)));
}

void tst_durability::fullDiskKeepsOldFileAndSaysSo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("tmpfs");
    // A real full disk needs a mount of our own; a file-size limit fails the same writes anywhere.
    QTest::newRow("settings file, size limit") << QStringLiteral("settings") << false;
    QTest::newRow("tally file, size limit") << QStringLiteral("tally") << false;
    if (canMountTmpfs()) {
        QTest::newRow("settings file, full tmpfs") << QStringLiteral("settings") << true;
        QTest::newRow("tally file, full tmpfs") << QStringLiteral("tally") << true;
    }
}

void tst_durability::fullDiskKeepsOldFileAndSaysSo()
{
    QFETCH(QString, kind);
    QFETCH(bool, tmpfs);
    const bool settings = kind == QStringLiteral("settings");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    if (tmpfs)
        QCOMPARE(::mount("tmpfs", folder.constData(), "tmpfs", 0, "size=128k"), 0);
    const auto unmount = qScopeGuard([&] {
        if (tmpfs)
            ::umount(folder.constData());
    });
    const QString path = dir.filePath(settings ? QStringLiteral("daravoduv.ini") : QStringLiteral("ravizovudede.tld"));

    // The old file, saved by the game's own writer while there was room.
    if (settings) {
        writeAll(path, sharedSettingsFile(200));
        QCOMPARE(writeSettings(path, settingsState(1)), QString());
    } else {
        QCOMPARE(writeTallyFile(path, bigTally(200)), QString());
    }
    const QByteArray old = readAll(path);
    QVERIFY(old.size() > 1024);

    QString report;
    if (tmpfs) {
        fillUp(dir.path());
        if (settings) {
            report = writeSettings(path, settingsState(2));
        } else {
            TallyBook book;
            QCOMPARE(book.open(path), QString());
            QSignalSpy notices(&book, &TallyBook::notice);
            tallyState(book, 999999);
            QCOMPARE(notices.count(), 1);
            report = notices.first().first().toString();
        }
    } else {
        QProcess writer;
        writer.start(writerProgram(), {settings ? QStringLiteral("settings-full") : QStringLiteral("tally-full"), path,
                                       QString::number(old.size() / 2)});
        QVERIFY(writer.waitForFinished());
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        report = QString::fromLocal8Bit(writer.readAllStandardOutput()).trimmed();
        QVERIFY2(writer.exitCode() == 0, qPrintable(QStringLiteral("the writer claimed success: %1").arg(report)));
    }
    QVERIFY2(!report.isEmpty(), "a save that could not finish was not reported");
    QVERIFY2(report.contains(QFileInfo(path).fileName()), qPrintable(report));
    QCOMPARE(readAll(path), old);
    // Nothing half-written is left beside it either.
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.removeAll(QStringLiteral("filler"));
    QCOMPARE(left, QStringList{QFileInfo(path).fileName()});
}

QTEST_GUILESS_MAIN(tst_durability)
#include "tst_durability.moc"
