/*
 * Drives a MatchFixture through clicks on one player's board and checks how each click is resolved
 * in variant 1 (normal) and variant 2 (classic). It checks the removetile fields, the tplayer
 * counters, bombed messages, the move list and the order of the messages sent to seat 1. Boards
 * and bonus squares are given as six strings of six characters. position sets up the player and
 * returns a reference that later clicks update in place, so checks read the counters straight from
 * it. Data-driven rows hold the expected numbers, and the two helpers turn recorded output and
 * click lists into comparable strings and points.
 */
#include "matchfixture.h"

// Resolving clicks: which tiles may be taken, how a trail goes on or breaks,
// what markers, transports and bombs do, in both variants.
class tst_moves : public QObject {
    Q_OBJECT

private slots:
    void trailScoring_data();
    void trailScoring();
    void tileMustMatchCurrent_data();
    void tileMustMatchCurrent();
    void bombs_data();
    void bombs();
    void normalBombCellCarriesTrailOnce();
    void classicArmedBombWaitsForItsPerimeterAcrossRounds();
    void moveListRecordsClicksAndBlasts();
    void emptyingTheBoardEndsTheTurn_data();
    void emptyingTheBoardEndsTheTurn();
    void badMovesChangeNothing_data();
    void badMovesChangeNothing();
    void movesOutsideARoundAreIgnored();
};

namespace {

// "link trailscore tilescore" of every "CMD_removetile" sent to seat 1.
QStringList removals(const RecordingOutput &out)
{
    QStringList got;
    // Only seat 1's removetile messages are read, in the order they were sent, so the list lines
    // up one to one with the clicks made.
    for (const QString &m : out.to(1, cmd::removetile)) {
        const QList<int> f = fieldsof(m);
        got << QStringLiteral("%1 %2 %3").arg(f[3]).arg(f[4]).arg(f[5]);
    }
    return got;
}

// Parses a list of points, e.g. "0,0 1,1" gives (0,0) and (1,1). Repeated spaces are skipped.
QList<QPoint> cells(const QString &text)
{
    QList<QPoint> list;
    for (const QString &pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        list << QPoint(xy[0].toInt(), xy[1].toInt());
    }
    return list;
}

} // namespace

void tst_moves::trailScoring_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("bonus");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QStringList>("removed"); // "link trailscore tilescore" per click
    QTest::addColumn<int>("roundscore");

    const QStringList twiceat2{"..2...", "......", "......", "......", "......", "......"};
    const QStringList thriceat2{"..3...", "......", "......", "......", "......", "......"};
    const QStringList transport{"......", "......", "......", "......", "....T.", "......"};

    for (int variant : {1, 2}) {
        const QByteArray v = variant == 1 ? "normal: " : "classic: ";
        // Adjacent clicks such as 0,0 1,1 2,1 report links 0, 2, 3 with tile scores 10, 20, 30,
        // and the trail is their running sum 10, 30, 60. A click not next to the last one reports
        // link 1, and the trail so far goes into roundscore, 30 in the far-click row.
        QTest::newRow(v + "first click scores 10, reports link 0")
            << variant << nobonus << "0,0" << QStringList{"0 10 10"} << 0;
        QTest::newRow(v + "diagonal neighbour continues")
            << variant << nobonus << "0,0 1,1 2,1" << QStringList{"0 10 10", "2 30 20", "3 60 30"} << 0;
        QTest::newRow(v + "far click banks the trail and starts anew")
            << variant << nobonus << "0,0 1,1 4,4" << QStringList{"0 10 10", "2 30 20", "1 10 10"} << 30;
        // The transport at 4,4 continues the trail from 0,0 though far from it. 1,5 then continues
        // from the transport to reach 60, and 5,0 breaks the trail, so 60 is banked.
        QTest::newRow(v + "transport reached from anywhere, used up by the next click")
            << variant << transport << "0,0 4,4 1,5 5,0"
            << QStringList{"0 10 10", "2 30 20", "3 60 30", "1 10 10"} << 60;
    }
    // In normal the multiplier applies to link and trail. At 2,0 the tile scores 60, and the trail
    // becomes (30 + 60) × 2 = 180. The next click reports link 7 and tile 70, making the trail
    // 250; with 3x the same steps give 360, then link 10 and 460.
    QTest::newRow("normal: 2x on the third tile doubles link and trail")
        << 1 << twiceat2 << "0,0 1,0 2,0 3,0" << QStringList{"0 10 10", "2 30 20", "3 180 60", "7 250 70"} << 0;
    QTest::newRow("normal: 3x on the third tile triples link and trail")
        << 1 << thriceat2 << "0,0 1,0 2,0 3,0" << QStringList{"0 10 10", "2 30 20", "3 360 90", "10 460 100"} << 0;
    // In classic only the tile is multiplied: 60 is added to the trail of 30 for 90, and the next
    // click still reports link 7, adding 70 for 160.
    QTest::newRow("classic: 2x on the third tile doubles that tile only")
        << 2 << twiceat2 << "0,0 1,0 2,0 3,0" << QStringList{"0 10 10", "2 30 20", "3 90 60", "7 160 70"} << 0;
    QTest::newRow("classic: 3x on the third tile triples that tile only")
        << 2 << thriceat2 << "0,0 1,0 2,0 3,0" << QStringList{"0 10 10", "2 30 20", "3 120 90", "10 220 100"} << 0;
    // On the very first click the 2x square gives a tile score of 20 and a trail of 40.
    QTest::newRow("normal: 2x on the first click")
        << 1 << twiceat2 << "2,0 3,0" << QStringList{"0 40 20", "3 70 30"} << 0;
}

