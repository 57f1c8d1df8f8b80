/*
 * Tests the game's sounds and its information windows. Each of the nine event names, in either
 * case, maps to its own WAV resource, unknown names map to nothing, and playing returns at once.
 * The about, help and story windows are then checked for their version, page list, page text and
 * pictures.
 */
#include "aboutform.h"
#include "helpform.h"
#include "soundplayer.h"
#include "storyform.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

class TestSoundsAndWindows : public QObject {
    Q_OBJECT

private slots:
    void everySoundHasItsRecording_data();
    void everySoundHasItsRecording();
    void unknownSoundHasNone();
    void theNineSoundsAreDistinctRecordings();
    void playingReturnsAtOnceWithOrWithoutAudio();

    void aboutShowsTheLoginVersion();
    void helpHasItsEightPages();
    void imagesPageShowsTheTileSetsPictures();
    void tileSetsPageNumbersThePicturesFromZero_data();
    void tileSetsPageNumbersThePicturesFromZero();
    void storyIsZibbos();
};

void TestSoundsAndWindows::everySoundHasItsRecording_data()
{
    QTest::addColumn<QString>("name");
    // Each name is tried in capitals and in lower case, and both must reach the same lower-case
    // resource path.
    for (const char *name : {"BOMB", "CHAIN", "CLEARED", "GAMEOVER", "GAMESTART", "NOMOVE", "OUTTIME", "REMOVE", "TURN"}) {
        QTest::newRow(name) << QString(name);
        QTest::newRow(QByteArray(name).toLower().constData()) << QString(name).toLower();
    }
}

void TestSoundsAndWindows::everySoundHasItsRecording()
{
    QFETCH(QString, name);
    const QString path = soundResource(name);
    QCOMPARE(path, ":/sounds/" + name.toLower() + ".wav");
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray wave = file.readAll();
    // A WAV file starts with RIFF and carries WAVE at byte 8, after the four-byte size.
    QCOMPARE(wave.left(4), QByteArray("RIFF"));
    QCOMPARE(wave.mid(8, 4), QByteArray("WAVE"));
    // More than a header: a sound that can be heard.
    QVERIFY2(wave.size() > 1000, qPrintable(QStringLiteral("%1 holds %2 bytes").arg(path).arg(wave.size())));
}

void TestSoundsAndWindows::unknownSoundHasNone()
{
    QVERIFY(soundResource("explode").isEmpty());
    QVERIFY(soundResource("").isEmpty());
    // A name with a path in it gives none either.
    QVERIFY(soundResource("../bomb").isEmpty());
}

void TestSoundsAndWindows::theNineSoundsAreDistinctRecordings()
{
    const QStringList expected{"bomb", "chain", "cleared", "gameover", "gamestart", "nomove", "outtime", "remove", "turn"};
    QCOMPARE(soundNames(), expected);
    // Each event has a sound of its own, not one recording under nine names.
    QSet<QByteArray> recordings;
    for (const QString &name : soundNames()) {
        QFile file(soundResource(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        recordings.insert(file.readAll());
    }
    // Equal contents collapse in the set, so nine entries mean nine different recordings.
    QCOMPARE(recordings.size(), expected.size());
}

void TestSoundsAndWindows::playingReturnsAtOnceWithOrWithoutAudio()
{
    // There is no check here: the test passes when every call returns, including one with an
    // unknown name.
    EffectSoundPlayer player;
    // A bomb clearing five tiles asks five times; each start cuts off the last.
    for (int i = 0; i < 5; ++i)
        player.play("bomb");
    player.play("TURN");
    player.play("no such sound");
}

void TestSoundsAndWindows::aboutShowsTheLoginVersion()
{
    Tabout about;
    // The version must match both from versionText and on the label.
    QCOMPARE(about.versionText(), QString("1.0.8"));
    QCOMPARE(about.version->text(), QString("1.0.8"));
}

void TestSoundsAndWindows::helpHasItsEightPages()
{
    Thelp help;
    QStringList titles;
    for (int i = 0; i < help.list_pages->count(); ++i)
        titles << help.list_pages->item(i)->text();
    QCOMPARE(titles, (QStringList{"Overview", "Connecting", "Game Play", "Scoring", "Licence", "Documentation",
                                  "Images", "Tile Sets"}));
    // Counting from zero, page 4 is Licence and page 1 is Connecting in the list above.
    help.showpage(4);
    QVERIFY(help.isVisible());
    const QString licence = help.text_page->toPlainText();
    QVERIFY(licence.contains("GPL-3.0-or-later"));
    QVERIFY(licence.contains("CC-BY-SA-4.0"));
    help.showpage(1);
    QVERIFY(help.text_page->toPlainText().contains("7772"));
}

void TestSoundsAndWindows::imagesPageShowsTheTileSetsPictures()
{
    Thelp help;
    // The first callback fills a 48x48 square with a colour from the tile code, so code 3 gives
    // (30, 100, 100), the colour checked at the picture's centre.
    help.setImageLists(
        [](int code) {
            QPixmap picture(48, 48);
            picture.fill(QColor(10 * code, 100, 100));
            return picture;
        },
        [](int) { return QPixmap(); });
    // Page 6 is Images; its pictures are document resources named piece:<code>.
    help.showpage(6);
    const QVariant picture = help.text_page->document()->resource(QTextDocument::ImageResource, QUrl("piece:3"));
    QCOMPARE(picture.value<QPixmap>().toImage().pixelColor(24, 24), QColor(30, 100, 100));
    QVERIFY(help.text_page->toHtml().contains("piece:6"));
}

void TestSoundsAndWindows::tileSetsPageNumbersThePicturesFromZero_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("number");
    // Numbering starts from zero, so "no marker", the first marker picture, is 7 and "3x" is 11,
    // matching the page's text.
    QTest::newRow("first") << "blast mark" << "0";
    QTest::newRow("first marker") << "no marker" << "7";
    QTest::newRow("last") << "3x" << "11";
}

// The text speaks of "pictures 7 to 11": the list must show the same numbers.
void TestSoundsAndWindows::tileSetsPageNumbersThePicturesFromZero()
{
    QFETCH(QString, picture);
    QFETCH(QString, number);
    Thelp help;
    help.showpage(7);
    const QTextDocument *page = help.text_page->document();
    QVERIFY(page->toPlainText().contains("pictures 7 to 11"));
    // The number shown with a picture's name: a list's own numbering, or the
    // text just before the name.
    QString shown;
    QString before;
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        if (block.text() == picture) {
            // A list item takes its number from its list; otherwise the block before it is taken
            // as the number. Dots and blanks are then stripped, so "7." compares as "7".
            shown = block.textList() ? block.textList()->itemText(block) : before;
            break;
        }
        before = block.text();
    }
    QCOMPARE(shown.remove('.').trimmed(), number);
}

void TestSoundsAndWindows::storyIsZibbos()
{
    Tstory story;
    QCOMPARE(story.windowTitle(), QString("Quenzar - The Story"));
    QVERIFY(story.text_story->toPlainText().contains("Zibbo"));
}

QTEST_MAIN(TestSoundsAndWindows)
#include "tst_soundsandwindows.moc"
