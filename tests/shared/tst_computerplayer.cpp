#include "computerplayer.h"
#include "seatview.h"

#include <QTest>

#include <vector>

// The computer player's choice of a cell on small positions, and the pacing
// and repeatability of its play.
class tst_computerplayer : public QObject {
    Q_OBJECT

private slots:
    void choosesTheBetterCell_data();
    void choosesTheBetterCell();
    void picksOnlyLegalCells_data();
    void picksOnlyLegalCells();
    void sameSeedPlaysTheSameClicks();
    void thinkTimeSlowsWithWeakerStrengths();
    void strengthNamesReadBack_data();
    void strengthNamesReadBack();
};

namespace {

// A board written as six rows (y = 0 at the top), one character per column:
// '.' empty, '1'..'5' colours, '6' the multi-image. Bonuses likewise: '.' none,
// 'T' transport, 'B' bomb, 'D' 2x, 'X' 3x.
SeatView position(const QStringList &tiles, const QStringList &bonus, int current, int next, int afterNext)
{
    SeatView view;
    for (int y = 0; y < boardsize; ++y) {
        for (int x = 0; x < boardsize; ++x) {
            const QChar t = tiles[y][x];
            view.tiles[x][y] = t == QLatin1Char('.') ? tilecode::blasted : t.digitValue();
            const QChar b = bonus.isEmpty() ? QLatin1Char('.') : bonus[y][x];
            view.bonus[x][y] = b == QLatin1Char('T') ? bonuscode::transport
                : b == QLatin1Char('B')              ? bonuscode::bomb
                : b == QLatin1Char('D')              ? bonuscode::twice
                : b == QLatin1Char('X')              ? bonuscode::thrice
                                                     : bonuscode::none;
        }
    }
    view.current = current;
    view.next = next;
    view.afterNext = afterNext;
    return view;
}

/** Puts the seat in the middle of a trail whose last click was (x, y). */
void inTrail(SeatView &view, int x, int y, int link, int trailscore)
{
    view.lastx = x;
    view.lasty = y;
    view.link = link;
    view.trailscore = trailscore;
    view.tilescore = link * 10;
    view.trailTiles = link;
}

} // namespace

void tst_computerplayer::choosesTheBetterCell_data()
{
    QTest::addColumn<int>("strength");
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<QStringList>("bonus");
    QTest::addColumn<QPoint>("last"); // (-1, -1): the round's first click
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("afterNext");
    QTest::addColumn<QPoint>("chosen");

    const QStringList none;
    // The last click was (2, 2). Colour 1 lies next to it and far away.
    const QStringList nearAndFar{"1.....", "......", "......", "..1...", "......", ".....2"};
    for (const int s : {int(Strength::Medium), int(Strength::Hard)})
        QTest::newRow(s == int(Strength::Hard) ? "hard: goes on with the trail" : "medium: goes on with the trail")
            << s << nearAndFar << none << QPoint(2, 2) << 1 << 2 << 2 << QPoint(2, 3);

    // Nothing of colour 1 touches (0, 0); the far tile on a transport carries the trail.
    const QStringList farOnly{"......", "......", "....1.", "......", ".1....", "2....2"};
    const QStringList transportAt42{"......", "......", "....T.", "......", "......", "......"};
    QTest::newRow("takes the transport that carries the trail")
        << int(Strength::Hard) << farOnly << transportAt42 << QPoint(0, 0) << 1 << 2 << 2 << QPoint(4, 2);

    // A bomb far from the trail: in the Normal game it carries the trail and blasts eight tiles.
    const QStringList bombField{"1.....", "......", "...222", "...212", "...222", "......"};
    const QStringList bombAt43{"......", "......", "......", "....B.", "......", "......"};
    QTest::newRow("uses the bomb with a full square around it")
        << int(Strength::Hard) << bombField << bombAt43 << QPoint(1, 1) << 1 << 2 << 2 << QPoint(4, 3);

    // (1, 1) touches both the 3x at (2, 1) and the plain tile at (1, 2), which touch each
    // other, and Next is that colour again: the 3x is worth more one click later.
    const QStringList saveThrice{"......", "..1...", ".1....", "......", "......", "....22"};
    const QStringList thriceAt21{"......", "..X...", "......", "......", "......", "......"};
    QTest::newRow("hard: keeps the 3x for a longer trail")
        << int(Strength::Hard) << saveThrice << thriceAt21 << QPoint(1, 1) << 1 << 1 << 2 << QPoint(1, 2);
}

void tst_computerplayer::choosesTheBetterCell()
{
    QFETCH(int, strength);
    QFETCH(QStringList, tiles);
    QFETCH(QStringList, bonus);
    QFETCH(QPoint, last);
    QFETCH(int, current);
    QFETCH(int, next);
    QFETCH(int, afterNext);
    QFETCH(QPoint, chosen);

    SeatView view = position(tiles, bonus, current, next, afterNext);
    if (last.x() >= 0)
        inTrail(view, last.x(), last.y(), 3, 60);
    // Without careless clicks, so that the row shows the search itself.
    ComputerPlayer::Tuning tuning = ComputerPlayer::tuningOf(Strength(strength));
    tuning.carelessPercent = 0;
    const ComputerPlayer player(tuning, Strength(strength));
    Random random(1);
    const auto cell = player.choose(view, random);
    QVERIFY(cell.has_value());
    QCOMPARE(QPoint(cell->first, cell->second), chosen);
}

