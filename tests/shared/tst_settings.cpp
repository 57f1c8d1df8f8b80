/*
 * Checks reading and writing the game's section of a shared ini file, and where that file is
 * placed. readSettings gives built-in values for missing or unusable keys and moves an unreadable
 * file aside. writeSettings, writePhrases and writeComputerOpponents each change only their own
 * keys in [quenzar], leaving other sections, comments, unknown keys and unchanged values byte for
 * byte. filesLocationFor is checked for choosing between a home setting, the program folder and
 * user folders. init gives each test its own temporary folder.
 */
#include "fileslocation.h"
#include "gamesettings.h"
#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns '<missing>' for a file that cannot be opened, so a missing file never compares equal to
// expected content, not even to empty content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void init();

    void noFileReadsAsBuiltIns();
    void firstWriteCreatesOurSection();
    void switchIsOffOnlyForExactFalse_data();
    void switchIsOffOnlyForExactFalse();
    void textSizeFallsBackWhenNotASize_data();
    void textSizeFallsBackWhenNotASize();
    void oddTextSizeKeepsTheRestOfTheFile();
    void coloursFallBackToBlack();
    void otherSectionsAndLinesStayByteForByte();
    void crlfFileGetsCrlfLines();
    void unchangedValuesKeepTheirBytes();
    void phrasesAreWrittenOnlyByThePhraseWriter();
    void computerOpponentsReadBack_data();
    void computerOpponentsReadBack();
    void unreadableFileIsMovedAside();
    void secondUnreadableFileDoesNotReplaceTheFirst();

    void homeSettingHoldsEveryFile();
    void writableProgramFolderHoldsTheFiles();
    void userFoldersWhenProgramFolderIsNotWritable();

private:
    QString m_path;
    // init replaces this before each test, and destroying the old QTemporaryDir removes its
    // folder, so no file outlives its test.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath("daravoduv.ini");
}

void TestSettings::noFileReadsAsBuiltIns()
{
    // With no file there is no problem text, every value is built in, and reading must not create
    // the file.
    const SettingsRead read = readSettings(m_path);
    QVERIFY(read.problem.isEmpty());
    const GameSettings &s = read.settings;
    QCOMPARE(s.textSize, 8);
    QCOMPARE(s.textColor, colortext::black);
    QCOMPARE(s.actionColor, colortext::black);
    for (const QString &phrase : s.phrases)
        QVERIFY(phrase.isEmpty());
    QVERIFY(s.playSounds);
    QVERIFY(s.highScore);
    QVERIFY(s.winnersPath);
    QVERIFY(s.tiles.isEmpty());
    QVERIFY(!QFile::exists(m_path));
}

void TestSettings::firstWriteCreatesOurSection()
{
    GameSettings s = readSettings(m_path).settings;
    s.playSounds = false;
    QCOMPARE(writeSettings(m_path, s), QString());
    // A first write lays the section out in a fixed key order with '\n' endings, and writes Tiles
    // even when it is empty. No Phrase keys appear.
    QCOMPARE(readAll(m_path),
             QByteArray("[quenzar]\n"
                        "Textsize=8\n"
                        "Textcolor=clBlack\n"
                        "Actioncolor=clBlack\n"
                        "Playsounds=false\n"
                        "Highscore=true\n"
                        "Winnerspath=true\n"
                        "Tiles=\n"));
}

// Only the exact lower-case 'false' turns a switch off. Other spellings, '0' and empty all read as
// on, and a write stores plain 'true' or 'false'.
void TestSettings::switchIsOffOnlyForExactFalse_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("false") << QByteArray("false") << false;
    QTest::newRow("False with a capital") << QByteArray("False") << true;
    QTest::newRow("FALSE") << QByteArray("FALSE") << true;
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("zero") << QByteArray("0") << true;
    QTest::newRow("empty") << QByteArray("") << true;
}

void TestSettings::switchIsOffOnlyForExactFalse()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, on);
    writeAll(m_path, "[quenzar]\nPlaysounds=" + stored + "\nHighscore=" + stored + "\nWinnerspath=" + stored + "\n");
    const GameSettings s = readSettings(m_path).settings;
    QCOMPARE(s.playSounds, on);
    QCOMPARE(s.highScore, on);
    QCOMPARE(s.winnersPath, on);

    QCOMPARE(writeSettings(m_path, s), QString());
    const QByteArray written = on ? "true" : "false";
    QVERIFY(readAll(m_path).contains("\nPlaysounds=" + written + "\n"));
}

