// Custom tile sets through the main window: the "Tile Set" menu, loading a
// strip into the image lists, the repaint and the stored choice.

#include "boards.h"
#include "boardview.h"
#include "commands.h"
#include "mnemonics.h"
#include "recordingchat.h"
#include "screenshots.h"
#include "tilesets.h"
#include "winnerspath.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Strip image i: a plain colour of its own, except the markers 8..11, which
// are a coloured square on black so their black shows what lies beneath;
// image 7, "no marker", is all black, as the deal draws it on every cell.
QColor stripColour(int i)
{
    // Red 20 + 20i, green 240 - 15i and blue 60i mod 256 give each of images 0 to 11 its own
    // colour. Green never drops below 75, so no strip colour is black and black can only mean
    // see-through.
    return QColor(20 + 20 * i, 240 - 15 * i, (60 * i) % 256);
}

QImage makeStrip()
{
    // 576 is 12 * 48: twelve 48-pixel images side by side, the size the refusal message quotes.
    QImage strip(576, 48, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter painter(&strip);
    for (int i = 0; i < 12; ++i) {
        // Images 0 to 6 are full squares; images 8 to 11 get a 16 x 16 square 16 pixels in, and
        // the black fill left around it is the part drawn see-through.
        if (i < 7)
            painter.fillRect(48 * i, 0, 48, 48, stripColour(i));
        else if (i > 7)
            painter.fillRect(48 * i + 16, 16, 16, 16, stripColour(i));
    }
    return strip;
}

QColor boardColour(const Tchat &chat, int x, int y, int dx = 26, int dy = 26)
{
    // Board cells are 52 pixels, so the default 26, 26 samples the cell's middle, where a marker's
    // square lies; a small offset samples its corner instead.
    return chat.boardPanel().board->buffer().toImage().pixelColor(x * 52 + dx, y * 52 + dy);
}

QStringList entries(const Tchat &chat)
{
    QStringList texts;
    // Entries are compared by their data, the bare set name, since the visible text may carry
    // doubled ampersands.
    for (QAction *entry : chat.Tiles1->actions())
        texts << entry->data().toString();
    return texts;
}

QAction *entryOf(const Tchat &chat, const QString &name)
{
    for (QAction *entry : chat.Tiles1->actions())
        if (entry->data().toString() == name)
            return entry;
    return nullptr;
}

} // namespace