void tst_moves::trailScoring()
{
    QFETCH(int, variant);
    QFETCH(QStringList, bonus);
    QFETCH(QString, clicks);
    QFETCH(QStringList, removed);
    QFETCH(int, roundscore);

    MatchFixture f;
    const tplayer &p = f.position(variant, bonus);
    for (const QPoint &c : cells(clicks))
        f.click(c.x(), c.y());
    QCOMPARE(removals(f.out), removed);
    QCOMPARE(p.roundscore, roundscore);
    QVERIFY(!f.out.to(1).join(' ').contains("CMD_error"));
    // A 2x or 3x square that was clicked is used up and must read none afterwards; other bonus
    // kinds are not checked here.
    for (const QPoint &c : cells(clicks)) {
        const int b = bonusrows(bonus)[c.x()][c.y()];
        if (b == bonuscode::twice || b == bonuscode::thrice)
            QCOMPARE(p.bonus[c.x()][c.y()], bonuscode::none);
    }
}

void tst_moves::tileMustMatchCurrent_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("tile");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("normal: same colour") << 1 << 3 << 3 << true;
    QTest::newRow("normal: other colour") << 1 << 3 << 4 << false;
    // Per the row names, 6 is the multi-image value. In normal it works as the Current, in classic
    // as the clicked tile. 0 is an empty cell, which is refused in both variants.
    QTest::newRow("normal: multi-image Current takes any colour") << 1 << 6 << 4 << true;
    QTest::newRow("normal: empty cell") << 1 << 6 << 0 << false;
    QTest::newRow("classic: same colour") << 2 << 3 << 3 << true;
    QTest::newRow("classic: other colour") << 2 << 3 << 4 << false;
    QTest::newRow("classic: multi-image tile whatever the Current") << 2 << 3 << 6 << true;
    QTest::newRow("classic: empty cell") << 2 << 3 << 0 << false;
}

void tst_moves::tileMustMatchCurrent()
{
    QFETCH(int, variant);
    QFETCH(int, current);
    QFETCH(int, tile);
    QFETCH(bool, allowed);

    MatchFixture f;
    tplayer &p = f.position(variant, nobonus);
    p.tiles[2][3] = tile;
    p.current = current;
    // The tile and Current are set directly so that only the colour rule decides the outcome. The
    // copy lets a refused click be compared with the whole player as it was.
    const tplayer before = p;
    f.click(2, 3);
    if (allowed) {
        QCOMPARE(f.out.names(1).first(), QString("removetile"));
        QCOMPARE(p.tiles[2][3], 0);
    } else {
        // A refused click sends seat 1 only this one error and leaves every field of the player
        // unchanged.
        QCOMPARE(f.out.to(1), QStringList{"CMD_error+3"});
        QVERIFY(p == before);
    }
}

