/*
 * Tests how Match deals a round and serves each seat its Current, Next and the tile after Next.
 * Some tests fix every draw with ScriptedRandom and check both the values and the bounds asked
 * for, in order. Others deal from seeded generators and check rules that must hold whatever the
 * draws. The serving rows set up a board, a Next and a stretch of the supply, then compare the two
 * messages the seat receives and its updated fields. Deal messages are parsed back into (x, y,
 * code) groups so their cells can be checked against the layers.
 */
#include "matchfixture.h"

#include <algorithm>

// Dealing a round and serving Current and Next from the tile supply.
class tst_dealing : public QObject {
    Q_OBJECT

private slots:
    // Each _data slot supplies the rows that QFETCH reads in the slot of the same name.
    void dealFollowsTheDrawsInOrder_data();
    void dealFollowsTheDrawsInOrder();
    void normalDealInvariants_data();
    void normalDealInvariants();
    void classicDealInvariants_data();
    void classicDealInvariants();
    void sameSeedSameDeal();
    void dealReachesEveryConnectionAndEverySeat();
    void serving_data();
    void serving();
    void supplyIsNeverReadPastItsEnd_data();
    void supplyIsNeverReadPastItsEnd();
};

namespace {

// The lists run in parallel: codes[k] is the code sent for cells[k].
struct Groups {
    QList<int> codes;
    QList<QPoint> cells;
};

// The (x, y, code) groups of a deal message.
Groups groupsof(const QString &message)
{
    // The fields are taken in threes; the `i + 2 < f.size()` test drops an incomplete trailing
    // group, so seven fields give two groups.
    const QList<int> f = fieldsof(message);
    Groups g;
    for (int i = 0; i + 2 < f.size(); i += 3) {
        g.cells << QPoint(f[i], f[i + 1]);
        g.codes << f[i + 2];
    }
    return g;
}

// Counts the cells of a layer that hold `code`, over all columns; with 0 it counts empty cells,
// and with 6 it counts multi-images.
int countof(const Board &b, int code)
{
    int n = 0;
    for (const auto &column : b)
        n += int(std::count(column.begin(), column.end(), code));
    return n;
}

// Seats 1..6 share one deal.
void verifySeatsAlike(const Match &m)
{
    // Seat 1 is the reference. Every other seat must hold the same deal, stand at supply index 1,
    // and have the first supply entry as its Next.
    for (int s = 2; s <= seats; ++s) {
        QCOMPARE(m.players[s].tiles, m.players[1].tiles);
        QCOMPARE(m.players[s].bonus, m.players[1].bonus);
        QCOMPARE(m.players[s].supplyindex, 1);
        QCOMPARE(m.players[s].next, m.tilesupply[0]);
    }
}

// Builds the "+x+y+code" fields for every cell, x-major, as the settiles and resettiles messages
// carry them; a layer whose corner (0,0) holds 3 starts "+0+0+3".
QString layertext(const Board &b)
{
    QString text;
    for (int x = 0; x < boardsize; ++x)
        for (int y = 0; y < boardsize; ++y)
            text += QStringLiteral("+%1+%2+%3").arg(x).arg(y).arg(b[x][y]);
    return text;
}

} // namespace

