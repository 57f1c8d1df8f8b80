/*
 * Exercises the winner's-path panel by calling its slots directly. Deal strings fill the tile and
 * bonus boards, thepath loads a replay, and each hand-made Timer1Timer call stands for one timer
 * tick. init gives every test a fresh panel whose image lists paint each code in its own flat
 * colour, so pixel() can tell from one sampled pixel of the board buffer which tile or marker was
 * drawn. Tests deal the board before loading a path, then check boards, labels, boxes, timer state
 * and signals after each tick.
 */
#include "boards.h"
#include "colortext.h"
#include "fields.h"
#include "winnerspath.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Fills the 312-pixel background, so any pixel that no tile or marker covers reads as exactly this
// colour.
const QColor Background(0, 0, 90);

// Each tile code gets its own opaque colour with only red changing, so one sampled pixel shows
// which tile picture was drawn: code 0 gives (40,200,0) and code 3 gives (130,200,0).
QColor pieceColour(int code)
{
    return QColor(40 + code * 30, 200, 0);
}

// Marker colours keep blue at 250 while tile colours keep it at 0, so a marker pixel can't pass
// for a tile; code 2 gives (250,120,250).
QColor bonusColour(int code)
{
    return QColor(250, 40 + code * 40, 250);
}

// One replay entry as the host writes it.
struct Move {
    std::string kind;
    int x, y, link;
    std::string tileScore, score;
    int current, next;
};

// Joins the name, then the eight fields of each move, then an "s" field with the final score,
// every field followed by '+'. For example, "Ann" with {"f",2,2,1,"10","10",1,1} and final "90"
// gives "Ann+f+2+2+1+10+10+1+1+s+90+".
std::string pathText(const std::string &name, const std::vector<Move> &moves, const std::string &finalScore)
{
    std::string text = name;
    for (const Move &m : moves) {
        text += "+" + m.kind + "+" + std::to_string(m.x) + "+" + std::to_string(m.y) + "+" + std::to_string(m.link)
            + "+" + m.tileScore + "+" + m.score + "+" + std::to_string(m.current) + "+" + std::to_string(m.next);
    }
    return text + "+s+" + finalScore + "+";
}

} // namespace

class TestWinnersPath : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dealtBoardIsDrawnFromTheImageLists();
    void bombEntriesShowInTheSameTickAsTheirClick();
    void zeroTileScoreLeavesTheLabelWhereItWas();
    void finalScoreComesWithTheLastEntry();
    void entriesOffTheBoardTouchNeitherBoard();
    void newTrailClearsTheOldBlastMarks();
    void boxesShowCurrentAndNextOrNothing();
    void closingHidesButTheReplayGoesOn();
    void optionOffGivesTheNoticeAndIgnoresTheDeal();
    void badNumberInTheDealChangesNothing();
    void badNumberInThePathStopsTheReplayThere();
    void repaintDrawsTilesAndMarkersFromTheBoards();

private:
    // Samples the board buffer in cell (x, y) on a 52-pixel pitch. The default offset 26 hits the
    // middle of the cell, (4, 4) lands inside the marker's 12-pixel corner square, and (0, 0) hits
    // the cell's corner.
    QColor pixel(int x, int y, int dx = 26, int dy = 26) const;
    WinnersPathPanel *m_panel = nullptr;
};

void TestWinnersPath::init()
{
    // A new panel per test, deleted in cleanup, so no board, label or timer state carries over
    // between tests.
    m_panel = new WinnersPathPanel;
    m_panel->setImageLists(
        [](int code) {
            QPixmap picture(48, 48);
            picture.fill(pieceColour(code));
            return picture;
        },
        [](int code) {
            // Codes at or below zero have no marker picture. The others draw a 12x12 square in the
            // top-left corner on a transparent field, so the tile under it still shows at the
            // cell's middle.
            if (code <= 0)
                return QPixmap();
            QPixmap picture(48, 48);
            picture.fill(Qt::transparent);
            QPainter(&picture).fillRect(0, 0, 12, 12, bonusColour(code));
            return picture;
        });
    // 312 pixels is six cells at the 52-pixel pitch that pixel() samples.
    QPixmap background(312, 312);
    background.fill(Background);
    m_panel->setBackground(background);
}

void TestWinnersPath::cleanup()
{
    delete m_panel;
}

QColor TestWinnersPath::pixel(int x, int y, int dx, int dy) const
{
    return m_panel->boardwinner->buffer().toImage().pixelColor(x * 52 + dx, y * 52 + dy);
}

