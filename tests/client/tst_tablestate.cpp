/*
 * Drives TableState directly, with no window: each slot builds a fresh table, sets its public
 * fields, calls its roster, score, click, blast, bomb, game-start and tick methods, and compares
 * the fields afterwards. Each data-driven slot is paired with a _data slot that fills named
 * columns row by row. QTest runs the test once per row, and QFETCH reads the row's values in
 * column order. Two local helpers turn a comma-separated event string into arrive and leave calls
 * and join seats 1 to 6 into one comparable string. Boards come from boardOf with one string per
 * row, so a string's index is y and a character's index is x.
 */
#include "tablestate.h"

#include "boards.h"

#include <QTest>

// The table as the player's window knows it, without a window: who sits
// where, who spies, how the score rows sort, which clicks go to the host,
// what a blast changes and how the clock runs down.
class tst_tablestate : public QObject {
    Q_OBJECT

private slots:
    void rosterFollowsArrivalsAndDepartures_data();
    void rosterFollowsArrivalsAndDepartures();
    void spiesLeaveOnlyWhenNumberAndNameMatch();
    void watchingIsKeptPerSeatAndClearedByANewGame();
    void scoreRowsSortByTotal_data();
    void scoreRowsSortByTotal();
    void clickPlausibility_data();
    void clickPlausibility();
    void blastStartingANewTrailReportsTheFinishedOne();
    void badBlastChangesNothing_data();
    void badBlastChangesNothing();
    void bombSkipsCellsOffTheBoard();
    void gameStartIsLatchedUntilTheFirstMission();
    void clockBarRunsDownToTheSecondsLeft();
};

namespace {

// One roster event: "+N name" arrives, "-N name" leaves.
void applyRoster(TableState &table, const QString &events)
{
    // SkipEmptyParts makes an empty events string produce no calls at all, which is what the
    // "nobody" row relies on.
    for (const QString &event : events.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString number = event.section(QLatin1Char(' '), 0, 0);
        // Section 1 with no end takes everything after the first space, spaces included, so "+2
        // a+b: c" gives number "+2" and name "a+b: c".
        const QString name = event.section(QLatin1Char(' '), 1);
        // Only the first character picks arrive or leave; mid(1).toInt() reads the rest, so "+-1"
        // arrives as number -1.
        if (number.startsWith(QLatin1Char('+')))
            table.arrive(number.mid(1).toInt(), name);
        else
            table.leave(number.mid(1).toInt(), name);
    }
}

// Only indices 1 to 6 are read, so numbers 0 and those above 6 never show up in the joined string.
QString seatNames(const TableState &table)
{
    QStringList names;
    for (int seat = 1; seat <= 6; ++seat)
        names << table.seats[seat].name;
    return names.join(QLatin1Char(','));
}

} // namespace

void tst_tablestate::rosterFollowsArrivalsAndDepartures_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("seats");
    QTest::addColumn<int>("taken");
    QTest::addColumn<QStringList>("spies");

    // The text an empty seat shows; rows build their expected seat strings from it rather than
    // from fixed text.
    const QString free = TableState::Waiting;
    QTest::newRow("nobody") << "" << QStringList(6, free).join(',') << 0 << QStringList{};
    QTest::newRow("two seated")
        << "+1 Ann,+3 Cy" << QStringList{"Ann", free, "Cy", free, free, free}.join(',') << 2 << QStringList{};
    QTest::newRow("a seat freed") << "+1 Ann,+3 Cy,-1 Ann"
                                  << QStringList{free, free, "Cy", free, free, free}.join(',') << 1 << QStringList{};
    // Numbers 7 and 8 go to the spies list in arrival order and leave all six seats but the first
    // free.
    QTest::newRow("spies are listed, not seated")
        << "+1 Ann,+7 Eve,+8 Flo" << QStringList{"Ann", free, free, free, free, free}.join(',') << 1
        << QStringList{"7: Eve", "8: Flo"};
    QTest::newRow("a name with plus and colon") << "+2 a+b: c" << QStringList{free, "a+b: c", free, free, free, free}.join(',')
                                                << 1 << QStringList{};
    // The seat string looks untouched, yet the count is 1, so seatsTaken does not go by the name
    // shown.
    QTest::newRow("a player named like a free seat still takes it")
        << "+4 " + free << QStringList(6, free).join(',') << 1 << QStringList{};
    QTest::newRow("number 0 and below take nothing") << "+0 Zed,+-1 Neg" << QStringList(6, free).join(',') << 0
                                                      << QStringList{};
}