void tst_moves::bombs_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<QStringList>("bonus");
    QTest::addColumn<QString>("clicks"); // the last one is the bomb
    QTest::addColumn<QString>("removed"); // "link trailscore tilescore" of the bomb click
    QTest::addColumn<QString>("bombed");  // the "CMD_bombed" fields after the slot, "" when none is sent
    QTest::addColumn<QString>("after");   // "link trailscore tilescore" after the blast
    QTest::addColumn<int>("movecount");

    // Around the bomb at (2,2): five tiles left once (0,0) and (1,1) are taken, one under a 2x.
    const QStringList fivearound{"111111", "111011", "111111", "110111", "111111", "111111"};
    const QStringList fouraround{"111111", "111011", "111111", "110011", "111111", "111111"};
    const QStringList bombwith2x{"......", "......", "..B...", "...2..", "......", "......"};
    const QStringList bombat22{"......", "......", "..B...", "......", "......", "......"};
    const QStringList bombincorner{"B.....", "......", "......", "......", "......", "......"};
    const QStringList emptysquare{"111111", "1...11", "1.1.11", "1...11", "111111", "111111"};
    const QStringList twobombs{"......", ".B....", "..B...", "......", "......", "......"};

    // movecount counts each click and each blasted tile. That gives 3 clicks + 5 blasted = 8 here,
    // 3 + 4 = 7 in classic, 1 + 3 = 4 for a corner bomb, and 1 over an empty square.
    QTest::newRow("normal: worked example, a 2x in the square")
        << 1 << fivearound << bombwith2x << "0,0 1,1 2,2" << "3 60 30"
        << "16+1080+80+0+1+2+1+3+2+1+3+2+3+3" << "16 1080 80" << 8;
    QTest::newRow("classic: worked example, four tiles")
        << 2 << fouraround << bombat22 << "0,0 1,1 2,2" << "3 30 20"
        << "3+130+100+0+1+2+1+3+2+1+3+2" << "3 130 100" << 7;
    QTest::newRow("normal: bomb in a corner blasts three")
        << 1 << fullboard << bombincorner << "0,0" << "0 10 10"
        << "4+170+40+0+0+1+1+0+1+1" << "4 170 40" << 4;
    // The classic bomb click scores 0 0 0 by itself, while the normal one scores like a plain
    // tile. The blast then adds to link, trail and tile score.
    QTest::newRow("classic: bomb in a corner blasts three")
        << 2 << fullboard << bombincorner << "0,0" << "0 0 0"
        << "1+40+40+0+0+1+1+0+1+1" << "1 40 40" << 4;
    // With no tiles around it no bombed message goes out, yet the after column still shows link
    // and trail raised: 10 to 20 in normal, 0 to 10 in classic.
    QTest::newRow("normal: bomb over an empty square still scores")
        << 1 << emptysquare << bombat22 << "2,2" << "0 10 10" << "" << "1 20 10" << 1;
    QTest::newRow("classic: bomb over an empty square still scores")
        << 2 << emptysquare << bombat22 << "2,2" << "0 0 0" << "" << "1 10 10" << 1;
    // The second bomb at 1,1 lies in the blast of 2,2 and is removed as one of the eight
    // neighbours. That makes movecount 1 + 8 = 9, with no second blast.
    QTest::newRow("normal: a second bomb in the square never explodes")
        << 1 << fullboard << twobombs << "2,2" << "0 10 10"
        << "9+820+90+0+1+1+1+2+1+3+2+1+2+3+3+1+3+2+3+3" << "9 820 90" << 9;
}

