#include "computertable.h"
#include "hostfixture.h"

#include <QTest>

// Computer opponents at a host in the same process: where they sit, how they
// make way for people, how the hosting player removes one, and a whole game.
class tst_computertable : public QObject {
    Q_OBJECT

private slots:
    void seatsFillLowestFirstOnceSlotOneIsTaken();
    void personJoiningTakesAFreeSeat();
    void fullTableHandsASeatToAPersonBetweenGamesOnly();
    void removedComputerStaysAway();
    void fewerWantedLeaveFromTheHighestSeat();
    void wholeGameAgainstFiveHardPlayers();
};

namespace {

/** The slots of the seated opponents, lowest first. */
QList<int> seatedSlots(const ComputerTable &table)
{
    QList<int> taken;
    for (const ComputerOpponent *o : table.opponents())
        if (o->seated())
            taken << o->slot();
    std::sort(taken.begin(), taken.end());
    return taken;
}

/** Waits until the host's log holds `text`. */
bool waitForLog(const LocalHost &host, const QString &text)
{
    return QTest::qWaitFor([&] { return host.logged(text); }, ProtocolClient::DefaultTimeout);
}

} // namespace

void tst_computertable::seatsFillLowestFirstOnceSlotOneIsTaken()
{
    LocalHost host;
    ComputerTable table(host.server, host.random);
    table.setPlayers(3, Strength::Medium);
    // Nobody in slot 1 yet: it stays free for the person who starts the games.
    QTest::qWait(200);
    QCOMPARE(table.opponents().size(), std::size_t(0));

    TestPlayer person;
    QCOMPARE(person.login(host.server.port(), "Ann"), 1);
    QVERIFY(QTest::qWaitFor([&] { return table.seated() == 3; }, ProtocolClient::DefaultTimeout));
    QCOMPARE(seatedSlots(table), (QList<int>{2, 3, 4}));
    QStringList names;
    for (const ComputerOpponent *o : table.opponents())
        names << o->name();
    QCOMPARE(names.size(), 3);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 3); // no two alike
    // Each tells the table it is a computer player and how strong.
    QVERIFY(person.client.waitUntil([&] {
        int told = 0;
        for (const std::string &m : person.client.received())
            told += commandOf(m) == msg::Action::name && m.find("computer player, medium") != std::string::npos;
        return told == 3;
    }));
}

void tst_computertable::personJoiningTakesAFreeSeat()
{
    LocalHost host;
    ComputerTable table(host.server, host.random);
    table.setPlayers(2, Strength::Easy);
    TestPlayer first;
    QCOMPARE(first.login(host.server.port(), "Ann"), 1);
    QVERIFY(QTest::qWaitFor([&] { return table.seated() == 2; }, ProtocolClient::DefaultTimeout));

    TestPlayer second;
    QCOMPARE(second.login(host.server.port(), "Bob"), 4);
    QCOMPARE(seatedSlots(table), (QList<int>{2, 3}));
}

void tst_computertable::fullTableHandsASeatToAPersonBetweenGamesOnly()
{
    LocalHost host(std::chrono::milliseconds(10));
    ComputerTable table(host.server, host.random);
    table.setPace(2);
    table.setPlayers(5, Strength::Hard);
    TestPlayer first;
    QCOMPARE(first.login(host.server.port(), "Ann"), 1);
    first.autoplay = true;
    QVERIFY(QTest::qWaitFor([&] { return table.seated() == 5; }, ProtocolClient::DefaultTimeout));
    first.client.send(msg::StartGameRequest{"Ann", 1}.text());
    QVERIFY(waitForLog(host, "round 1 started"));

    // In the middle of a game the newcomer watches from a spy slot; every computer plays on.
    TestPlayer late;
    QCOMPARE(late.login(host.server.port(), "Cid"), 7);
    // Greeted again from a seat, a player's window logs in from there.
    late.client.onMessage = [&late](const std::string &message) {
        const SplitMessage split = splitMessage(message);
        if (split.name == msg::SendLoginInfo::name)
            late.client.send(msg::LoginInfo{msg::SendLoginInfo::parse(split.rest).slot, "1.0.8", "Cid"}.text());
    };
    QVERIFY(host.server.match.gamerunning);
    QCOMPARE(seatedSlots(table), (QList<int>{2, 3, 4, 5, 6}));

    // Once the winner is named, the highest computer seat goes to the newcomer, who logs in from there.
    QVERIFY(waitForLog(host, "winner: "));
    QVERIFY(late.client.waitUntil([&] { return host.server.match.players[6].name == "Cid"; }));
    QCOMPARE(seatedSlots(table), (QList<int>{2, 3, 4, 5}));
    QCOMPARE(host.server.match.players[7].connected, std::uint8_t(0));
    QCOMPARE(table.wanted(), 5); // it comes back when a seat frees up
    late.client.close();
    QVERIFY(QTest::qWaitFor([&] { return table.seated() == 5; }, ProtocolClient::DefaultTimeout));
}