void tst_dealing::dealFollowsTheDrawsInOrder_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QList<int>>("script");
    QTest::addColumn<QList<int>>("bounds");
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<QList<int>>("supply");
    QTest::addColumn<QString>("setbonus");

    // Normal: cell k (x-major) gets colour k % 5 + 1 and supply entry 35 - k; the second
    // cell first hits the taken entry 35 and draws again.
    {
        // For each cell, a colour is drawn under bound 5 (value k % 5 gives colour k % 5 + 1),
        // then a supply entry under bound 36. For k = 1, entry 35 is already taken by cell 0, so
        // 34 is drawn next and supply[34] becomes 2.
        QList<int> script, bounds, supply(supplysize, 0);
        for (int k = 0; k < 36; ++k) {
            script << k % 5;
            bounds << 5;
            if (k == 1) {
                script << 35;
                bounds << 36;
            }
            script << 35 - k;
            bounds << 36;
            supply[35 - k] = k % 5 + 1;
        }
        // Entries 0 and 10 are each drawn twice, so the six multi-image draws leave only four
        // supply entries at 6.
        for (int i : {0, 0, 5, 10, 10, 20}) { // six multi-images, two of them on the same entry
            script << i;
            bounds << 36;
            supply[i] = 6;
        }
        // The entries past the dealt 36 are drawn under bound 6, so they can be multi-images too;
        // entry 41 draws 5 and holds 6.
        for (int i = 36; i < supplysize; ++i) {
            script << i % 6;
            bounds << 6;
            supply[i] = i % 6 + 1;
        }
        // Five transports along row 0, a bomb that first lands on a transport, two 2x, one 3x.
        for (int v : {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 5, 5, 1, 1, 2, 2, 3, 3}) {
            script << v;
            bounds << 6;
        }
        QStringList board;
        // Cell (x, y) is cell number 6x + y in x-major order, so it holds colour (6x + y) % 5 + 1.
        for (int y = 0; y < 6; ++y) {
            QString row;
            for (int x = 0; x < 6; ++x)
                row += QString::number((6 * x + y) % 5 + 1);
            board << row;
        }
        QTest::newRow("normal") << 1 << script << bounds << board << supply
                                << "CMD_setbonus+0+0+1+1+0+1+2+0+1+3+0+1+4+0+1+5+5+2+1+1+3+2+2+3+3+3+4";
    }
    // Classic: limit 2; the first two cells draw multi-images that stay, the third one is
    // recoloured; multi-images reach the supply as fresh colours.
    {
        // The opening draw, under bound 3, comes before any cell's draws.
        QList<int> script{1}, bounds{3}, supply(supplysize, 0);
        QStringList board;
        Board b{};
        for (int k = 0; k < 36; ++k) {
            const int x = k / 6, y = k % 6;
            if (k < 2) {
                // A multi-image is value 5 under bound 6. Its draws are the colour, then the
                // entry, then a fresh colour under bound 5 that goes to the supply.
                script << 5 << 35 - k << k; // multi-image, entry, fresh colour k + 1
                bounds << 6 << 36 << 5;
                b[x][y] = 6;
                supply[35 - k] = k + 1;
            } else if (k == 2) {
                // Over the limit, the recolour draw, under bound 5, comes before the entry draw;
                // for the cells under the limit the order is the other way round.
                script << 5 << 2 << 35 - k; // a third multi-image is over the limit: colour 3
                bounds << 6 << 5 << 36;
                b[x][y] = 3;
                supply[35 - k] = 3;
            } else {
                // The colour draw has bound 6, but k % 5 never reaches 5, so no later cell is a
                // multi-image.
                script << k % 5 << 35 - k;
                bounds << 6 << 36;
                b[x][y] = k % 5 + 1;
                supply[35 - k] = k % 5 + 1;
            }
        }
        // In Classic, the rest of the supply is drawn under bound 5, so it never holds a
        // multi-image.
        for (int i = 36; i < supplysize; ++i) {
            script << i % 5;
            bounds << 5;
            supply[i] = i % 5 + 1;
        }
        // Two transports, no bomb, one 2x (first landing on a transport), a 3x.
        script << 1 << 0 << 0 << 1 << 0 << 0 << 0 << 0 << 0 << 2 << 2 << 2 << 3 << 3;
        // The draws under bounds 5, 3, 2 and 3 sit between the coordinate pairs. The 2x marker
        // first draws (0,0), which is a transport, and moves to (2,2).
        bounds << 5 << 6 << 6 << 6 << 6 << 3 << 2 << 6 << 6 << 6 << 6 << 3 << 6 << 6;
        QTest::newRow("classic") << 2 << script << bounds << rowsof(b) << supply
                                 << "CMD_setbonus+0+0+1+1+0+1+2+2+3+3+3+4";
    }
}

// No misfit means every scripted value was under its bound. An empty script means the deal made no
// fewer draws than scripted, and the bounds list catches any extra draw.
void tst_dealing::dealFollowsTheDrawsInOrder()
{
    QFETCH(int, variant);
    QFETCH(QList<int>, script);
    QFETCH(QList<int>, bounds);
    QFETCH(QStringList, board);
    QFETCH(QList<int>, supply);
    QFETCH(QString, setbonus);

    MatchFixture f;
    f.seat(1);
    // The whole bounds list is compared, so this row passes only if seating a player draws
    // nothing.
    f.random.script.assign(script.begin(), script.end());
    // Variant 2 deals the Classic way, and any other variant deals the normal way.
    if (variant == 2)
        f.match.classicsettiles();
    else
        f.match.settiles();

    QVERIFY(!f.random.misfit);
    QVERIFY(f.random.script.empty());
    QCOMPARE(QList<int>(f.random.bounds.begin(), f.random.bounds.end()), bounds);
    QCOMPARE(rowsof(f.match.players[1].tiles), board);
    QCOMPARE(QList<int>(f.match.tilesupply.begin(), f.match.tilesupply.end()), supply);
    QCOMPARE(f.out.to(1, cmd::setbonus), QStringList{setbonus});
    verifySeatsAlike(f.match);
}