void tst_moves::bombs()
{
    QFETCH(int, variant);
    QFETCH(QStringList, tiles);
    QFETCH(QStringList, bonus);
    QFETCH(QString, clicks);
    QFETCH(QString, removed);
    QFETCH(QString, bombed);
    QFETCH(QString, after);
    QFETCH(int, movecount);

    MatchFixture f;
    const tplayer &p = f.position(variant, bonus, tiles);
    const QList<QPoint> list = cells(clicks);
    for (const QPoint &c : list)
        f.click(c.x(), c.y());
    // Only the last removetile belongs to the bomb click; the earlier clicks are just there to
    // build the trail.
    QCOMPARE(removals(f.out).last(), removed);
    const QStringList sent = f.out.to(1, cmd::bombed);
    if (bombed.isEmpty())
        QVERIFY(sent.isEmpty());
    else
        QCOMPARE(sent, QStringList{"CMD_bombed+1+" + bombed});
    QCOMPARE(QStringLiteral("%1 %2 %3").arg(p.link).arg(p.trailscore).arg(p.tilescore), after);
    QCOMPARE(p.movecount, movecount);
    // Order of one move: removal, blast, then the next Current.
    const QStringList names = f.out.names(1);
    // Everything from the bomb click's removal onward must match this exact sequence, so no extra
    // message may follow it.
    const int removal = names.lastIndexOf("removetile");
    const QStringList order = bombed.isEmpty() ? QStringList{"removetile", "setnexttile", "setnntile"}
                                               : QStringList{"removetile", "bombed", "setnexttile", "setnntile"};
    QCOMPARE(names.mid(removal), order);
    const QPoint bomb = list.last();
    // Classic leaves the bomb armed at the clicked cell. Normal resets bombx and bomby to nobomb
    // once its blast is done.
    if (variant == 2)
        QCOMPARE(QPoint(p.bombx, p.bomby), bomb);
    else
        QCOMPARE(QPoint(p.bombx, p.bomby), QPoint(nobomb, nobomb));
}

// In normal the bomb cell turns into a transport after its blast. The next click anywhere
// continues the trail from it and resets the cell to none, and the click after that breaks as
// usual.
void tst_moves::normalBombCellCarriesTrailOnce()
{
    MatchFixture f;
    const tplayer &p = f.position(1, {"......", "......", "......", "......", "....B.", "......"});
    f.click(0, 0);
    f.click(4, 4); // far away: the bomb cell itself continues the trail
    // The link after the blast is kept so the far click at 0,5 can be checked to add exactly one
    // to it.
    const int linkafterblast = p.link;
    QCOMPARE(removals(f.out).last(), QString("2 30 20"));
    QCOMPARE(p.bonus[4][4], bonuscode::transport);
    f.click(0, 5); // far from the bomb cell: carried on by it
    QCOMPARE(fieldsof(f.out.to(1, cmd::removetile).last())[3], linkafterblast + 1);
    QCOMPARE(p.bonus[4][4], bonuscode::none);
    f.click(5, 0); // the carry is used up
    QCOMPARE(fieldsof(f.out.to(1, cmd::removetile).last())[3], 1);
}

void tst_moves::classicArmedBombWaitsForItsPerimeterAcrossRounds()
{
    MatchFixture f;
    tplayer &p = f.position(2, {"......", "......", "..B...", "......", "......", "......"});
    // A classic bomb click arms the bomb at its own cell.
    f.click(2, 2);
    QCOMPARE(QPoint(p.bombx, p.bomby), QPoint(2, 2));
    f.click(3, 3); // next to the bomb cell: blasted, so not a move
    QCOMPARE(f.out.to(1).last(), QString("CMD_error+3"));

    // A new round keeps the bomb armed; a click far from it breaks the trail and leaves it armed.
    f.match.findplayer();
    QCOMPARE(QPoint(p.bombx, p.bomby), QPoint(2, 2));
    // position refills the board for the new round, while the reference p still shows the armed
    // bomb at 2,2.
    f.position(2, nobonus);
    f.click(0, 0);
    f.click(5, 5);
    QCOMPARE(removals(f.out), (QStringList{"0 10 10", "1 10 10"}));
    QCOMPARE(QPoint(p.bombx, p.bomby), QPoint(2, 2));
    f.click(0, 4); // on the perimeter, far from (5,5): continues and disarms
    QCOMPARE(removals(f.out).last(), QString("2 30 20"));
    QCOMPARE(QPoint(p.bombx, p.bomby), QPoint(nobomb, nobomb));
    f.click(4, 0); // on the old perimeter, but nothing is armed any more: breaks
    QCOMPARE(removals(f.out).last(), QString("1 10 10"));
}