// Any whole number in range is kept, even 11, which has no menu item. Words, fractions, empty text
// and out-of-range numbers such as 0 and 5000 fall back to 8.
void TestSettings::textSizeFallsBackWhenNotASize_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("size");
    QTest::newRow("menu size") << QByteArray("14") << 14;
    QTest::newRow("size without a menu item") << QByteArray("11") << 11;
    QTest::newRow("word") << QByteArray("big") << 8;
    QTest::newRow("fraction") << QByteArray("12.5") << 8;
    QTest::newRow("empty") << QByteArray("") << 8;
    QTest::newRow("zero") << QByteArray("0") << 8;
    QTest::newRow("huge") << QByteArray("5000") << 8;
}

void TestSettings::textSizeFallsBackWhenNotASize()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, size);
    writeAll(m_path, "[quenzar]\nTextsize=" + stored + "\n");
    QCOMPARE(readSettings(m_path).settings.textSize, size);
}

void TestSettings::oddTextSizeKeepsTheRestOfTheFile()
{
    // Section and key names match in any case, and 'clred' reads as red. A '$' hex value is read
    // as a colour, and '$00FF0000' must read as blue. CRLF endings are accepted, and Phrase3 fills
    // phrases[2].
    writeAll(m_path, "[Quenzar]\r\ntextsize=11\r\nTEXTCOLOR=clred\r\nActioncolor=$00FF0000\r\n"
                     "Phrase3=Zibbo rules!\r\nPlaysounds=false\r\nTiles=Nebula\r\n");
    const GameSettings s = readSettings(m_path).settings;
    QCOMPARE(s.textSize, 11);
    QCOMPARE(s.textColor, colortext::red);
    QCOMPARE(s.actionColor, colortext::blue);
    QCOMPARE(s.phrases[2], QString("Zibbo rules!"));
    QVERIFY(s.phrases[0].isEmpty());
    QVERIFY(!s.playSounds);
    QCOMPARE(s.tiles, QString("Nebula"));
}

void TestSettings::coloursFallBackToBlack()
{
    // An unknown colour name falls back to black, and a missing Actioncolor key gives black too.
    writeAll(m_path, "[quenzar]\nTextcolor=sky blue\n");
    const GameSettings s = readSettings(m_path).settings;
    QCOMPARE(s.textColor, colortext::black);
    QCOMPARE(s.actionColor, colortext::black);
}

void TestSettings::otherSectionsAndLinesStayByteForByte()
{
    // The expected file shows the write rules. Everything outside [quenzar] is unchanged,
    // including the Latin-1 byte and the tail with no newline. An existing key keeps its spelling
    // and the text before '=', and only the value is replaced, so 'TEXTSIZE = 10' becomes
    // 'TEXTSIZE =12'. Unknown keys and phrases stay. Missing keys are appended at the end of the
    // section, before its blank line. [zeta]'s Textsize is never touched.
    const QByteArray before = "; shared with the lobby\n"
                              "[lobby]\n"
                              "path=C:\\games\\lobby;old\n"
                              "nick=Ren\xe9\n"
                              "\n"
                              "[quenzar]\n"
                              "TEXTSIZE = 10\n"
                              "Other=keep me\n"
                              "Phrase1=Hi all\n"
                              "\n"
                              "[zeta]\n"
                              "Textsize=99\n"
                              "tail without newline";
    writeAll(m_path, before);
    GameSettings s = readSettings(m_path).settings;
    QCOMPARE(s.textSize, 10);
    QCOMPARE(s.phrases[0], QString("Hi all"));
    s.textSize = 12;
    s.tiles = "Nebula";
    QCOMPARE(writeSettings(m_path, s), QString());
    QCOMPARE(readAll(m_path), QByteArray("; shared with the lobby\n"
                                         "[lobby]\n"
                                         "path=C:\\games\\lobby;old\n"
                                         "nick=Ren\xe9\n"
                                         "\n"
                                         "[quenzar]\n"
                                         "TEXTSIZE =12\n"
                                         "Other=keep me\n"
                                         "Phrase1=Hi all\n"
                                         "Textcolor=clBlack\n"
                                         "Actioncolor=clBlack\n"
                                         "Playsounds=true\n"
                                         "Highscore=true\n"
                                         "Winnerspath=true\n"
                                         "Tiles=Nebula\n"
                                         "\n"
                                         "[zeta]\n"
                                         "Textsize=99\n"
                                         "tail without newline"));
}

