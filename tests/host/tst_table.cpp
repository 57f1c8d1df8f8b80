/*
 * Checks the Match's player table through MatchFixture: slot assignment by connectionOpened, the
 * login handshake and its version check, relayed chat, kicking, disconnection, the watching toggle
 * and the messages the host must refuse. The tests call dispatch, connectionOpened and
 * connectionClosed on the Match directly. They then read the fixture's recorded sends, closes and
 * logs. A Snapshot copies the match fields compared here, so the refusal test can show that a bad
 * message changed none of them while writing exactly one log line.
 */
#include "matchfixture.h"

// The player table: slots for connections, logins, relays, kicking,
// watching, and the messages the host refuses.
class tst_table : public QObject {
    Q_OBJECT

private slots:
    void slotsGoLowestFreeFirstAndTheTenthIsTurnedAway();
    void loginAnnouncesTheNewcomerAndListsTheOthers();
    void versionMismatchIsReportedOnly_data();
    void versionMismatchIsReportedOnly();
    void lateJoinerLearnsTheVariant();
    void relaysKeepTheWholeText_data();
    void relaysKeepTheWholeText();
    void onlySlotOneKicks();
    void closedConnectionFreesItsSlotAndKeepsItsScores();
    void connectionThatLeavesBeforeLoggingInIsNoPlayer();
    void watchingRules();
    void refusedMessagesChangeNothing_data();
    void refusedMessagesChangeNothing();
    void matchGoesOnAfterARefusedMessage();
    void starterNameMayHoldAPlus();
};

namespace {

// Everything the match keeps, to see that a refused message left it alone.
struct Snapshot {
    // Copies all twelve player entries. The defaulted operator== compares field by field, so it
    // relies on tplayer's own equality.
    std::array<tplayer, 12> players;
    std::array<int, supplysize> tilesupply;
    msg::CellCodes dealtiles, dealbonus;
    int slotcount, variant, roundspergame, roundcounter, seconds, roundphase;
    bool gamerunning, timer1;

    explicit Snapshot(const Match &m)
        : players(m.players), tilesupply(m.tilesupply), dealtiles(m.dealtiles), dealbonus(m.dealbonus)
        , slotcount(m.slotcount), variant(m.variant), roundspergame(m.roundspergame), roundcounter(m.roundcounter)
        , seconds(m.seconds), roundphase(m.roundphase), gamerunning(m.gamerunning), timer1(m.timer1)
    {
    }
    bool operator==(const Snapshot &) const = default;
};

// Builds a logininfo for the given slot, version and name, and dispatches it from that same slot.
// The refused "login for another slot" row shows that a different sender is rejected.
void login(MatchFixture &f, int slot, const std::string &version, const std::string &name)
{
    f.match.dispatch(slot, Message(cmd::logininfo).add(slot).add(version).add(name).text());
}

} // namespace

void tst_table::slotsGoLowestFreeFirstAndTheTenthIsTurnedAway()
{
    MatchFixture f;
    // Slots 1 to maxslot are handed out in order. Each one is greeted with sendlogininfo carrying
    // its number.
    for (int s = 1; s <= maxslot; ++s) {
        QCOMPARE(f.match.connectionOpened(), s);
        QCOMPARE(f.out.to(s), QStringList{"CMD_sendlogininfo+" + QString::number(s)});
    }
    f.out.clear();
    // Once the table is full, connectionOpened returns fullslot, sends CMD_full and asks for a
    // close without taking a slot.
    QCOMPARE(f.match.connectionOpened(), fullslot);
    QCOMPARE(f.out.to(fullslot), QStringList{"CMD_full+"});
    QCOMPARE(f.out.closed, std::vector<int>{fullslot});
    QCOMPARE(f.match.slotcount, maxslot);
    QCOMPARE(f.match.players[fullslot].connected, std::uint8_t(0));
    f.match.connectionClosed(fullslot); // the turned-away connection's close changes nothing
    QCOMPARE(f.out.sent.size(), std::size_t(1));

    // The freed slots 4 and 7 are refilled lowest first before the table is full again.
    f.match.connectionClosed(4);
    f.match.connectionClosed(7);
    QCOMPARE(f.match.connectionOpened(), 4);
    QCOMPARE(f.match.connectionOpened(), 7);
    QCOMPARE(f.match.connectionOpened(), fullslot);
}

