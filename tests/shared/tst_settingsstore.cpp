/*
 * Checks SettingsStore, through which every writer of one ini file goes. Each set changes only the
 * given keys in the file as it stands on disk, so writers in different windows or programs keep
 * each other's values. forFile hands out one shared store per file. Its changed signal reaches
 * every connected listener once per real change, and a failed write returns error text and emits
 * nothing.
 */
#include "gamesettings.h"
#include "settingsstore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Returns false on a failed open or a short write, so callers can check the result with QVERIFY.
bool writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void init();

    void writersInAnyOrderKeepEachOthersKeys();
    void anotherProgramsChangeSurvivesOurWrite();
    void changeReachesEveryListener();
    void failedWriteIsReportedAndChangesNothing();

private:
    QString m_path;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath("daravoduv.ini");
}

void TestSettingsStore::writersInAnyOrderKeepEachOthersKeys()
{
    // The main window's keys, the high-score window's switch, the phrase editor's
    // phrases and the lobby's section, written one after the other.
    GameSettings settings;
    settings.highScore = false;
    QCOMPARE(writeSettings(m_path, settings), QString());
    std::array<QString, 10> phrases;
    phrases[0] = "Hi all";
    QCOMPARE(writePhrases(m_path, phrases), QString());
    // set writes the given pairs into the named section and returns empty text on success.
    QCOMPARE(SettingsStore::forFile(m_path).set(u"lobby", {{"Name", "Ann"}}), QString());
    QCOMPARE(writeHighScore(m_path, true), QString());

    const SettingsRead read = readSettings(m_path);
    QCOMPARE(read.settings.phrases[0], QString("Hi all"));
    QCOMPARE(read.settings.highScore, true);
    QCOMPARE(SettingsStore::forFile(m_path).read().file.value(u"lobby", u"Name", {}), QString("Ann"));
    // The first write fixed the layout. Later writes only changed values, with Highscore going
    // from false back to true, or appended Phrase1 at the end of the section.
    QVERIFY(readAll(m_path).startsWith("[quenzar]\nTextsize=8\nTextcolor=clBlack\nActioncolor=clBlack\n"
                                       "Playsounds=true\nHighscore=true\nWinnerspath=true\nTiles=\nPhrase1=Hi all\n"));
}

void TestSettingsStore::anotherProgramsChangeSurvivesOurWrite()
{
    // A store of its own stands for a second program that has the file open too.
    SettingsStore ours(m_path);
    SettingsStore theirs(m_path);
    const QByteArray start = "; kept\n[quenzar]\nTextsize=10\nUnknown=1\n\n[other]\nkey=a\n";
    QVERIFY(writeAll(m_path, start));

    // The expected file shows each set working from the file as the other store left it. ours'
    // second set keeps key=b and new=c, and new keys go at the end of their section, before its
    // blank line.
    QCOMPARE(ours.set(u"quenzar", {{"Textsize", "12"}}), QString());
    QCOMPARE(theirs.set(u"other", {{"key", "b"}, {"new", "c"}}), QString());
    QCOMPARE(ours.set(u"quenzar", {{"Tiles", "moons"}}), QString());

    QCOMPARE(readAll(m_path), QByteArray("; kept\n[quenzar]\nTextsize=12\nUnknown=1\nTiles=moons\n\n[other]\nkey=b\nnew=c\n"));
}

void TestSettingsStore::changeReachesEveryListener()
{
    SettingsStore &store = SettingsStore::forFile(m_path);
    // forFile treats both spellings of the path as one file, so '/./' yields the same store
    // object.
    QCOMPARE(&SettingsStore::forFile(m_dir->path() + "/./daravoduv.ini"), &store);
    QSignalSpy mainWindow(&store, &SettingsStore::changed);
    QSignalSpy highScoreWindow(&store, &SettingsStore::changed);

    QCOMPARE(writeHighScore(m_path, false), QString());
    // Each change carries the section, the key and the new value as text.
    const QList<QVariant> change{"quenzar", "Highscore", "false"};
    QCOMPARE(mainWindow, QList<QList<QVariant>>{change});
    QCOMPARE(highScoreWindow, QList<QList<QVariant>>{change});

    // The same value again tells nobody anything new.
    QCOMPARE(writeHighScore(m_path, false), QString());
    QCOMPARE(mainWindow.count(), 1);
}

void TestSettingsStore::failedWriteIsReportedAndChangesNothing()
{
    // A file where the settings folder should be: the folder cannot be made.
    QVERIFY(writeAll(m_dir->filePath("folder"), "not a folder"));
    SettingsStore store(m_dir->filePath("folder/daravoduv.ini"));
    QSignalSpy changes(&store, &SettingsStore::changed);

    // The error text names the folder that could not be made. No signal fires, and the blocking
    // file keeps its bytes.
    const QString error = store.set(u"quenzar", {{"Highscore", "false"}});
    QVERIFY2(error.contains("Cannot create the folder"), qPrintable(error));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(readAll(m_dir->filePath("folder")), QByteArray("not a folder"));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