void TestSettings::crlfFileGetsCrlfLines()
{
    // Because the file already uses CRLF, every added line gets CRLF. The unterminated last line
    // is completed, and a blank line is put before the new section.
    writeAll(m_path, "[lobby]\r\nport=9001");
    QCOMPARE(writeSettings(m_path, GameSettings()), QString());
    QCOMPARE(readAll(m_path), QByteArray("[lobby]\r\nport=9001\r\n\r\n[quenzar]\r\nTextsize=8\r\n"
                                         "Textcolor=clBlack\r\nActioncolor=clBlack\r\nPlaysounds=true\r\n"
                                         "Highscore=true\r\nWinnerspath=true\r\nTiles=\r\n"));
}

void TestSettings::unchangedValuesKeepTheirBytes()
{
    // Written by another editor: Latin-1 and a lone CR inside the tile set's name.
    writeAll(m_path, "[quenzar]\nTiles=Pl\xe4net\rBlue\nTextsize = 10\n");
    // The lone CR is part of the value, not a line end, and the byte 0xE4 reads as Latin-1. Since
    // the value is unchanged, the write puts its original bytes back.
    const GameSettings s = readSettings(m_path).settings;
    QCOMPARE(s.tiles, QString::fromLatin1("Pl\xe4net\rBlue"));
    QCOMPARE(writeSettings(m_path, s), QString());
    QCOMPARE(readSettings(m_path).settings.tiles, s.tiles);
    QVERIFY(readAll(m_path).startsWith("[quenzar]\nTiles=Pl\xe4net\rBlue\nTextsize = 10\n"));
}

void TestSettings::phrasesAreWrittenOnlyByThePhraseWriter()
{
    // writeSettings never writes Phrase keys, even when phrases hold text.
    GameSettings s;
    s.phrases[0] = "never written by the settings write";
    QCOMPARE(writeSettings(m_path, s), QString());
    QVERIFY(!readAll(m_path).contains("Phrase"));

    // writePhrases keeps the existing keys and adds Phrase1 to Phrase10 after them as UTF-8. An
    // empty entry is still written, as 'Phrase10='.
    std::array<QString, 10> phrases = defaultPhrases();
    phrases[1] = QString::fromUtf8("Gut gemacht, Zibbo! \xc3\xa4");
    phrases[9] = "";
    QCOMPARE(writePhrases(m_path, phrases), QString());
    const QByteArray content = readAll(m_path);
    QVERIFY(content.startsWith("[quenzar]\nTextsize=8\n"));
    QVERIFY(content.contains("\nPhrase1=Way To Go!\nPhrase2=Gut gemacht, Zibbo! \xc3\xa4\nPhrase3=Nice Trail\n"));
    QVERIFY(content.endsWith("\nPhrase10=\n"));

    const GameSettings read = readSettings(m_path).settings;
    QCOMPARE(read.phrases[1], phrases[1]);
    QVERIFY(read.phrases[9].isEmpty());
    QCOMPARE(read.textSize, 8);

    // A later settings write keeps the Phrase keys, which it does not own.
    QCOMPARE(writeSettings(m_path, GameSettings()), QString());
    QCOMPARE(readSettings(m_path).settings.phrases[1], phrases[1]);
}

// An opponent count out of range (9) or not a number falls back to 0, and an unknown strength
// falls back to 'medium'. Keys match in any case, and the strength reads in lower case. [zeta]'s
// own Computeropponents must be ignored.
void TestSettings::computerOpponentsReadBack_data()
{
    QTest::addColumn<QByteArray>("stored"); // the two keys as another editor left them
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("strength");
    QTest::newRow("missing: none, medium") << QByteArray() << 0 << "medium";
    QTest::newRow("as written") << QByteArray("Computeropponents=3\nComputerstrength=hard\n") << 3 << "hard";
    QTest::newRow("key case and capitals") << QByteArray("COMPUTEROPPONENTS=5\ncomputerstrength=Easy\n") << 5 << "easy";
    QTest::newRow("too many, unknown strength") << QByteArray("Computeropponents=9\nComputerstrength=expert\n") << 0 << "medium";
    QTest::newRow("not a number") << QByteArray("Computeropponents=two\n") << 0 << "medium";
}