void tst_tablestate::rosterFollowsArrivalsAndDepartures()
{
    QFETCH(QString, events);
    QFETCH(QString, seats);
    QFETCH(int, taken);
    QFETCH(QStringList, spies);
    TableState table;
    table.playernumber = 9; // nobody's own arrival
    applyRoster(table, events);
    QCOMPARE(seatNames(table), seats);
    QCOMPARE(table.seatsTaken(), taken);
    QStringList listed;
    // Each spy is formatted as "number: name" so the whole list compares as strings.
    for (const TableState::Spy &spy : table.spies)
        listed << QStringLiteral("%1: %2").arg(spy.number).arg(spy.name);
    QCOMPARE(listed, spies);
}

void tst_tablestate::spiesLeaveOnlyWhenNumberAndNameMatch()
{
    TableState table;
    // Two spies share the name Eve, so a leave that matched by name alone would drop the wrong
    // one.
    applyRoster(table, "+7 Eve,+8 Flo,+9 Eve");
    QVERIFY(!table.leave(7, "Flo").spyLeft);
    QVERIFY(!table.leave(8, "Eve").spyLeft);
    // Only number 9 goes: Flo and the Eve with number 7 remain, and 7 stays first.
    QCOMPARE(table.leave(9, "Eve").spyLeft, std::optional<QString>("Eve"));
    QCOMPARE(table.spies.size(), std::size_t(2));
    QCOMPARE(table.spies.front(), (TableState::Spy{7, "Eve"}));

    // Only a seat that was taken reports whose it was.
    const TableState::Departure empty = table.leave(2, "Bo");
    // Leaving a seat nobody held still reports it freed, but with no name attached.
    QVERIFY(empty.seatFreed);
    QVERIFY(!empty.seatLeft);
    table.arrive(2, "Bo");
    QCOMPARE(table.leave(2, "Bo").seatLeft, std::optional<QString>("Bo"));
}

void tst_tablestate::watchingIsKeptPerSeatAndClearedByANewGame()
{
    TableState table;
    // Only seats 1 to 6 can be watched; spy number 7 and number 0 are refused with false.
    QVERIFY(table.setWatching(3, true));
    QVERIFY(!table.setWatching(7, true));
    QVERIFY(!table.setWatching(0, true));
    QVERIFY(table.seats[3].watching);
    QVERIFY(table.startgame(1));
    QVERIFY(!table.seats[3].watching);
}

void tst_tablestate::scoreRowsSortByTotal_data()
{
    QTest::addColumn<QStringList>("totals"); // seats 1..6
    QTest::addColumn<QList<int>>("order");
    // Seats 2 and 3 tie at 300 and keep 2 before 3; seats 4 and 6 tie at 0 and keep 4 before 6, so
    // equal totals are never swapped.
    QTest::newRow("ties keep their order") << QStringList{"100", "300", "300", "0", "50", "0"}
                                           << QList<int>{2, 3, 1, 5, 4, 6};
    QTest::newRow("all equal") << QStringList(6, "0") << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("reversed") << QStringList{"1", "2", "3", "4", "5", "6"} << QList<int>{6, 5, 4, 3, 2, 1};
    // Seat 3's 30 is expected to stay behind seat 1's 10, so a total that is not a number stops
    // higher totals from moving past it.
    QTest::newRow("a total that is no number stays and blocks passing")
        << QStringList{"10", "x", "30", "0", "0", "0"} << QList<int>{1, 2, 3, 4, 5, 6};
    // -5 sorts below the zeros, 2 rises to the top, and the four zeros keep seats 2 to 5 in order.
    QTest::newRow("negative totals sink") << QStringList{"-5", "0", "0", "0", "0", "2"}
                                          << QList<int>{6, 2, 3, 4, 5, 1};
}

void tst_tablestate::scoreRowsSortByTotal()
{
    QFETCH(QStringList, totals);
    QFETCH(QList<int>, order);
    TableState table;
    // The third argument is 0 for every seat here, so only the text totals can account for the
    // different expected orders.
    for (int seat = 1; seat <= 6; ++seat)
        table.postscore(seat, totals[seat - 1], 0);
    table.postscore(7, "900", 900); // a spy has no row
    table.sortscores();
    QCOMPARE(QList<int>(table.scoreorder.begin(), table.scoreorder.end()), order);
}