void tst_dealing::normalDealInvariants_data()
{
    QTest::addColumn<uint>("seed");
    // Each row is named after its seed.
    for (uint seed : {1u, 2u, 3u, 42u, 4711u, 65535u})
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void tst_dealing::normalDealInvariants()
{
    QFETCH(uint, seed);
    RecordingOutput out;
    Random random(seed);
    Match m(out, random);
    // A single connection gets slot 1; clearing the output leaves only the deal's messages to
    // check.
    m.connectionOpened();
    out.clear();
    m.settiles();

    verifySeatsAlike(m);
    const Board &tiles = m.players[1].tiles;
    // A normal board has no empty cell and no multi-image; the multi-images exist only in the
    // supply.
    QCOMPARE(countof(tiles, 0) + countof(tiles, 6), 0);
    // The supply holds every dealt tile once, except where the one to six multi-images went.
    int multis = 0;
    // Each multi-image overwrote a colour among the first 36 entries. A colour's shortfall there
    // against the board therefore counts those overwrites, and their total must equal the number
    // of 6s.
    for (int c = 1; c <= 5; ++c) {
        const int insupply = int(std::count(m.tilesupply.begin(), m.tilesupply.begin() + 36, c));
        QVERIFY(insupply <= countof(tiles, c));
        multis += countof(tiles, c) - insupply;
    }
    QCOMPARE(int(std::count(m.tilesupply.begin(), m.tilesupply.begin() + 36, 6)), multis);
    // There are six multi-image draws, but they can land on the same entry, as the scripted row
    // shows, so the count can fall as low as one.
    QVERIFY(multis >= 1 && multis <= 6);
    for (int v : m.tilesupply)
        QVERIFY(v >= 1 && v <= 6);

    const QStringList sent = out.to(1);
    // Seat 1 receives exactly two messages: settiles, then setbonus.
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0], "CMD_settiles" + layertext(tiles));
    // The resettiles text built from dealtiles matches the board, so the stored deal equals what
    // was dealt.
    QCOMPARE(QString::fromStdString(msg::ResetTiles{m.dealtiles}.text()), "CMD_resettiles" + layertext(tiles));
    const Groups bonus = groupsof(sent[1]);
    // Whatever the seed, a normal deal has five transports, one bomb, two 2x markers and one 3x
    // marker, listed in that order, on nine different cells.
    QCOMPARE(bonus.codes, (QList<int>{1, 1, 1, 1, 1, 2, 3, 3, 4}));
    QCOMPARE(QSet<QPoint>(bonus.cells.begin(), bonus.cells.end()).size(), 9);
    for (int k = 0; k < bonus.cells.size(); ++k)
        QCOMPARE(m.players[1].bonus[bonus.cells[k].x()][bonus.cells[k].y()], bonus.codes[k]);
    QCOMPARE(countof(m.players[1].bonus, 0), 36 - 9);
    QCOMPARE(QString::fromStdString(msg::ResetBonus{m.dealbonus}.text()), "CMD_resetbonus" + layertext(m.players[1].bonus));
}

void tst_dealing::classicDealInvariants_data()
{
    normalDealInvariants_data();
}

void tst_dealing::classicDealInvariants()
{
    QFETCH(uint, seed);
    RecordingOutput out;
    Random random(seed);
    Match m(out, random);
    m.connectionOpened();
    out.clear();
    m.classicsettiles();

    verifySeatsAlike(m);
    const Board &tiles = m.players[1].tiles;
    QCOMPARE(countof(tiles, 0), 0);
    // Up to three multi-images can stay on a Classic board, while the supply holds only colours 1
    // to 5.
    QVERIFY(countof(tiles, 6) <= 3);
    for (int v : m.tilesupply)
        QVERIFY(v >= 1 && v <= 5);
    // Each coloured tile is in the supply; each multi-image became some colour there.
    for (int c = 1; c <= 5; ++c)
        QVERIFY(std::count(m.tilesupply.begin(), m.tilesupply.begin() + 36, c) >= countof(tiles, c));

    // If setbonus was never sent, value(0) is empty, so there are no groups and the size check
    // fails.
    const Groups bonus = groupsof(out.to(1, cmd::setbonus).value(0));
    QVERIFY(bonus.codes.size() >= 2 && bonus.codes.size() <= 9);
    QVERIFY(std::is_sorted(bonus.codes.begin(), bonus.codes.end()));
    QVERIFY(bonus.codes.count(1) >= 1 && bonus.codes.count(1) <= 5);
    QVERIFY(bonus.codes.count(2) <= 1);
    QVERIFY(bonus.codes.count(3) >= 1 && bonus.codes.count(3) <= 2);
    QVERIFY(bonus.codes.count(4) <= 1);
    // No cell receives two bonuses.
    QCOMPARE(QSet<QPoint>(bonus.cells.begin(), bonus.cells.end()).size(), bonus.cells.size());
    QCOMPARE(countof(m.players[1].bonus, 0), 36 - int(bonus.cells.size()));
}