void tst_moves::moveListRecordsClicksAndBlasts()
{
    MatchFixture f;
    tplayer &p = f.position(1, {"......", "......", "......", "......", "......", "....B."});
    // Setting the supply, Next and Current by hand fixes every value the first move entry must
    // hold.
    f.match.tilesupply[1] = 4; // what Next will bring after the first click
    p.next = 3;
    p.tiles[0][0] = 3;
    p.current = 3;
    f.click(0, 0);
    const tmove first = p.moves[0];
    QCOMPARE(first, (tmove{0, 0, 0, 10, 10, 3, 4, "f"}));
    // Whatever is served now, the bomb's blasts record Current and Next as they stood.
    p.current = 6;
    f.click(4, 5);
    const int current = 6;
    const int next = p.moves[1].current;
    QCOMPARE(p.moves[1].kind, std::string("f"));
    // Two clicks plus the five cells around 4,5 on the bottom edge: 3,4 4,4 5,4 3,5 and 5,5.
    QCOMPARE(p.movecount, 1 + 1 + 5);
    for (int k = 2; k < p.movecount; ++k) {
        QCOMPARE(p.moves[k].kind, std::string("t"));
        QCOMPARE(p.moves[k].link, 0);
        QCOMPARE(p.moves[k].tilescore, 0);
        QCOMPARE(p.moves[k].score, 10 + 20); // the sum before the bomb's points
        QCOMPARE(p.moves[k].current, current);
        QCOMPARE(p.moves[k].next, next);
    }
    QCOMPARE(p.moves[7], tmove{}); // entries beyond the moves made stay reset
}

void tst_moves::emptyingTheBoardEndsTheTurn_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("bonus");
    QTest::addColumn<QString>("last"); // the click that empties the board
    QTest::newRow("normal, a plain tile") << 1 << nobonus << "5,5";
    QTest::newRow("normal, a bomb") << 1 << QStringList{"......", "......", "......", "......", "....B.", "......"} << "4,4";
    QTest::newRow("classic, a bomb") << 2 << QStringList{"......", "......", "......", "......", "....B.", "......"} << "4,4";
}

void tst_moves::emptyingTheBoardEndsTheTurn()
{
    QFETCH(int, variant);
    QFETCH(QStringList, bonus);
    QFETCH(QString, last);

    MatchFixture f;
    const tplayer &p = f.position(variant, bonus);
    const QPoint finish = cells(last).first();
    // Take every tile the last click will not reach, then the last one.
    for (int x = 0; x < boardsize; ++x)
        for (int y = 0; y < boardsize; ++y) {
            // With a bomb, the 3×3 square around the finish is left for the blast, so the last
            // click takes every remaining tile. Without a bomb only the finish cell is left.
            const bool inblast = bonus != nobonus && std::abs(x - finish.x()) <= 1 && std::abs(y - finish.y()) <= 1;
            if (!inblast && QPoint(x, y) != finish)
                f.click(x, y);
        }
    const int bankedbefore = p.roundscore;
    const int trailbefore = p.trailscore;
    // Output is cleared so that the names below start with the last click's own messages.
    f.out.clear();
    f.click(finish.x(), finish.y());

    // 36 is every cell of the board, counting clicks and blasted tiles together.
    QCOMPARE(p.movecount, 36);
    QCOMPARE(p.tiles, Board{});
    QCOMPARE(p.finished, std::uint8_t(1));
    const bool bomb = bonus != nobonus;
    const QStringList names = f.out.names(1);
    QCOMPARE(names.mid(0, bomb ? 3 : 2),
             bomb ? (QStringList{"removetile", "bombed", "turnover"}) : (QStringList{"removetile", "turnover"}));
    QVERIFY(!names.contains("setnexttile"));
    const QStringList turnover = f.out.to(1, cmd::turnover);
    QCOMPARE(turnover.size(), 1);
    QCOMPARE(fieldsof(turnover.first()).last(), 2);
    // Alone at the table, the round ends at once: the trail and the clear-board bonus are banked.
    const int trail = fieldsof((bomb ? f.out.to(1, cmd::bombed) : f.out.to(1, cmd::removetile)).first())[bomb ? 2 : 4];
    // A last removal that reports link 1 broke the trail, so the trail from before it was banked
    // at that click and is added on top.
    const bool broke = fieldsof(f.out.to(1, cmd::removetile).first())[3] == 1; // the Classic bomb is not adjacent here
    QCOMPARE(p.totalscore, bankedbefore + (broke ? trailbefore : 0) + trail + 200);
}