void TestWinnersPath::dealtBoardIsDrawnFromTheImageLists()
{
    // Triples of two coordinates and a code: (0,0) gets 3 and (5,5) gets 6, while the unlisted
    // (2,2) reads 0.
    m_panel->settileswinner("0+0+3+5+5+6");
    QCOMPARE(m_panel->tileswinner[0][0], 3);
    QCOMPARE(m_panel->tileswinner[5][5], 6);
    QCOMPARE(m_panel->tileswinner[2][2], 0);
    QCOMPARE(pixel(0, 0), pieceColour(3));
    QCOMPARE(pixel(5, 5), pieceColour(6));
    // The cell's corner stays background, so the tile picture does not cover the whole 52-pixel
    // cell.
    QCOMPARE(pixel(0, 0, 0, 0), Background);

    // The marker is drawn over the tile rather than instead of it: the corner shows bonus 2 and
    // the middle still shows tile 3.
    m_panel->setbonuswinner("0+0+2+1+1+0");
    QCOMPARE(m_panel->bonuswinner[0][0], 2);
    QCOMPARE(pixel(0, 0, 4, 4), bonusColour(2));
    QCOMPARE(pixel(0, 0), pieceColour(3));
}

void TestWinnersPath::bombEntriesShowInTheSameTickAsTheirClick()
{
    m_panel->settileswinner(dealCells(1));
    m_panel->thepath(pathText("Ann",
                              {{"f", 2, 2, 1, "10", "10", 1, 1},
                               {"t", 1, 1, 0, "0", "10", 1, 1},
                               {"t", 3, 3, 0, "0", "40", 1, 1},
                               {"f", 4, 4, 2, "50", "90", 1, 1}},
                              "90"));
    QVERIFY(!m_panel->isHidden());
    QCOMPARE(m_panel->label_name->text(), QString("Ann"));
    QCOMPARE(m_panel->label_score->text(), QString("0"));
    QVERIFY(m_panel->Timer1->isActive());

    // One tick takes the "f" entry together with the "t" entries after it. All three cells clear,
    // and the score shows 40, the score of the last of them.
    m_panel->Timer1Timer();
    QCOMPARE(m_panel->tileswinner[2][2], 0);
    QCOMPARE(m_panel->tileswinner[1][1], 0);
    QCOMPARE(m_panel->tileswinner[3][3], 0);
    QCOMPARE(m_panel->tileswinner[4][4], 1);
    // A cleared cell holds 0 and is drawn with tile picture 0, not left as background.
    QCOMPARE(pixel(3, 3), pieceColour(0));
    QCOMPARE(m_panel->label_score->text(), QString("40"));

    // The next "f" entry needs a tick of its own.
    m_panel->Timer1Timer();
    QCOMPARE(m_panel->tileswinner[4][4], 0);
    QCOMPARE(m_panel->label_score->text(), QString("90"));
}

void TestWinnersPath::zeroTileScoreLeavesTheLabelWhereItWas()
{
    m_panel->settileswinner(dealCells(2));
    m_panel->thepath(pathText("Bo", {{"f", 1, 1, 1, "10", "10", 2, 2}, {"f", 5, 5, 1, "0", "10", 2, 2}}, "10"));
    m_panel->Timer1Timer();
    // Tile score 10 for cell (1,1) puts the trail score label at (56,56).
    QCOMPARE(m_panel->label_trailscorewinner->text(), QString("10"));
    QCOMPARE(m_panel->label_trailscorewinner->pos(), QPoint(56, 56));
    QVERIFY(!m_panel->label_trailscorewinner->isHidden());

    // An entry with tile score "0" still clears its cell, but leaves the label's text and position
    // as they were.
    m_panel->Timer1Timer();
    QCOMPARE(m_panel->tileswinner[5][5], 0);
    QCOMPARE(m_panel->label_trailscorewinner->text(), QString("10"));
    QCOMPARE(m_panel->label_trailscorewinner->pos(), QPoint(56, 56));
}

void TestWinnersPath::finalScoreComesWithTheLastEntry()
{
    m_panel->settileswinner(dealCells(3));
    m_panel->thepath(pathText("Cy", {{"f", 0, 0, 1, "10", "10", 3, 3}, {"f", 0, 1, 2, "20", "30", 3, 3}}, "370"));
    m_panel->Timer1Timer();
    QCOMPARE(m_panel->label_score->text(), QString("10"));
    QVERIFY(m_panel->Timer1->isActive());

    // The last entry shows the final score 370 instead of its own 30, and the timer keeps running.
    m_panel->Timer1Timer();
    QCOMPARE(m_panel->label_score->text(), QString("370"));
    QVERIFY(m_panel->Timer1->isActive());

    // Only the tick after the last entry stops the timer and ends the replay.
    m_panel->Timer1Timer();
    QVERIFY(!m_panel->Timer1->isActive());
    QCOMPARE(m_panel->label_score->text(), QString("370"));
    QVERIFY(!m_panel->replaying());
}