void tst_dealing::sameSeedSameDeal()
{
    // For each variant, two matches seeded with 99 must deal, fill the supply and send to seat 1
    // identically.
    for (int variant : {1, 2}) {
        RecordingOutput out1, out2;
        Random r1(99), r2(99);
        Match a(out1, r1), b(out2, r2);
        for (Match *m : {&a, &b}) {
            m->connectionOpened();
            m->startgame("P1", variant);
        }
        QCOMPARE(a.dealtiles, b.dealtiles);
        QCOMPARE(a.dealbonus, b.dealbonus);
        QCOMPARE(a.tilesupply, b.tilesupply);
        QCOMPARE(out1.to(1), out2.to(1));
    }
}

void tst_dealing::dealReachesEveryConnectionAndEverySeat()
{
    MatchFixture f;
    // Slot 7 is past the six seats and joins as a spy; slot 3 is then closed.
    f.seat(7);
    f.match.connectionClosed(3);
    f.out.clear();
    f.match.startgame("P1", 1);

    // Every connection, spies included: the deal, then its own Current and Next.
    for (int s : {1, 2, 4, 5, 6})
        QCOMPARE(f.out.names(s), (QStringList{"startgame", "nextplayer", "settiles", "setbonus", "setnexttile", "setnntile"}));
    // A spy sees the deal but is served no Current or Next; the closed slot receives nothing.
    QCOMPARE(f.out.names(7), (QStringList{"startgame", "settiles", "setbonus"}));
    QVERIFY(f.out.to(3).isEmpty());
    // The empty seat is served like the others.
    for (int s = 1; s <= seats; ++s) {
        QCOMPARE(f.match.players[s].current, f.match.players[1].current);
        QCOMPARE(f.match.players[s].next, f.match.players[1].next);
        QCOMPARE(f.match.players[s].supplyindex, f.match.players[1].supplyindex);
    }
    // setnexttile carries Current and Next, and setnntile carries the supply entry at supplyindex,
    // which is the tile after Next.
    const QList<int> served = fieldsof(f.out.to(1, cmd::setnexttile).first());
    QCOMPARE(served, (QList<int>{f.match.players[1].current, f.match.players[1].next}));
    QCOMPARE(fieldsof(f.out.to(1, cmd::setnntile).first()),
             QList<int>{f.match.tilesupply[f.match.players[1].supplyindex]});
}

void tst_dealing::serving_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("supplyindex");
    QTest::addColumn<QList<int>>("entries"); // supply from supplyindex on; the rest holds 1
    QTest::addColumn<QList<int>>("script");  // draws for multi-images met on the board
    QTest::addColumn<QList<int>>("served");  // current, next, tile after next, supplyindex

    const QStringList one2rest5{"255555", "555555", "555555", "555555", "555555", "555555"};
    const QStringList two3s{"335555", "555555", "555555", "555555", "555555", "555555"};
    const QStringList all5{"555555", "555555", "555555", "555555", "555555", "555555"};
    const QStringList multiat00{"655555", "555555", "555555", "555555", "555555", "555555"};

    // Worked example: Next 4 is not on the board, and entries 1 and 3 (index 10, 11) are not
    // either. Entry 2 (index 12) becomes Current. The 2 at index 13 is skipped because only one 2
    // is left, and the 5 at index 14 becomes Next. Index 15 then points at a 5, which becomes the
    // tile after Next.
    QTest::newRow("normal: worked example") << 1 << one2rest5 << 4 << 10 << QList<int>{1, 3, 2, 2, 5, 5}
                                            << QList<int>{} << QList<int>{2, 5, 5, 15};
    QTest::newRow("normal: gone colours skipped, multi-image Current")
        << 1 << all5 << 4 << 10 << QList<int>{6, 5} << QList<int>{} << QList<int>{6, 5, 1, 12};
    QTest::newRow("normal: Next like the Current with two left")
        << 1 << two3s << 3 << 10 << QList<int>{3} << QList<int>{} << QList<int>{3, 3, 1, 11};
    QTest::newRow("normal: Next like the Current with one left is skipped")
        << 1 << one2rest5 << 2 << 10 << QList<int>{2, 4, 5} << QList<int>{} << QList<int>{2, 5, 1, 13};
    // Current 4 is kept although no 4 is on the board. The Next candidate 4 at index 10 is passed
    // over, and 5 at index 11 becomes Next.
    QTest::newRow("classic: a multi-image on the board lets any Current be played, not any Next")
        << 2 << multiat00 << 4 << 10 << QList<int>{4, 5} << QList<int>{0} << QList<int>{4, 5, 1, 12};
    QTest::newRow("classic: Next like the Current with one left is skipped")
        << 2 << one2rest5 << 2 << 10 << QList<int>{2, 4, 5} << QList<int>{} << QList<int>{2, 5, 1, 13};
}