void tst_moves::badMovesChangeNothing_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("message");
    // Each row is malformed, out of range, or names a slot other than the sending seat; for
    // example 99999999999 does not fit in an int.
    QTest::newRow("column beyond the board") << 1 << "CMD_selecttile+1+6+0";
    QTest::newRow("row beyond the board") << 1 << "CMD_selecttile+1+0+6";
    QTest::newRow("negative column") << 1 << "CMD_selecttile+1+-1+0";
    QTest::newRow("column not a number") << 1 << "CMD_selecttile+1+x+0";
    QTest::newRow("row missing") << 1 << "CMD_selecttile+1+2";
    QTest::newRow("row with trailing letters") << 1 << "CMD_selecttile+1+2+3z";
    QTest::newRow("slot not a number") << 1 << "CMD_selecttile+one+2+3";
    QTest::newRow("huge number") << 1 << "CMD_selecttile+1+99999999999+0";
    QTest::newRow("another seat's move") << 2 << "CMD_selecttile+1+2+3";
    QTest::newRow("move in another seat's name") << 1 << "CMD_selecttile+2+2+3";
    QTest::newRow("a spy slot has no board") << 7 << "CMD_selecttile+7+2+3";
    QTest::newRow("slot 0") << 1 << "CMD_selecttile+0+2+3";
}

void tst_moves::badMovesChangeNothing()
{
    QFETCH(int, from);
    QFETCH(QString, message);

    MatchFixture f;
    // Seat 7 is created so the spy row comes from a real seat that has no board.
    f.seat(7);
    f.position(1, {"T.....", "......", "..B...", "......", "......", ".....2"});
    // One legal click first gives a started trail whose state a bad move must not touch.
    f.click(0, 0);
    f.out.clear();
    const auto players = f.match.players;
    const auto supply = f.match.tilesupply;
    // The raw text goes in as it would arrive from the seat. A rejected move must send nothing and
    // log exactly one line.
    f.match.dispatch(from, message.toStdString());
    QVERIFY(players == f.match.players);
    QVERIFY(supply == f.match.tilesupply);
    QVERIFY(f.out.sent.empty());
    QCOMPARE(f.out.logs.size(), std::size_t(1));
}

void tst_moves::movesOutsideARoundAreIgnored()
{
    MatchFixture f;
    f.position(1, nobonus);
    // Phases 0 and 2 lie outside a round, and a click in either must change no player and send
    // nothing.
    for (int phase : {0, 2}) {
        f.match.roundphase = phase;
        const auto players = f.match.players;
        f.click(1, 1);
        QVERIFY(players == f.match.players);
        QVERIFY(f.out.sent.empty());
    }
    f.match.roundphase = 1;
    f.match.variant = 0; // no game yet
    f.click(1, 1);
    QVERIFY(f.out.sent.empty());
}

QTEST_APPLESS_MAIN(tst_moves)
#include "tst_moves.moc"