void TestWinnersPath::entriesOffTheBoardTouchNeitherBoard()
{
    m_panel->settileswinner(dealCells(4));
    m_panel->setbonuswinner("0+5+1+5+0+3");
    const auto tilesBefore = m_panel->tileswinner;
    const auto bonusBefore = m_panel->bonuswinner;

    // As the host pads a short mission: one move, then padding entries.
    std::vector<Move> moves{{"f", 2, 3, 1, "10", "10", 4, 4},
                            {"f", 6, 0, 1, "10", "20", 4, 4},
                            {"f", 0, -1, 1, "10", "20", 4, 4}};
    // Padding brings the path to 36 entries. Like x = 6 and y = -1, these lie outside cells 0..5.
    for (int i = 0; i < 33; ++i)
        moves.push_back({"f", -1, -1, -1, "-1", "-1", 5, 6});
    m_panel->thepath(pathText("Di", moves, "210"));

    // A single tick runs through the off-board and padding entries as well. The final score
    // already shows, and the current box keeps 4 from the one entry on the board rather than the
    // padding's 5.
    m_panel->Timer1Timer();
    QCOMPARE(m_panel->label_score->text(), QString("210"));
    QCOMPARE(m_panel->image_currentwinner->property("tag").toInt(), 4);
    auto expected = tilesBefore;
    expected[2][3] = 0;
    QCOMPARE(m_panel->tileswinner, expected);
    QCOMPARE(m_panel->bonuswinner, bonusBefore);

    // Nothing is left, so this tick only stops the timer.
    m_panel->Timer1Timer();
    QVERIFY(!m_panel->Timer1->isActive());
    QCOMPARE(m_panel->tileswinner, expected);
    QCOMPARE(m_panel->label_score->text(), QString("210"));
}

void TestWinnersPath::newTrailClearsTheOldBlastMarks()
{
    m_panel->settileswinner(dealCells(5));
    m_panel->thepath(pathText("Ed",
                              {{"f", 0, 0, 1, "10", "10", 5, 5},
                               {"f", 1, 1, 2, "20", "30", 5, 5},
                               {"f", 4, 4, 1, "10", "40", 5, 5}},
                              "40"));
    m_panel->Timer1Timer();
    m_panel->Timer1Timer();
    QCOMPARE(m_panel->tileswinner[0][0], 0);
    QCOMPARE(pixel(1, 1), pieceColour(0));

    // Link 1 on the third entry starts a new trail. Cells the old trail left at 0 turn to -1 and
    // draw as background, while the new cell shows tile 0.
    m_panel->Timer1Timer();
    QCOMPARE(m_panel->tileswinner[0][0], -1);
    QCOMPARE(m_panel->tileswinner[1][1], -1);
    QCOMPARE(m_panel->tileswinner[4][4], 0);
    QCOMPARE(pixel(0, 0), Background);
    QCOMPARE(pixel(1, 1), Background);
    QCOMPARE(pixel(4, 4), pieceColour(0));
}

void TestWinnersPath::boxesShowCurrentAndNextOrNothing()
{
    m_panel->settileswinner(dealCells(1));
    // Code 0 leaves a box with a null pixmap; a non-zero code sets both the picture and the "tag"
    // property.
    m_panel->thepath(pathText("Fay", {{"f", 0, 0, 1, "10", "10", 3, 0}, {"f", 0, 1, 2, "20", "30", 0, 6}}, "30"));
    m_panel->Timer1Timer();
    QCOMPARE(m_panel->image_currentwinner->property("tag").toInt(), 3);
    QCOMPARE(m_panel->image_currentwinner->pixmap().toImage().pixelColor(10, 10), pieceColour(3));
    QVERIFY(m_panel->image_nextwinner->pixmap().isNull());

    m_panel->Timer1Timer();
    QVERIFY(m_panel->image_currentwinner->pixmap().isNull());
    QCOMPARE(m_panel->image_nextwinner->property("tag").toInt(), 6);
}

void TestWinnersPath::closingHidesButTheReplayGoesOn()
{
    m_panel->settileswinner(dealCells(2));
    m_panel->thepath(pathText("Gus", {{"f", 0, 0, 1, "10", "10", 2, 2}, {"f", 0, 1, 2, "20", "30", 2, 2}}, "30"));
    QVERIFY(!m_panel->isHidden());
    m_panel->Timer1Timer();

    // The close button only hides the panel; the timer keeps stepping the old path.
    QTest::mouseClick(m_panel->FlatButton1, Qt::LeftButton);
    QVERIFY(m_panel->isHidden());
    QVERIFY(m_panel->Timer1->isActive());
    m_panel->Timer1Timer();
    QCOMPARE(m_panel->tileswinner[0][1], 0);

    // A new deal and path show the panel again, reset the score to "0" and restart from the new
    // path's first entry.
    m_panel->settileswinner(dealCells(3));
    m_panel->thepath(pathText("Hal", {{"f", 5, 5, 1, "10", "10", 3, 3}, {"f", 4, 4, 2, "20", "30", 3, 3}}, "30"));
    QVERIFY(!m_panel->isHidden());
    QCOMPARE(m_panel->label_name->text(), QString("Hal"));
    QCOMPARE(m_panel->label_score->text(), QString("0"));
    m_panel->Timer1Timer();
    QCOMPARE(m_panel->tileswinner[5][5], 0);
    // Only the first entry is applied on this tick; (4,4) keeps its dealt value until its own
    // tick.
    QCOMPARE(m_panel->tileswinner[4][4], 3);
}

