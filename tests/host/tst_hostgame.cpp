/*
 * Plays whole matches against a host in the same process over loopback TCP: filling and freeing
 * slots, rounds ended by the clock or by every board cleared, a solo game played to its winner,
 * and bad messages dropped mid-match. Each test builds a fresh LocalHost, logs players in (they
 * take slots 1, 2, … in order) and has slot 1 start the game through startGame. TestPlayer's
 * autoplay and legal-move helpers drive the boards, and assertions read the host's messages, its
 * Timer1 and its log lines.
 */
#include "hostfixture.h"

#include <QTest>

#include <array>

using namespace std::chrono_literals;

// Whole matches over loopback TCP against a host in this process: slots,
// rounds ended by the clock and by cleared boards, a solo game to its winner,
// and messages the host must drop without stopping the match.
class tst_hostgame : public QObject {
    Q_OBJECT

private slots:
    void nineFillTheSlotsTenthIsTurnedAway();
    void roundEndsWhenTheClockRunsOut();
    void roundEndsWhenEveryBoardIsCleared();
    void soloGameIsWonAndTheClockStops();
    void badMessagesAreDroppedWhileTheMatchGoesOn_data();
    void badMessagesAreDroppedWhileTheMatchGoesOn();

private:
    // Sends the start request with a fixed name and an empty last field; the variant defaults to
    // 1.
    static void startGame(TestPlayer &starter, int variant = 1);
};

void tst_hostgame::startGame(TestPlayer &starter, int variant)
{
    // Only slot 1 may start a game, so callers pass the player logged in first.
    starter.client.send(Message(cmd::startgame).add("starter").add(variant).add(""));
}

void tst_hostgame::nineFillTheSlotsTenthIsTurnedAway()
{
    LocalHost host;
    std::array<ProtocolClient, 9> players;
    // Logged in: only a player the table knows is said to have left.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(players[i].login(host.server.port(), "P" + std::to_string(i + 1)), i + 1);

    // Two more arrive together: each is told the game is full, then closed.
    std::array<ProtocolClient, 2> extra;
    // Both connect before either is awaited, so the host meets two extras at once with every slot
    // taken.
    for (ProtocolClient &late : extra)
        QVERIFY(late.connectTo(host.server.port()));
    for (ProtocolClient &late : extra) {
        const auto full = late.waitFor(cmd::full);
        QVERIFY(full);
        // The full notice carries no fields beyond the command.
        QCOMPARE(*full, Message(cmd::full).text());
        QVERIFY(late.waitForClosed());
        QCOMPARE(late.count(cmd::sendlogininfo), 0);
    }

    players[3].close();
    const auto gone = players[0].waitFor(cmd::playerdisconnected);
    QVERIFY(gone);
    QCOMPARE(fieldsOf(*gone).front(), std::string("4"));

    // The freed slot goes to the next connection, as the slot check below shows.
    ProtocolClient newcomer;
    QVERIFY(newcomer.connectTo(host.server.port()));
    QVERIFY(newcomer.waitFor(cmd::sendlogininfo));
    QCOMPARE(newcomer.slot(), 4);
    for (int i = 0; i < 9; ++i)
        if (i != 3)
            QVERIFY(players[i].isConnected());
}

void tst_hostgame::roundEndsWhenTheClockRunsOut()
{
    LocalHost host(5ms);
    TestPlayer ann;
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    // The round clock runs only once a game has started.
    QVERIFY(!host.server.Timer1->isActive());

    startGame(ann);
    const auto round = ann.client.waitFor(cmd::nextplayer);
    QVERIFY(round);
    // The first field is the round, since the second round arrives below as 2 then 1.
    QCOMPARE(fieldsOf(*round), (std::vector<std::string>{"1", "1"}));
    QVERIFY(ann.client.waitFor(cmd::setnntile));
    QVERIFY(host.server.Timer1->isActive());

    const auto over = ann.client.waitFor(cmd::turnover);
    QVERIFY(over);
    QCOMPARE(fieldsOf(*over).front(), std::string("1"));
    // The last field here is "3" when the clock ran out; a cleared board gives "2" in the next
    // test.
    QCOMPARE(fieldsOf(*over).back(), std::string("3"));
    const auto scores = ann.client.waitFor(cmd::postscores);
    QVERIFY(scores);
    // The score list has a fixed 18 fields even with one player.
    QCOMPARE(fieldsOf(*scores).size(), std::size_t(18));

    // Nobody scored, so no winner's path; after the pause comes round 2.
    const auto second = ann.client.waitFor(cmd::nextplayer);
    QVERIFY(second);
    QCOMPARE(QString::fromStdString(*second), QString::fromStdString(Message(cmd::nextplayer).add(2).add(1).text()));
    // Without a winner's path there is no tile reset either.
    QCOMPARE(ann.client.count(cmd::resettiles), 0);
    QCOMPARE(ann.client.count(cmd::winner), 0);
    QVERIFY(host.logged("round 1 timed out"));
}