void tst_computertable::removedComputerStaysAway()
{
    LocalHost host;
    ComputerTable table(host.server, host.random);
    table.setPlayers(3, Strength::Medium);
    TestPlayer first;
    QCOMPARE(first.login(host.server.port(), "Ann"), 1);
    QVERIFY(QTest::qWaitFor([&] { return table.seated() == 3; }, ProtocolClient::DefaultTimeout));

    // The hosting player's kick menu sends this for the player in slot 3.
    first.client.send(msg::KickHim{1, 3}.text());
    QVERIFY(first.client.waitFor(msg::PlayerDisconnected::name).has_value());
    QVERIFY(QTest::qWaitFor([&] { return table.opponents().size() == 2; }, ProtocolClient::DefaultTimeout));
    QCOMPARE(table.wanted(), 2);
    QTest::qWait(200);
    QCOMPARE(seatedSlots(table), (QList<int>{2, 4}));
    QCOMPARE(host.server.match.players[3].connected, std::uint8_t(0));
}

void tst_computertable::fewerWantedLeaveFromTheHighestSeat()
{
    LocalHost host;
    ComputerTable table(host.server, host.random);
    table.setPlayers(4, Strength::Medium);
    TestPlayer first;
    QCOMPARE(first.login(host.server.port(), "Ann"), 1);
    QVERIFY(QTest::qWaitFor([&] { return table.seated() == 4; }, ProtocolClient::DefaultTimeout));
    table.setPlayers(1, Strength::Medium);
    QVERIFY(QTest::qWaitFor([&] { return table.opponents().size() == 1; }, ProtocolClient::DefaultTimeout));
    QCOMPARE(seatedSlots(table), (QList<int>{2}));
}

void tst_computertable::wholeGameAgainstFiveHardPlayers()
{
    LocalHost host(std::chrono::milliseconds(20));
    ComputerTable table(host.server, host.random);
    table.setPace(2);
    table.setPlayers(5, Strength::Hard);
    TestPlayer person;
    QCOMPARE(person.login(host.server.port(), "Ann"), 1);
    person.autoplay = true;
    QVERIFY(QTest::qWaitFor([&] { return table.seated() == 5; }, ProtocolClient::DefaultTimeout));
    person.client.send(msg::StartGameRequest{"Ann", 1}.text());

    const auto winner = person.client.waitFor(msg::Winner::name, 60 * 1000);
    QVERIFY(winner.has_value());
    const Match &match = host.server.match;
    for (const ComputerOpponent *o : table.opponents()) {
        QCOMPARE(o->refused(), 0);
        QCOMPARE(o->mismatches(), 0);
        QCOMPARE(o->total(), match.players[o->slot()].totalscore);
        QVERIFY(o->total() > 0);
    }
    // Between games nothing of theirs is waiting to run.
    QVERIFY(QTest::qWaitFor([&] {
        const auto opponents = table.opponents();
        return std::none_of(opponents.begin(), opponents.end(), [](const ComputerOpponent *o) { return o->thinking(); });
    }, 1000));
}

QTEST_MAIN(tst_computertable)
#include "tst_computertable.moc"