class TestTileSets : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> home;
    QString tiles;

    QString settings() const { return QDir(home->path()).filePath("daravoduv.ini"); }

    QByteArray stored() const
    {
        QFile file(settings());
        // A missing file gives an empty array, so the "Tiles=" checks fail rather than error.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Seat 1 logged in, a deal of planets of code 1 with a 3 at (2, 1), a bomb at (4, 4).
    void deal(RecordingChat &chat)
    {
        // Number 1 is set before the newplayerinfo for seat 1, so that arrival is the player's
        // own.
        chat.state().playernumber = 1;
        chat.dispatch(std::string(cmd::newplayerinfo) + "+1+Ann");
        // Row strings give y and characters give x, so the 3 sits at (2, 1).
        chat.dispatch(std::string(cmd::settiles) + "+" + dealCells({"111111", "113111", "111111", "111111", "111111", "111111"}));
        chat.dispatch(std::string(cmd::setbonus) + "+" + dealCells({"000000", "000000", "000000", "000000", "000020", "000000"}));
    }

private slots:
    void init()
    {
        // Each test gets a fresh home through QUENZAR_HOME, so no stored choice or tile folder
        // carries over between tests.
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        qputenv("QUENZAR_HOME", home->path().toUtf8());
        tiles = QDir(home->path()).filePath("quenzartiles");
    }

    void missingOrEmptyFolderGivesAnEmptyMenu()
    {
        // The reference comes from a chat built before any tile folder exists.
        const QImage builtIn = RecordingChat().imagelist_pieces.pixmap(3).toImage();
        // The same checks run first with no folder, then with an empty one.
        for (bool folder : {false, true}) {
            if (folder)
                QVERIFY(QDir().mkpath(tiles));
            RecordingChat chat;
            QVERIFY(chat.Tiles1->actions().isEmpty());
            QCOMPARE(withoutMnemonic(chat.Tiles1->title()), QString("Tile Set"));
            QCOMPARE(chat.imagelist_pieces.pixmap(3).toImage(), builtIn);
        }
    }

    void everyBitmapIsListedByItsNameAsItIs()
    {
        QVERIFY(QDir().mkpath(tiles));
        QVERIFY(makeStrip().save(tiles + "/Neon.bmp", "BMP"));
        QVERIFY(makeStrip().save(tiles + "/my set-2 & more.bmp", "BMP"));
        QVERIFY(makeStrip().save(tiles + "/.hidden.bmp", "BMP"));
        QVERIFY(makeStrip().save(tiles + "/notes.png", "PNG"));
        RecordingChat chat;
        // The .png is not listed, but the dot file is. "my set" comes before "Neon" although 'N'
        // sorts before 'm' by code, so the order ignores case.
        QCOMPARE(entries(chat), QStringList({".hidden", "my set-2 & more", "Neon"}));
        for (QAction *entry : chat.Tiles1->actions()) {
            QVERIFY(entry->isCheckable() && !entry->isChecked());
            QCOMPARE(entry->toolTip(), entry->data().toString());
        }
        // The menu text doubles the ampersand so Qt shows it rather than taking it as a mnemonic;
        // data and tool tip keep the plain name.
        QCOMPARE(entryOf(chat, "my set-2 & more")->text(), QString("my set-2 && more"));

        entryOf(chat, "my set-2 & more")->trigger();
        QCOMPARE(chat.tilesetname, QString("my set-2 & more"));
        QVERIFY(stored().contains("Tiles=my set-2 & more\n"));
        QVERIFY(chat.errors.isEmpty());
    }

    void choosingASetRepaintsTheBoardAndIsStored()
    {
        QVERIFY(QDir().mkpath(tiles));
        QVERIFY(makeStrip().save(tiles + "/Neon.bmp", "BMP"));
        {
            RecordingChat chat;
            // The window is shown so the board buffer is painted.
            chat.show();
            deal(chat);
            QVERIFY(boardColour(chat, 2, 1) != stripColour(3));
            entryOf(chat, "Neon")->trigger();
            QVERIFY(entryOf(chat, "Neon")->isChecked());
            // Tile code 3 is strip image 3; bonus code 2 is strip image 9 over its tile, black see-through.
            QCOMPARE(boardColour(chat, 2, 1), stripColour(3));
            QCOMPARE(boardColour(chat, 0, 0), stripColour(1));
            // Bonus code 2 is strip image 9: bonus codes count from image 7, which is why the
            // bonus list holds the five images 7 to 11.
            QCOMPARE(boardColour(chat, 4, 4), stripColour(9));
            QCOMPARE(boardColour(chat, 4, 4, 6, 6), stripColour(1));
            // Pieces are strip images 0 to 6.
            QCOMPARE(chat.imagelist_pieces.count(), 7);
            QCOMPARE(chat.imagelist_bonus.count(), 5);
            QVERIFY(stored().contains("Tiles=Neon\n"));
            chat.dispatch(std::string(cmd::setnexttile) + "+3+5");
            saveShot(chat, "tileset-neon");
        }
        // The next run uses it from the start.
        RecordingChat next;
        QVERIFY(entryOf(next, "Neon")->isChecked());
        deal(next);
        QCOMPARE(boardColour(next, 2, 1), stripColour(3));
    }

    void currentAndNextTakeANewSetAtOnce()
    {
        QVERIFY(QDir().mkpath(tiles));
        QVERIFY(makeStrip().save(tiles + "/Neon.bmp", "BMP"));
        RecordingChat chat;
        deal(chat);
        // Current 3 and next 5, as the pixel checks below confirm at 24, 24, the middle of a
        // 48-pixel image.
        chat.dispatch(std::string(cmd::setnexttile) + "+3+5");
        entryOf(chat, "Neon")->trigger();
        QCOMPARE(chat.scorePanel().image_current->pixmap().toImage().pixelColor(24, 24), stripColour(3));
        QCOMPARE(chat.scorePanel().image_next->pixmap().toImage().pixelColor(24, 24), stripColour(5));
        // Between turns they stay blank.
        chat.dispatch(std::string(cmd::turnover) + "+1+5+10+1");
        entryOf(chat, "Neon")->trigger();
        QVERIFY(chat.scorePanel().image_current->pixmap().isNull());
    }

    void storedSetThatCannotBeLoadedIsReportedOncePerStart()
    {
        QVERIFY(QDir().mkpath(tiles));
        QFile broken(tiles + "/broken.bmp");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The text starts with "BM" but is no valid bitmap.
        broken.write("BM this is no bitmap");
        broken.close();
        QFile ini(settings());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[quenzar]\nTiles=broken\n");
        ini.close();

        RecordingChat chat;
        deal(chat); // the own arrival reads the settings again
        const auto boxes = chat.findChildren<QMessageBox *>();
        // The settings are read at start and again at the own arrival, but only one box appears;
        // the failing name is still kept as the choice.
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first()->text().contains("broken"));
        QCOMPARE(chat.tilesetname, QString("broken"));
    }

    void unreadableStripLeavesTheImagesInUse()
    {
        QVERIFY(QDir().mkpath(tiles));
        QVERIFY(makeStrip().save(tiles + "/Neon.bmp", "BMP"));
        // PNG data under a .bmp name is listed by its extension and refused only when read.
        QVERIFY(makeStrip().save(tiles + "/fake.bmp", "PNG"));
        QFile broken(tiles + "/broken.bmp");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("BM this is no bitmap");
        broken.close();
        // Readable bitmaps, but not twelve 48 x 48 pictures in a row.
        QVERIFY(makeStrip().copy(0, 0, 480, 40).save(tiles + "/small.bmp", "BMP"));
        QVERIFY(makeStrip().scaled(1152, 96).save(tiles + "/double.bmp", "BMP"));

        RecordingChat chat;
        deal(chat);
        // Neon is loaded first, so each refusal below must leave Neon's images, check mark and
        // stored name in place.
        entryOf(chat, "Neon")->trigger();
        // An empty reason only requires the name, since every string contains the empty string.
        const QList<std::pair<QString, QString>> refused = {{"broken", ""},
                                                            {"fake", ""},
                                                            {"small", "480 x 40 pixels, a tile set is 576 x 48"},
                                                            {"double", "1152 x 96 pixels, a tile set is 576 x 48"}};
        for (const auto &[name, reason] : refused) {
            entryOf(chat, name)->trigger();
            // Exactly one error per refused choice; takeFirst empties the list for the next one.
            QCOMPARE(chat.errors.size(), 1);
            const QString error = chat.errors.takeFirst();
            QVERIFY2(error.contains(name) && error.contains(reason), qPrintable(error));
            QCOMPARE(chat.imagelist_pieces.pixmap(3).toImage().pixelColor(24, 24), stripColour(3));
            QCOMPARE(boardColour(chat, 2, 1), stripColour(3));
            QCOMPARE(chat.tilesetname, QString("Neon"));
            QVERIFY(entryOf(chat, "Neon")->isChecked() && !entryOf(chat, name)->isChecked());
            QVERIFY(stored().contains("Tiles=Neon\n"));
        }
    }

    void setWhoseFileIsGoneChangesNoImages()
    {
        QVERIFY(QDir().mkpath(tiles));
        QVERIFY(makeStrip().save(tiles + "/Neon.bmp", "BMP"));
        RecordingChat chat;
        const QImage before = chat.imagelist_pieces.pixmap(3).toImage();
        // The file goes after the menu is built, so its entry remains to be triggered.
        QVERIFY(QFile::remove(tiles + "/Neon.bmp"));
        entryOf(chat, "Neon")->trigger();
        QCOMPARE(chat.imagelist_pieces.pixmap(3).toImage(), before);
        QVERIFY(chat.errors.isEmpty());
        // Its name is still the one chosen.
        QVERIFY(stored().contains("Tiles=Neon\n"));
    }

    void replayAndHelpTakeTheSetToo()
    {
        QVERIFY(QDir().mkpath(tiles));
        QVERIFY(makeStrip().save(tiles + "/Neon.bmp", "BMP"));
        RecordingChat chat;
        // resettiles fills the replay board, not the table, which is what the replay panel draws.
        chat.dispatch(std::string(cmd::resettiles) + "+" + dealCells({"111111", "113111", "111111", "111111", "111111", "111111"}));
        entryOf(chat, "Neon")->trigger();
        const QImage replay = chat.panel_winnerspath->boardwinner->grab().toImage();
        // With 52-pixel cells, cell (2, 1) has its middle at 130, 78.
        QCOMPARE(replay.pixelColor(2 * 52 + 26, 1 * 52 + 26), stripColour(3));
    }
};

// Widgets need a full application, unlike the GUI-less table test.
QTEST_MAIN(TestTileSets)
#include "tst_tilesets.moc"
