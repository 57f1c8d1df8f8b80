// The settings file "daravoduv.ini" through the main window: read at start-up
// and at login, written by the menus, phrases written only by the editor.

#include "commands.h"
#include "phrasesform.h"
#include "recordingchat.h"

#include <QAction>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A missing file reads as an empty array, which makes a content comparison fail plainly.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // QVERIFY here returns only from this helper, not from the calling test.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT

private:
    // Set as QUENZAR_HOME, so the settings file is written inside this temporary directory.
    QTemporaryDir home;
    QString path;

    // Dispatching newplayerinfo for the window's own seat is the login that reads the file again.
    std::unique_ptr<RecordingChat> startAndLogin(int own = 1)
    {
        auto chat = std::make_unique<RecordingChat>();
        chat->state().playernumber = own;
        chat->dispatch(std::string(cmd::newplayerinfo) + "+" + std::to_string(own) + "+Ann");
        return chat;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("QUENZAR_HOME", home.path().toUtf8());
        // One fixed path for every test; cleanup removes the file after each one.
        path = QDir(home.path()).filePath("daravoduv.ini");
    }

    void cleanup()
    {
        QFile::remove(path);
    }

    void noFileGivesBuiltInsAndTheFirstChangeWritesThem_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QByteArray>("content");
        // head holds the built-in values; each row turns one of the three toggles off, and Tiles
        // is written empty, with no Phrase keys.
        const QByteArray head = "[quenzar]\nTextsize=8\nTextcolor=clBlack\nActioncolor=clBlack\n";
        QTest::newRow("play sounds") << 0 << head + "Playsounds=false\nHighscore=true\nWinnerspath=true\nTiles=\n";
        QTest::newRow("post high score") << 1 << head + "Playsounds=true\nHighscore=false\nWinnerspath=true\nTiles=\n";
        QTest::newRow("winner's path") << 2 << head + "Playsounds=true\nHighscore=true\nWinnerspath=false\nTiles=\n";
    }

    void noFileGivesBuiltInsAndTheFirstChangeWritesThem()
    {
        QFETCH(int, item);
        QFETCH(QByteArray, content);
        auto chat = startAndLogin();
        QVERIFY(chatLines(*chat).contains("You are Connected."));
        QCOMPARE(chat->chatPanel().mainchat->font().pointSize(), 8);
        QCOMPARE(chat->textcolor, colortext::black);
        QCOMPARE(chat->actioncolor, colortext::black);
        QCOMPARE(chat->phrasetexts(), defaultPhrases());
        QVERIFY(chat->PlaySounds1->isChecked() && chat->checkbox_highscore->isChecked());
        QVERIFY(chat->checkbox_winnerspath->isChecked());
        QVERIFY(chat->tilesetname.isEmpty());
        // Neither start-up nor login writes the file; only the change below does.
        QVERIFY(!QFile::exists(path));

        QAction *items[] = {chat->PlaySounds1, chat->checkbox_highscore, chat->checkbox_winnerspath};
        items[item]->trigger();
        QCOMPARE(readAll(path), content);
        QVERIFY(chat->errors.isEmpty());
    }

    void menuChangeBeforeLoginKeepsStoredValues()
    {
        // The lobby section, the unknown key Foo and the key order must survive, and only
        // Highscore changes.
        const QByteArray lobby = "[lobby]\nname=Ann;Bo\npath=C:\\games\\x\n\n";
        writeAll(path, lobby + "[quenzar]\nTextsize=12\nTextcolor=clRed\nActioncolor=$00FF8000\nPhrase1=Hey\n"
                               "Playsounds=false\nHighscore=true\nWinnerspath=false\nTiles=Gone\nFoo=bar\n");
        RecordingChat chat;
        // Not logged in, yet the menu change still writes the file.
        QVERIFY(!chat.state().loggedin);
        chat.checkbox_highscore->trigger();
        QCOMPARE(readAll(path), lobby + "[quenzar]\nTextsize=12\nTextcolor=clRed\nActioncolor=$00FF8000\nPhrase1=Hey\n"
                                        "Playsounds=false\nHighscore=false\nWinnerspath=false\nTiles=Gone\nFoo=bar\n");
        // What start-up read is in use at once.
        QCOMPARE(chat.chatPanel().mainchat->font().pointSize(), 12);
        // Index 0 stores Textsize=8 (see the trigger in loginReadsTheFileAgain), and index 2 is
        // the item for 12.
        QVERIFY(chat.N8to14[2]->isChecked());
        QCOMPARE(chat.chatPanel().b_phrase[0]->toolTip(), QString("Hey"));
        QVERIFY(!chat.PlaySounds1->isChecked());
    }

    void loginReadsTheFileAgain()
    {
        RecordingChat chat;
        // "False" and "FALSE" are not exactly "false", and the file has no Tiles key.
        writeAll(path, "[quenzar]\nTextsize=11\nTextcolor=clBlue\nActioncolor=clNavy\nPhrase3=Go go\n"
                       "Playsounds=False\nHighscore=false\nWinnerspath=FALSE\n");
        chat.state().playernumber = 2;
        // The file is written after construction, so only the login read can pick these values up.
        chat.dispatch(std::string(cmd::newplayerinfo) + "+2+Ann");
        // 11 is no item of the menu; the rest is still applied.
        QCOMPARE(chat.chatPanel().mainchat->font().pointSize(), 11);
        for (QAction *size : chat.N8to14)
            QVERIFY(!size->isChecked());
        QCOMPARE(chat.textcolor, colortext::blue);
        QCOMPARE(chat.actioncolor, colortext::navy);
        // The text colour also goes into the entry's style sheet, as #0000ff.
        QVERIFY(chat.chatPanel().mychat->styleSheet().contains(QColor(0, 0, 255).name()));
        QCOMPARE(chat.chatPanel().b_phrase[2]->toolTip(), QString("Go go"));
        // Phrase4 is absent, so that button keeps its built-in phrase.
        QCOMPARE(chat.chatPanel().b_phrase[3]->toolTip(), QString("Excellent!"));
        // Only exactly "false" switches off.
        QVERIFY(chat.PlaySounds1->isChecked());
        QVERIFY(!chat.checkbox_highscore->isChecked());
        QVERIFY(chat.checkbox_winnerspath->isChecked());

        // The write stores the values in use, not the file's spelling: true for the two
        // unrecognised values, Tiles added empty, and Phrase3 kept.
        chat.N8to14[0]->trigger();
        QCOMPARE(readAll(path), QByteArray("[quenzar]\nTextsize=8\nTextcolor=clBlue\nActioncolor=clNavy\nPhrase3=Go go\n"
                                           "Playsounds=true\nHighscore=false\nWinnerspath=true\nTiles=\n"));
    }

    void colourDialogsStoreEveryKeyButThePhrases()
    {
        auto chat = startAndLogin();
        chat->TextColor1->trigger();
        // Accepting stores the colour by name: 128,0,0 becomes clMaroon.
        chat->ColorDialog->setCurrentColor(QColor(128, 0, 0));
        chat->ColorDialog->accept();
        QCOMPARE(readAll(path), QByteArray("[quenzar]\nTextsize=8\nTextcolor=clMaroon\nActioncolor=clBlack\n"
                                           "Playsounds=true\nHighscore=true\nWinnerspath=true\nTiles=\n"));
        // Removed so the next comparison shows only what the action-colour dialog writes.
        QFile::remove(path);
        chat->ActionColor1->trigger();
        chat->ColorDialog2->setCurrentColor(QColor(0, 128, 0));
        // Rejecting the action colour still writes the file, with the old value, unlike rejecting
        // the text colour below.
        chat->ColorDialog2->reject();
        QCOMPARE(readAll(path), QByteArray("[quenzar]\nTextsize=8\nTextcolor=clMaroon\nActioncolor=clBlack\n"
                                           "Playsounds=true\nHighscore=true\nWinnerspath=true\nTiles=\n"));
        // Cancelling the text colour writes nothing.
        QFile::remove(path);
        chat->TextColor1->trigger();
        chat->ColorDialog->reject();
        QVERIFY(!QFile::exists(path));
    }

    void phraseKeysAreWrittenOnlyByDone()
    {
        auto chat = startAndLogin();
        chat->PhraseList1->trigger();
        Tphrases *editor = chat->phraseswindow;
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->windowTitle(), QString("Quenzar - Phrase Buttons"));
        QCOMPARE(editor->phrase2->text(), QString("Good One!"));
        editor->phrase2->setText("Top!");
        editor->phrase5->clear();
        // Editing the fields writes nothing yet.
        QVERIFY(!QFile::exists(path));
        // Clicking SelButton8 hides the editor, applies the texts to the buttons and writes the
        // phrase keys.
        editor->SelButton8->click();
        QVERIFY(editor->isHidden());
        QCOMPARE(chat->chatPanel().b_phrase[1]->toolTip(), QString("Top!"));
        QCOMPARE(chat->chatPanel().b_phrase[4]->toolTip(), QString());
        const QByteArray stored = readAll(path);
        QVERIFY(stored.contains("Phrase2=Top!\n") && stored.contains("Phrase5=\n"));
        // That write holds only the phrase keys, not the menu keys.
        QVERIFY(!stored.contains("Textsize"));

        // A menu change afterwards leaves the phrases as "Done" stored them.
        chat->PlaySounds1->trigger();
        QVERIFY(readAll(path).contains("Phrase2=Top!\n"));

        // Next run: the empty phrase is skipped and the button shows its built-in phrase.
        chat.reset();
        auto next = startAndLogin();
        QCOMPARE(next->chatPanel().b_phrase[1]->toolTip(), QString("Top!"));
        QCOMPARE(next->chatPanel().b_phrase[4]->toolTip(), QString("Brilliant!"));
    }

    void unreadableFileIsMovedAsideAndReported()
    {
        // A NUL byte in the middle makes the file unreadable as settings.
        writeAll(path, QByteArray("[quenzar]\nTextsize=12\n") + QByteArray(1, '\0') + "garbage");
        RecordingChat chat;
        // Constructing the window raises a message box that names where the file was moved.
        const QList<QMessageBox *> boxes = chat.findChildren<QMessageBox *>();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first()->text().contains("daravoduv.ini.bad"));
        chat.state().playernumber = 1;
        chat.dispatch(std::string(cmd::newplayerinfo) + "+1+Ann");
        // After the move, login finds no file and uses the built-in size.
        QCOMPARE(chat.chatPanel().mainchat->font().pointSize(), 8);
        chat.PlaySounds1->trigger();
        // The next menu change writes a fresh file while the moved-aside copy stays.
        QVERIFY(QFile::exists(path + ".bad"));
        QVERIFY(readAll(path).contains("Playsounds=false"));
        // cleanup removes only the main path, so the .bad copy is removed here.
        QFile::remove(path + ".bad");
    }
};

QTEST_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