void tst_dealing::serving()
{
    QFETCH(int, variant);
    QFETCH(QStringList, board);
    QFETCH(int, next);
    QFETCH(int, supplyindex);
    QFETCH(QList<int>, entries);
    QFETCH(QList<int>, script);
    QFETCH(QList<int>, served);

    MatchFixture f;
    // position() fills the whole supply with 1, so every entry outside `entries` reads 1.
    tplayer &p = f.position(variant, nobonus, board);
    p.next = next;
    p.supplyindex = supplyindex;
    for (int k = 0; k < entries.size(); ++k)
        f.match.tilesupply[supplyindex + k] = entries[k];
    f.random.script.assign(script.begin(), script.end());
    if (variant == 2)
        f.match.classicsetnexttile(1);
    else
        f.match.setnexttile(1);

    QVERIFY(f.random.script.empty());
    QCOMPARE(f.out.to(1), (QStringList{QStringLiteral("CMD_setnexttile+%1+%2").arg(served[0]).arg(served[1]),
                                       QStringLiteral("CMD_setnntile+%1").arg(served[2])}));
    QCOMPARE((QList<int>{p.current, p.next, p.supplyindex}), (QList<int>{served[0], served[1], served[3]}));
    // Serving must not mark the seat as finished.
    QCOMPARE(p.finished, std::uint8_t(0));
}

void tst_dealing::supplyIsNeverReadPastItsEnd_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("supplyindex");
    QTest::addColumn<int>("last");        // tilesupply[69]
    QTest::addColumn<QList<int>>("served"); // current, next, tile after next

    // The board: all 5 but a 3 in the bottom-right corner, the last tile the Classic scan meets.
    QTest::newRow("normal: used up during the call") << 1 << 69 << 2 << QList<int>{6, 6, 6};
    QTest::newRow("normal: already used up") << 1 << 70 << 2 << QList<int>{6, 6, 6};
    QTest::newRow("classic: used up during the call") << 2 << 69 << 2 << QList<int>{3, 2, 2};
    QTest::newRow("classic: already used up") << 2 << 70 << 2 << QList<int>{3, 2, 2};
}

void tst_dealing::supplyIsNeverReadPastItsEnd()
{
    QFETCH(int, variant);
    QFETCH(int, supplyindex);
    QFETCH(int, last);
    QFETCH(QList<int>, served);

    MatchFixture f;
    tplayer &p = f.position(variant, nobonus, {"555555", "555555", "555555", "555555", "555555", "555553"});
    p.next = last;
    p.supplyindex = supplyindex;
    f.match.tilesupply[69] = last;
    // The second pass checks that a used-up supply stays at supplysize and serves the same tiles
    // again.
    for (int round = 0; round < 2; ++round) { // and again once it is used up
        f.out.clear();
        if (variant == 2)
            f.match.classicsetnexttile(1);
        else
            f.match.setnexttile(1);
        QCOMPARE(f.out.to(1), (QStringList{QStringLiteral("CMD_setnexttile+%1+%2").arg(served[0]).arg(served[1]),
                                           QStringLiteral("CMD_setnntile+%1").arg(served[2])}));
        // The index stops at supplysize instead of moving past it.
        QCOMPARE(p.supplyindex, supplysize);
    }
    // A move made now records the tile after Next without reading past the supply.
    f.click(5, 5);
    QCOMPARE(p.moves[0].next, served[2]);
}

// No application object is created: the match under test needs neither sockets nor a window.
QTEST_APPLESS_MAIN(tst_dealing)
#include "tst_dealing.moc"