void tst_computerplayer::picksOnlyLegalCells_data()
{
    QTest::addColumn<int>("strength");
    QTest::addColumn<bool>("classic");
    for (const bool classic : {false, true})
        for (const Strength s : {Strength::Easy, Strength::Medium, Strength::Hard})
            QTest::addRow("%s %s", classic ? "classic" : "normal", ComputerPlayer::nameOf(s).data()) << int(s) << classic;
}

void tst_computerplayer::picksOnlyLegalCells()
{
    QFETCH(int, strength);
    QFETCH(bool, classic);
    // Whole rounds on random boards: every choice is legal, and nothing is chosen only when nothing is legal.
    const ComputerPlayer player{Strength(strength)};
    Random random(42);
    for (int round = 0; round < 20; ++round) {
        SeatView view;
        view.classic = classic;
        for (auto &column : view.tiles)
            for (int &tile : column)
                tile = classic && random(12) == 0 ? tilecode::multi : random(5) + 1;
        for (int k = 0; k < 6; ++k)
            view.bonus[random(6)][random(6)] = random(4) + 1;
        for (int click = 0; click < 40 && view.tilesLeft() > 0; ++click) {
            view.current = classic ? random(5) + 1 : random(6) + 1;
            view.next = random(5) + 1;
            view.afterNext = random(6) + 1;
            const auto cell = player.choose(view, random);
            if (!cell) {
                for (int x = 0; x < boardsize; ++x)
                    for (int y = 0; y < boardsize; ++y)
                        QVERIFY(!view.isLegal(x, y));
                continue;
            }
            QVERIFY(view.isLegal(cell->first, cell->second));
            QVERIFY(view.click(cell->first, cell->second) >= 1);
        }
    }
}

void tst_computerplayer::sameSeedPlaysTheSameClicks()
{
    const auto play = [](std::uint32_t seed) {
        const ComputerPlayer player{Strength::Easy}; // the strength that draws the most
        Random random(seed);
        SeatView view = position({"123451", "234512", "345123", "451234", "512345", "123451"}, {}, 1, 2, 3);
        std::vector<std::pair<int, int>> clicks;
        for (int click = 0; click < 36 && view.tilesLeft() > 0; ++click) {
            view.current = view.tiles[click % 6][click / 6] > 0 ? view.tiles[click % 6][click / 6] : tilecode::multi;
            const auto cell = player.choose(view, random);
            if (!cell)
                break;
            clicks.push_back(*cell);
            view.click(cell->first, cell->second);
            clicks.emplace_back(player.thinkMs(random), 0);
        }
        return clicks;
    };
    QCOMPARE(play(7), play(7));
    QVERIFY(play(7) != play(8));
}

void tst_computerplayer::thinkTimeSlowsWithWeakerStrengths()
{
    Random random(3);
    double mean[3] = {};
    int lowest[3] = {1 << 30, 1 << 30, 1 << 30};
    for (const Strength s : {Strength::Easy, Strength::Medium, Strength::Hard}) {
        const ComputerPlayer player(s);
        for (int i = 0; i < 200; ++i) {
            const int ms = player.thinkMs(random);
            mean[int(s)] += ms / 200.0;
            lowest[int(s)] = std::min(lowest[int(s)], ms);
        }
    }
    QVERIFY(mean[int(Strength::Easy)] > mean[int(Strength::Medium)]);
    QVERIFY(mean[int(Strength::Medium)] > mean[int(Strength::Hard)]);
    // Even Hard leaves a quick person the faster hand.
    QVERIFY(lowest[int(Strength::Hard)] >= 700);
}

void tst_computerplayer::strengthNamesReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("strength"); // -1: not a strength
    QTest::newRow("easy") << "easy" << int(Strength::Easy);
    QTest::newRow("medium") << "medium" << int(Strength::Medium);
    QTest::newRow("hard") << "hard" << int(Strength::Hard);
    QTest::newRow("capitals") << "Hard" << int(Strength::Hard);
    QTest::newRow("unknown") << "expert" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_computerplayer::strengthNamesReadBack()
{
    QFETCH(QString, name);
    QFETCH(int, strength);
    const auto parsed = ComputerPlayer::fromName(name.toStdString());
    QCOMPARE(parsed.has_value() ? int(*parsed) : -1, strength);
    if (parsed)
        QCOMPARE(ComputerPlayer::fromName(ComputerPlayer::nameOf(*parsed)), parsed);
}

QTEST_APPLESS_MAIN(tst_computerplayer)
#include "tst_computerplayer.moc"