void tst_table::loginAnnouncesTheNewcomerAndListsTheOthers()
{
    MatchFixture f;
    f.seat(3);
    // Closing slot 2 and then opening twice gives a connected but not logged-in slot 2, then slot
    // 4.
    f.match.connectionClosed(2);
    f.out.clear();
    QCOMPARE(f.match.connectionOpened(), 2);
    QCOMPARE(f.match.connectionOpened(), 4);
    f.out.clear();
    // The name holds a "+". As the last field it is stored and relayed whole.
    login(f, 4, "1.0.8", "Do+ra");

    QCOMPARE(f.match.players[4].name, std::string("Do+ra"));
    for (int s : {1, 3})
        QCOMPARE(f.out.to(s), QStringList{"CMD_newplayerinfo+4+Do+ra"});
    QCOMPARE(f.out.to(2), QStringList{"CMD_newplayerinfo+4+Do+ra"}); // connected, not logged in yet
    // Only the newcomer gets existingplayers: one per other slot 1 to 3, with an empty name for
    // slot 2, which has not logged in.
    QCOMPARE(f.out.to(4), (QStringList{"CMD_newplayerinfo+4+Do+ra", "CMD_existingplayers+1+P1",
                                       "CMD_existingplayers+2+", "CMD_existingplayers+3+P3"}));
}

void tst_table::versionMismatchIsReportedOnly_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("mismatch");
    // Only an exact string match passes. A trailing blank, an extra digit or an empty version all
    // count as a mismatch.
    QTest::newRow("same") << "1.0.8" << false;
    QTest::newRow("older") << "1.0.7" << true;
    QTest::newRow("trailing blank") << "1.0.8 " << true;
    QTest::newRow("longer") << "1.0.80" << true;
    QTest::newRow("empty") << "" << true;
}

void tst_table::versionMismatchIsReportedOnly()
{
    QFETCH(QString, version);
    QFETCH(bool, mismatch);
    MatchFixture f;
    f.seat(1);
    f.match.connectionOpened();
    f.out.clear();
    login(f, 2, version.toStdString(), "Eve");
    // A mismatch is reported to the others and to the newcomer. The connection stays open and the
    // login is still recorded.
    QCOMPARE(f.out.to(1, cmd::havewrongversion), mismatch ? QStringList{"CMD_havewrongversion+Eve"} : QStringList{});
    QCOMPARE(f.out.to(2, cmd::wrongversion), mismatch ? QStringList{"CMD_wrongversion+"} : QStringList{});
    QVERIFY(f.out.closed.empty());
    QCOMPARE(f.match.players[2].name, std::string("Eve"));
}

void tst_table::lateJoinerLearnsTheVariant()
{
    MatchFixture f;
    f.seat(1);
    f.match.connectionOpened();
    login(f, 2, "1.0.8", "Early");
    // No loadstats goes out before a game has started.
    QVERIFY(f.out.to(2, cmd::loadstats).isEmpty());
    f.match.dispatch(1, "CMD_startgame+P1+2+");
    f.match.connectionOpened();
    f.out.clear();
    login(f, 3, "1.0.8", "Late");
    // A login during a running game ends with loadstats carrying the variant, and it goes to one
    // connection only.
    QCOMPARE(f.out.to(3).last(), QString("CMD_loadstats+2+"));
    QCOMPARE(f.out.count(cmd::loadstats), 1);
}

void tst_table::relaysKeepTheWholeText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("relayed");
    // The text after the slot is relayed whole, "+" and "|" included. Chat inserts " chats: "
    // after the name, while action and phrase insert a single space, so the phrase's own leading
    // blank makes two.
    QTest::newRow("chat") << "CMD_chat+2+a+b=c|clRed" << "CMD_chat+P2 chats: a+b=c|clRed";
    QTest::newRow("action") << "CMD_action+2+waves+grins|$0000FF" << "CMD_action+P2 waves+grins|$0000FF";
    QTest::newRow("phrase") << "CMD_phrase+2+ says: Good+luck|clBlue" << "CMD_phrase+P2  says: Good+luck|clBlue";
    QTest::newRow("empty chat") << "CMD_chat+2+" << "CMD_chat+P2 chats: ";
}

void tst_table::relaysKeepTheWholeText()
{
    QFETCH(QString, message);
    QFETCH(QString, relayed);
    MatchFixture f;
    f.seat(3);
    f.match.connectionOpened(); // slot 4, connected, not logged in: gets it too
    f.out.clear();
    f.match.dispatch(2, message.toStdString());
    for (int s = 1; s <= 4; ++s)
        QCOMPARE(f.out.to(s), QStringList{relayed});
}