void TestWinnersPath::optionOffGivesTheNoticeAndIgnoresTheDeal()
{
    m_panel->settileswinner(dealCells(1));
    // With the option off, the later deal, markers and path are all dropped.
    m_panel->setShowWinnersPath(false);
    // The spy is attached after the option changes, so it counts only notices from the three calls
    // below.
    QSignalSpy notices(m_panel, &WinnersPathPanel::notice);

    m_panel->settileswinner(dealCells(2));
    m_panel->setbonuswinner("0+0+2");
    m_panel->thepath(pathText("Ida", {{"f", 0, 0, 1, "10", "10", 2, 2}}, "10"));

    QCOMPARE(m_panel->tileswinner[3][3], 1);
    QCOMPARE(m_panel->bonuswinner[0][0], 0);
    QVERIFY(m_panel->isHidden());
    QVERIFY(!m_panel->Timer1->isActive());
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.at(0).at(0).toString(), QString("Your options are not set to view the winner's path."));
    QCOMPARE(notices.at(0).at(1).value<std::int32_t>(), colortext::rgb(156, 152, 120));
}

void TestWinnersPath::badNumberInTheDealChangesNothing()
{
    m_panel->settileswinner(dealCells(1));
    // A field that isn't a number, or a trailing '+' that leaves an entry short, throws
    // ConversionError.
    QVERIFY_THROWS_EXCEPTION(ConversionError, m_panel->settileswinner("0+0+2+0+1+x"));
    QVERIFY_THROWS_EXCEPTION(ConversionError, m_panel->setbonuswinner("0+0+1+0+"));
    // Both boards keep their earlier values, so a failed deal changes no cell.
    QCOMPARE(m_panel->tileswinner[0][0], 1);
    QCOMPARE(m_panel->bonuswinner[0][0], 0);
}

void TestWinnersPath::badNumberInThePathStopsTheReplayThere()
{
    m_panel->settileswinner(dealCells(1));
    QSignalSpy failures(m_panel, &WinnersPathPanel::failed);
    // The second entry's x field is "zz".
    m_panel->thepath("Jo+f+0+0+1+10+10+1+1+f+zz+0+2+20+30+1+1+f+2+2+1+10+40+1+1+s+40+");
    // The first entry is applied before the bad one is read, so entries are parsed one tick at a
    // time.
    m_panel->Timer1Timer();
    QCOMPARE(m_panel->tileswinner[0][0], 0);
    QCOMPARE(failures.count(), 0);

    // At the bad entry the panel emits failed once and stops. The later entry at (2,2) and the
    // final score 40 never arrive.
    m_panel->Timer1Timer();
    QCOMPARE(failures.count(), 1);
    QVERIFY(!m_panel->Timer1->isActive());
    QCOMPARE(m_panel->tileswinner[2][2], 1);
    QCOMPARE(m_panel->label_score->text(), QString("10"));
}

void TestWinnersPath::repaintDrawsTilesAndMarkersFromTheBoards()
{
    // The boards are set directly and repainted, without going through deal strings.
    m_panel->tileswinner[0][0] = -1;
    m_panel->tileswinner[1][0] = 0;
    m_panel->tileswinner[2][0] = 4;
    m_panel->bonuswinner[2][0] = 3;
    m_panel->bonuswinner[0][0] = 1;
    m_panel->boardwinnerPaint();
    // A -1 cell draws no tile, yet a marker on that cell is still drawn.
    QCOMPARE(pixel(0, 0), Background);
    QCOMPARE(pixel(0, 0, 4, 4), bonusColour(1));
    QCOMPARE(pixel(1, 0), pieceColour(0));
    QCOMPARE(pixel(2, 0), pieceColour(4));
    QCOMPARE(pixel(2, 0, 4, 4), bonusColour(3));

    // grab() renders the widget itself, which shows the same buffer on screen.
    const QImage shown = m_panel->boardwinner->grab().toImage();
    QCOMPARE(shown.pixelColor(2 * 52 + 26, 26), pieceColour(4));
}

QTEST_MAIN(TestWinnersPath)
#include "tst_winnerspath.moc"