void tst_tablestate::clickPlausibility_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("turn");
    QTest::addColumn<bool>("canclick");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("cell");

    // Click kinds are held as ints because the columns are int.
    const int send = TableState::Click::Send, invalid = TableState::Click::Invalid,
              ignored = TableState::Click::Ignored;
    // Cells are 52 pixels wide, so (10, 10) falls in cell (0, 0), which holds tile 1 and matches
    // current 1.
    QTest::newRow("matching colour") << 1 << 1 << true << QPoint(10, 10) << send << QPoint(0, 0);
    // 311 is 6 * 52 - 1, the last pixel of cell (5, 5); the last character of the last row is 2,
    // which matches current 2.
    QTest::newRow("last pixel of the last cell") << 2 << 1 << true << QPoint(311, 311) << send << QPoint(5, 5);
    QTest::newRow("other colour") << 1 << 1 << true << QPoint(60, 10) << invalid << QPoint();
    // x 110 is cell 2, and the first row has 6 there; the row name calls that tile multi, so
    // current 3 is sent.
    QTest::newRow("multi on the board matches any") << 3 << 1 << true << QPoint(110, 10) << send << QPoint(2, 0);
    QTest::newRow("multi as Current matches any") << 6 << 1 << true << QPoint(60, 10) << send << QPoint(1, 0);
    // y 60 is row 1, which starts with '.', so the click is Invalid rather than Ignored even with
    // current 1.
    QTest::newRow("an empty cell never matches") << 1 << 1 << true << QPoint(10, 60) << invalid << QPoint();
    // 312 / 52 is 6, one past the last column: outside the board a click is Ignored, not Invalid.
    QTest::newRow("beyond the board") << 2 << 1 << true << QPoint(312, 10) << ignored << QPoint();
    QTest::newRow("left of the board") << 1 << 1 << true << QPoint(-1, 10) << ignored << QPoint();
    // currentplayer 2 is not playernumber 1, so a click that would otherwise match is dropped.
    QTest::newRow("another player's turn") << 1 << 2 << true << QPoint(10, 10) << ignored << QPoint();
    QTest::newRow("waiting for the host") << 1 << 1 << false << QPoint(10, 10) << ignored << QPoint();
}

void tst_tablestate::clickPlausibility()
{
    QFETCH(int, current);
    QFETCH(int, turn);
    QFETCH(bool, canclick);
    QFETCH(QPoint, pixel);
    QFETCH(int, kind);
    QFETCH(QPoint, cell);
    TableState table;
    table.boardtiles = boardOf({"126345", ".12345", "123452", "234512", "345123", "451232"});
    table.playernumber = 1;
    table.currentplayer = turn;
    table.current = current;
    table.canclick = canclick;
    const TableState::Click click = table.click(pixel.x(), pixel.y());
    QCOMPARE(int(click.kind), kind);
    // Only Send rows carry a cell; the others hold a null QPoint that is never compared.
    if (kind == TableState::Click::Send)
        QCOMPARE(QPoint(click.x, click.y), cell);
    // A click sent waits for the host's answer; a refused one may be tried again.
    QCOMPARE(table.canclick, canclick && kind != TableState::Click::Send);
}

void tst_tablestate::blastStartingANewTrailReportsTheFinishedOne()
{
    TableState table;
    table.boardtiles = boardOf({"111111", "111111", "111111", "111111", "111111", "111111"});
    // A transport bonus sits under the cell the third blast hits.
    table.boardbonus[4][4] = bonuscode::transport;
    TableState::Blast first = table.removetile(2, 0, 0, 0, 10, "0");
    QVERIFY(first.valid);
    QCOMPARE(first.popup, 0);
    // The result of this second blast in the same trail is dropped; what matters is that (0, 0)
    // stays blasted after it.
    table.removetile(2, 1, 1, 2, 30, "0");
    QCOMPARE(table.boardtiles[0][0], tilecode::blasted);

    // The fourth argument goes 0, 2, 1 over the three calls, and only this call turns earlier
    // cells cleared. "30" becomes both the pop-up and seat 2's total, and the 10 becomes the
    // running trail.
    const TableState::Blast second = table.removetile(2, 4, 4, 1, 10, "30");
    QCOMPARE(second.popup, 30);
    QVERIFY(table.popupShown());
    QVERIFY(second.transport);
    // The cells blasted by the earlier calls come back in the order they were hit.
    QCOMPARE(second.cleared, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}}));
    QCOMPARE(table.boardtiles[0][0], tilecode::cleared);
    QCOMPARE(table.boardtiles[4][4], tilecode::blasted);
    QCOMPARE(table.boardbonus[4][4], bonuscode::none);
    QCOMPARE(table.seats[2].total, QString("30"));
    QCOMPARE(table.seats[2].trail, 10);

    // The pop-up stays two ticks.
    table.tick();
    table.tick();
    QVERIFY(table.popupShown());
    table.tick();
    QVERIFY(!table.popupShown());
}

void tst_tablestate::badBlastChangesNothing_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("seat 0") << 0 << 1 << 1;
    QTest::newRow("a spy") << 7 << 1 << 1;
    QTest::newRow("off the board") << 1 << 6 << 1;
    QTest::newRow("negative cell") << 1 << 1 << -1;
}