void tst_table::onlySlotOneKicks()
{
    MatchFixture f;
    f.seat(3);
    // Slot 2 is refused even when naming itself. Slot 1 naming the empty slot 5 closes nothing.
    f.match.dispatch(2, "CMD_kickhim+2+3+");
    f.match.dispatch(1, "CMD_kickhim+1+5+"); // nobody there
    QVERIFY(f.out.closed.empty());
    f.match.dispatch(1, "CMD_kickhim+1+3+");
    QCOMPARE(f.out.closed, std::vector<int>{3});
    QVERIFY(f.out.sent.empty()); // the kicked player is told nothing; the close tells everyone
    // The fixture only records the close request, so connectionClosed plays out the closed
    // connection and its announcement.
    f.match.connectionClosed(3);
    QCOMPARE(f.out.to(1), QStringList{"CMD_playerdisconnected+3+P3"});
    QCOMPARE(f.out.to(2), QStringList{"CMD_playerdisconnected+3+P3"});
    QVERIFY(f.out.to(3).isEmpty());
}

void tst_table::closedConnectionFreesItsSlotAndKeepsItsScores()
{
    MatchFixture f;
    f.seat(2);
    f.match.dispatch(1, "CMD_startgame+P1+1+");
    f.clearboard(1);
    f.clearboard(2);
    const int total = f.match.players[2].totalscore;
    QVERIFY(total > 200);
    // The board is copied so the newcomer can be shown to inherit it.
    const Board board = f.match.players[2].tiles;
    f.out.clear();
    f.match.connectionClosed(2);
    QCOMPARE(f.out.to(1), QStringList{"CMD_playerdisconnected+2+P2"});
    QCOMPARE(f.match.players[2].connected, std::uint8_t(0));
    // The name goes with the connection, while totalscore and tiles stay for the next occupant.
    QCOMPARE(f.match.players[2].name, std::string());
    f.match.connectionClosed(2); // reported twice: told once
    QCOMPARE(f.out.sent.size(), std::size_t(1));

    // A newcomer takes the seat over with its board and total.
    QCOMPARE(f.match.connectionOpened(), 2);
    login(f, 2, "1.0.8", "New");
    QCOMPARE(f.match.players[2].totalscore, total);
    QCOMPARE(f.match.players[2].tiles, board);
}

void tst_table::watchingRules()
{
    MatchFixture f;
    f.seat(3);
    f.match.dispatch(2, "CMD_justwatch+2+1");
    QVERIFY(f.out.sent.empty()); // no game running

    f.match.dispatch(1, "CMD_startgame+P1+1+");
    // With seat 3 gone, seats 1 and 2 are the only players, so one may watch but not both.
    f.match.connectionClosed(3);
    f.out.clear();
    f.match.dispatch(2, "CMD_justwatch+2+1");
    QCOMPARE(f.out.to(1), QStringList{"CMD_justwatching+2+1"});
    QCOMPARE(f.match.players[2].justwatch, std::uint8_t(1));
    f.out.clear();
    f.match.dispatch(1, "CMD_justwatch+1+1"); // the last seat still playing
    QVERIFY(f.out.sent.empty());
    QCOMPARE(f.match.players[1].justwatch, std::uint8_t(0));

    // Mode 2 returns the seat to play and clears its justwatch flag.
    f.match.dispatch(2, "CMD_justwatch+2+2");
    QCOMPARE(f.out.to(2), QStringList{"CMD_justwatching+2+2"});
    QCOMPARE(f.match.players[2].justwatch, std::uint8_t(0));
    f.out.clear();
    f.match.dispatch(1, "CMD_justwatch+2+1"); // the name's pop-up menu sets another seat watching
    QCOMPARE(f.out.to(1), QStringList{"CMD_justwatching+2+1"});
    // A new game resets the watching flag of a seat set watching before it.
    f.match.dispatch(1, "CMD_startgame+P1+1+");
    QCOMPARE(f.match.players[2].justwatch, std::uint8_t(0));
}