void TestSettings::computerOpponentsReadBack()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, count);
    QFETCH(QString, strength);
    const QByteArray others = "; shared with the lobby\n[lobby]\nnick=Ren\xe9\n\n";
    const QByteArray tail = "\n[zeta]\nComputeropponents=4\n";
    writeAll(m_path, others + "[quenzar]\nTextsize = 10\n" + stored + tail);
    const GameSettings read = readSettings(m_path).settings;
    QCOMPARE(read.computerOpponents, count);
    QCOMPARE(read.computerStrength, strength);

    // The menu writes its two keys and nothing else; other sections stay byte for byte.
    QCOMPARE(writeComputerOpponents(m_path, 2, "hard"), QString());
    const QByteArray after = readAll(m_path);
    QVERIFY(after.startsWith(others + "[quenzar]\nTextsize = 10\n"));
    QVERIFY(after.endsWith(tail));
    QCOMPARE(readSettings(m_path).settings.computerOpponents, 2);
    QCOMPARE(readSettings(m_path).settings.computerStrength, QString("hard"));
    QCOMPARE(readSettings(m_path).settings.textSize, 10);
}

void TestSettings::unreadableFileIsMovedAside()
{
    // The explicit length of 24 keeps the leading zero byte, where a C string would end. That byte
    // makes the file unreadable, so it is moved to .bad, the problem text names the new path, and
    // the defaults apply, so the size is 8, not 14.
    const QByteArray garbage("\x00\x01[quenzar]\nTextsize=14\n", 24);
    writeAll(m_path, garbage);
    const SettingsRead read = readSettings(m_path);
    QVERIFY(read.problem.contains("daravoduv.ini.bad"));
    QCOMPARE(read.settings.textSize, 8);
    QVERIFY(!QFile::exists(m_path));
    QCOMPARE(readAll(m_path + ".bad"), garbage);

    // The write after the move creates a fresh file and leaves the .bad copy as it was.
    QCOMPARE(writeSettings(m_path, read.settings), QString());
    QVERIFY(readAll(m_path).startsWith("[quenzar]\nTextsize=8\n"));
    QCOMPARE(readAll(m_path + ".bad"), garbage);
}

void TestSettings::secondUnreadableFileDoesNotReplaceTheFirst()
{
    // A folder where the file should be cannot be read. With .bad already taken, the folder goes
    // to .bad.1 and the write then creates the file.
    writeAll(m_path + ".bad", "first");
    QVERIFY(QDir().mkdir(m_path));
    const QString problem = writeSettings(m_path, GameSettings());
    QVERIFY(problem.contains("daravoduv.ini.bad.1"));
    QCOMPARE(readAll(m_path + ".bad"), QByteArray("first"));
    QVERIFY(QFileInfo(m_path + ".bad.1").isDir());
    QVERIFY(readAll(m_path).startsWith("[quenzar]\n"));
}

void TestSettings::homeSettingHoldsEveryFile()
{
    // A non-empty home path holds both files and the only tile folder, whatever the state of the
    // program folder.
    const FilesLocation where = filesLocationFor("/tmp/qhome", m_dir->path(), "/cfg/quenzar", "/data/quenzar");
    QCOMPARE(where.settingsFile(), QString("/tmp/qhome/daravoduv.ini"));
    QCOMPARE(where.tallyFile(), QString("/tmp/qhome/ravizovudede.tld"));
    QCOMPARE(where.tileFolders, QStringList{"/tmp/qhome/quenzartiles"});
}

void TestSettings::writableProgramFolderHoldsTheFiles()
{
    const QString program = m_dir->path();
    // A writable program folder holds both files. Tile folders list the program folder's first,
    // then the data folder's.
    const FilesLocation where = filesLocationFor({}, program, "/cfg/quenzar", "/data/quenzar");
    QCOMPARE(where.settingsFile(), program + "/daravoduv.ini");
    QCOMPARE(where.tallyFile(), program + "/ravizovudede.tld");
    QCOMPARE(where.tileFolders, (QStringList{program + "/quenzartiles", "/data/quenzar/quenzartiles"}));
}

void TestSettings::userFoldersWhenProgramFolderIsNotWritable()
{
    // A program folder that does not exist sends the settings file to the config folder and the
    // tally file to the data folder. Its tile folder is still listed first.
    const QString gone = m_dir->filePath("no-such-folder");
    const FilesLocation where = filesLocationFor({}, gone, "/cfg/quenzar", "/data/quenzar");
    QCOMPARE(where.settingsFile(), QString("/cfg/quenzar/daravoduv.ini"));
    QCOMPARE(where.tallyFile(), QString("/data/quenzar/ravizovudede.tld"));
    QCOMPARE(where.tileFolders, (QStringList{gone + "/quenzartiles", "/data/quenzar/quenzartiles"}));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