void tst_hostgame::roundEndsWhenEveryBoardIsCleared()
{
    LocalHost host;
    TestPlayer ann;
    TestPlayer bob;
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    QCOMPARE(bob.login(host.server.port(), "Bob"), 2);
    ann.autoplay = bob.autoplay = true;

    startGame(ann);
    for (TestPlayer *player : {&ann, &bob}) {
        // Autoplay clears each board; six score lists arrive per player by the end of a cleared
        // round.
        QVERIFY(player->client.waitUntil([&] { return player->client.count(cmd::postscores) == 6; }, 60000));
        QCOMPARE(player->board.tilesLeft(), 0);
        const auto over = player->client.waitFor(cmd::turnover);
        QVERIFY(over);
        QCOMPARE(fieldsOf(*over).front(), std::to_string(player->slot));
        QCOMPARE(fieldsOf(*over).back(), std::string("2"));
        QCOMPARE(player->client.count(cmd::turnover), 1);
        QCOMPARE(player->client.count(cmd::error), 0);
    }
    // Both scored: the winner's path follows the six score lists.
    QVERIFY(ann.client.waitFor(cmd::thepath));
    QCOMPARE(ann.client.count(cmd::resettiles), 1);
    QVERIFY(host.logged("every board cleared"));
    // The clock keeps running into the pause before the next round.
    QVERIFY(host.server.Timer1->isActive());
}

void tst_hostgame::soloGameIsWonAndTheClockStops()
{
    LocalHost host;
    // Rounds are played at the real pace; the pauses between them are
    // shortened so the game ends quickly.
    host.onLog = [&](const QString &line) {
        if (line.contains("every board cleared"))
            host.server.setSecondLength(1ms);
        else if (line.contains("started"))
            host.server.setSecondLength(TServer::DefaultSecond);
    };
    TestPlayer ann;
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    ann.autoplay = true;

    startGame(ann);
    const auto winner = ann.client.waitFor(cmd::winner, 120000);
    QVERIFY(winner);
    QCOMPARE(fieldsOf(*winner), (std::vector<std::string>{"Ann"}));
    // Three rounds, each won with a path, before the winner is named.
    QCOMPARE(ann.client.count(cmd::nextplayer), 3);
    QCOMPARE(ann.client.count(cmd::thepath), 3);
    QCOMPARE(ann.client.count(cmd::error), 0);
    // The clock may stop shortly after the winner message, so this polls instead of checking once.
    QTRY_VERIFY_WITH_TIMEOUT(!host.server.Timer1->isActive(), 10000);
    QVERIFY(!host.server.match.clockRunning());
}

void tst_hostgame::badMessagesAreDroppedWhileTheMatchGoesOn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("move in another seat's name") << "forged move";
    QTest::newRow("chat in another seat's name") << "forged chat";
    QTest::newRow("letters for a number") << "garbage";
    QTest::newRow("number out of range") << "overflow";
    QTest::newRow("unknown command") << "unknown";
}

void tst_hostgame::badMessagesAreDroppedWhileTheMatchGoesOn()
{
    QFETCH(QString, kind);
    LocalHost host;
    TestPlayer ann;
    TestPlayer bob;
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    QCOMPARE(bob.login(host.server.port(), "Bob"), 2);
    startGame(ann);
    QVERIFY(ann.client.waitFor(cmd::setnntile));
    QVERIFY(bob.client.waitFor(cmd::setnntile));

    const auto annsMove = ann.board.legalMove();
    QVERIFY(annsMove);
    std::string bad;
    if (kind == "forged move")
        bad = Message(cmd::selecttile).add(1).add(annsMove->first).add(annsMove->second);
    else if (kind == "forged chat")
        bad = Message(cmd::chat).add(1).add("I am Ann|0");
    else if (kind == "garbage")
        bad = Message(cmd::selecttile).add(2).add("x").add(0);
    else if (kind == "overflow")
        bad = Message(cmd::selecttile).add(2).add("99999999999").add(0);
    else
        bad = Message("nonsense").add(2);
    // Counted beforehand because earlier drops may already be in the log; exactly one more is
    // expected.
    const int dropsBefore = host.log.filter("dropped from slot 2").size();
    bob.client.send(bad);

    // Bob's next legal move is answered, and the dropped message left no trace.
    bob.clickLegal();
    const auto bobs = bob.client.waitFor(cmd::removetile);
    QVERIFY(bobs);
    QCOMPARE(fieldsOf(*bobs).front(), std::string("2"));
    QCOMPARE(host.log.filter("dropped from slot 2").size(), dropsBefore + 1);
    QCOMPARE(bob.client.count(cmd::error), 0);
    // A chat forged in Ann's name must never reach Ann.
    QCOMPARE(chatsReceived(ann.client), QStringList());

    // Ann's board is untouched: her first click still opens a trail.
    ann.click(annsMove->first, annsMove->second);
    const auto anns = ann.client.waitFor(cmd::removetile);
    QVERIFY(anns);
    const auto fields = fieldsOf(*anns);
    QCOMPARE(fields[0], std::string("1"));
    QCOMPARE(fields[3], std::string("0")); // link reported by a round's first click
    QCOMPARE(fields[4], std::string("10")); // trail score
    QVERIFY(bob.client.isConnected());
}

QTEST_GUILESS_MAIN(tst_hostgame)
#include "tst_hostgame.moc"