void tst_table::refusedMessagesChangeNothing_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("message");
    // Each row breaks one rule. The slot field is another seat's, is not a number, or names an
    // unconnected slot or one outside the table. Or the command is kept for slot 1, names an
    // unknown variant or mode, has a missing or non-numeric field, targets an off-board cell, or
    // is unknown.
    QTest::newRow("login for another slot") << 1 << "CMD_logininfo+2+1.0.8+Mallory";
    QTest::newRow("login slot not a number") << 1 << "CMD_logininfo+one+1.0.8+Mallory";
    QTest::newRow("kick in slot 1's name") << 2 << "CMD_kickhim+1+3+";
    QTest::newRow("kick by slot 2") << 2 << "CMD_kickhim+2+3+";
    QTest::newRow("kick target not a number") << 1 << "CMD_kickhim+1+three+";
    QTest::newRow("kick target missing") << 1 << "CMD_kickhim+1";
    QTest::newRow("chat in another's name") << 2 << "CMD_chat+1+I resign|clRed";
    QTest::newRow("chat slot not a number") << 2 << "CMD_chat+x+hi|clRed";
    QTest::newRow("action in another's name") << 2 << "CMD_action+3+waves|clRed";
    QTest::newRow("phrase in another's name") << 2 << "CMD_phrase+1+ says: gg|clRed";
    QTest::newRow("play again for another seat") << 2 << "CMD_justwatch+3+2";
    QTest::newRow("watching for a spy slot") << 7 << "CMD_justwatch+7+1";
    QTest::newRow("watching for slot 0") << 1 << "CMD_justwatch+0+1";
    QTest::newRow("watching slot not a number") << 1 << "CMD_justwatch+a+1";
    QTest::newRow("watching in an unknown mode") << 2 << "CMD_justwatch+2+3";
    QTest::newRow("start by slot 2") << 2 << "CMD_startgame+P2+1+";
    QTest::newRow("start of variant 3") << 1 << "CMD_startgame+P1+3+";
    QTest::newRow("start variant not a number") << 1 << "CMD_startgame+P1+x+";
    QTest::newRow("move in another's name") << 2 << "CMD_selecttile+1+0+0";
    QTest::newRow("move off the board") << 1 << "CMD_selecttile+1+0+6";
    QTest::newRow("unknown command") << 1 << "CMD_bogus+1";
    QTest::newRow("a connection outside the slots") << fullslot << "CMD_chat+10+hi|clRed";
    QTest::newRow("a slot without a connection") << 8 << "CMD_chat+8+hi|clRed";
}

void tst_table::refusedMessagesChangeNothing()
{
    QFETCH(int, from);
    QFETCH(QString, message);
    MatchFixture f;
    // Seven seats, a running game and one played move put real state into the snapshot.
    f.seat(7);
    f.match.dispatch(1, "CMD_startgame+P1+1+");
    f.playlegal(1);
    f.out.clear();
    const Snapshot before(f.match);
    f.match.dispatch(from, message.toStdString());
    QVERIFY(Snapshot(f.match) == before);
    QVERIFY(f.out.sent.empty());
    QVERIFY(f.out.closed.empty());
    // A refusal sends and closes nothing and writes exactly one log line.
    QCOMPARE(f.out.logs.size(), std::size_t(1));
}

void tst_table::matchGoesOnAfterARefusedMessage()
{
    MatchFixture f;
    f.seat(2);
    f.match.dispatch(1, "CMD_startgame+P1+2+");
    // A selecttile with a non-numeric cell is refused. The sender's next chat and move are still
    // handled.
    f.match.dispatch(2, "CMD_selecttile+2+zero+0");
    f.match.dispatch(2, "CMD_chat+2+still here|clRed");
    QCOMPARE(f.out.to(1, cmd::chat), QStringList{"CMD_chat+P2 chats: still here|clRed"});
    QVERIFY(f.playlegal(2));
    QCOMPARE(f.out.to(2, cmd::removetile).size(), 1);
}

void tst_table::starterNameMayHoldAPlus()
{
    MatchFixture f;
    f.seat(2);
    // Split on "+", this gives A, B, 2 and an empty field. The variant is still read as 2, with A
    // and B kept together as the name.
    f.match.dispatch(1, "CMD_startgame+A+B+2+");
    // Windows read the variant as the second field: the "+" goes out as a
    // full-width plus, so the name cannot push the variant aside.
    QCOMPARE(f.out.to(2).first(), QString::fromUtf8("CMD_startgame+A\xEF\xBC\x8B" "B+2+6+"));
    QCOMPARE(f.match.variant, 2);
    // Variant 2 gives 6 rounds, matching the round count at the end of the echoed message.
    QCOMPARE(f.match.roundspergame, 6);
}

QTEST_APPLESS_MAIN(tst_table)
#include "tst_table.moc"

void tst_table::connectionThatLeavesBeforeLoggingInIsNoPlayer()
{
    // The game directory's reachability check: it reads the login request
    // and closes. The table never hears of it, and its slot is free again.
    MatchFixture f;
    f.seat(2);
    f.out.clear();
    // Slot 3 opens and closes without logging in. Nobody is told, one log line notes it, and the
    // next connection gets slot 3 again.
    QCOMPARE(f.match.connectionOpened(), 3);
    f.match.connectionClosed(3);
    QCOMPARE(f.out.to(1), QStringList{});
    QCOMPARE(f.out.to(2), QStringList{});
    QCOMPARE(f.out.logs.back(), std::string("slot 3 closed before logging in"));
    QCOMPARE(f.match.connectionOpened(), 3);
}