void tst_tablestate::badBlastChangesNothing()
{
    QFETCH(int, seat);
    QFETCH(int, x);
    QFETCH(int, y);
    TableState table;
    table.boardtiles = boardOf({"111111", "111111", "111111", "111111", "111111", "111111"});
    // A blasted cell is planted so a refused call that cleared trails would still change the board
    // and fail the comparison.
    table.boardtiles[0][0] = tilecode::blasted;
    const Board before = table.boardtiles;
    QVERIFY(!table.removetile(seat, x, y, 1, 50, "99").valid);
    QCOMPARE(table.boardtiles, before);
    // Every seat starts at "0", so the "99" a refused blast carries must reach no seat.
    for (int k = 1; k <= 6; ++k)
        QCOMPARE(table.seats[k].total, QString("0"));
}

void tst_tablestate::bombSkipsCellsOffTheBoard()
{
    TableState table;
    table.boardtiles = boardOf({"111111", "111111", "111111", "111111", "111111", "111111"});
    table.boardbonus[1][1] = bonuscode::bomb;
    // Cells (6, 0) and (0, -1) lie off the 6 x 6 board and are skipped; (1, 1) and (2, 1) are
    // blasted, and the bomb under (1, 1) is used up.
    QVERIFY(table.bombed(3, 0, 150, {{1, 1}, {6, 0}, {0, -1}, {2, 1}}));
    QCOMPARE(table.boardtiles[1][1], tilecode::blasted);
    QCOMPARE(table.boardtiles[2][1], tilecode::blasted);
    QCOMPARE(table.boardbonus[1][1], bonuscode::none);
    // Only listed cells change; (0, 0) keeps tile 1.
    QCOMPARE(table.boardtiles[0][0], 1);
    QCOMPARE(table.seats[3].bombTotal, std::optional<int>(150));
    // A bomb report without a trail keeps the trail that runs.
    table.seats[3].trail = 40;
    table.bombed(3, 0, std::nullopt, {});
    QCOMPARE(table.seats[3].trail, 40);
    // Spy number 7 cannot bomb, and the cell it names keeps its tile.
    QVERIFY(!table.bombed(7, 10, 10, {{0, 0}}));
    QCOMPARE(table.boardtiles[0][0], 1);
}

void tst_tablestate::gameStartIsLatchedUntilTheFirstMission()
{
    TableState table;
    table.seats[1].total = "500";
    // The first start returns true and resets totals to "0".
    QVERIFY(table.startgame(2));
    QCOMPARE(table.seats[1].total, QString("0"));
    table.seats[1].total = "20";
    // A repeated start is refused and keeps totals, yet still records the new variant.
    QVERIFY(!table.startgame(1));
    QCOMPARE(table.gamevariant, 1);
    QCOMPARE(table.seats[1].total, QString("20"));
    // The first nextplayer unlatches the start, so the next startgame succeeds again.
    QVERIFY(table.nextplayer(1));
    QVERIFY(table.startgame(1));
    // Number 7 is refused, yet currentplayer is set to it all the same.
    QVERIFY(!table.nextplayer(7));
    QCOMPARE(table.currentplayer, 7);
}

void tst_tablestate::clockBarRunsDownToTheSecondsLeft()
{
    TableState table;
    // An empty deal still restarts the clock: TurnSeconds is 90, since one tick leaves 89.
    table.deal({});
    QCOMPARE(table.clockseconds, TableState::TurnSeconds);
    QCOMPARE(table.clockbar, TableState::ClockBarFull);
    table.tick();
    QCOMPARE(table.clockseconds, 89);
    // The bar drops 3 per tick from 198: it meets the seconds when 198 - 3k = 90 - k, at k = 54
    // with both at 36. Seven one-pixel ticks then bring both to 29 at tick 61.
    QCOMPARE(table.clockbar, 195);
    for (int k = 0; k < 60; ++k)
        table.tick();
    // Three pixels a second until the bar meets the seconds, then one.
    QCOMPARE(table.clockseconds, 29);
    QCOMPARE(table.clockbar, 29);
    for (int k = 0; k < 40; ++k)
        table.tick();
    // Forty ticks outrun the 29 seconds left: the seconds stop at 0 and the bar at 1, and only
    // turnover empties it.
    QCOMPARE(table.clockseconds, 0);
    QCOMPARE(table.clockbar, 1);
    table.turnover(1, 10);
    QCOMPARE(table.clockbar, 0);
    QVERIFY(!table.canclick);
}

// The GUI-less main uses a core application, since TableState needs no widgets.
QTEST_GUILESS_MAIN(tst_tablestate)
#include "tst_tablestate.moc"
