/*
 * Exercises LAN game discovery over loop-back: LanAnnouncement's text datagram is checked by
 * decoding hand-written lines and by an encode-decode round trip, LanAnnouncer's targets and port
 * are read from environment variables, and LanGameList is fed by real announcers or by raw
 * datagrams sent from chosen 127.x.y.z addresses. The list tests rely on datagrams being read in
 * the order they were sent. They also rely on the list keeping each game with the address it was
 * heard from, so only that address can change or withdraw it; the exception is this machine's own
 * network address, which counts as the loop-back. Capacity is checked through MaxGames,
 * MaxGamesPerAddress and least-recently-heard eviction.
 */
#include "lanannouncement.h"
#include "lanannouncer.h"
#include "langamelist.h"

#include <QSignalSpy>
#include <QTest>
#include <QNetworkInterface>
#include <QUdpSocket>

#include <algorithm>

// Games announced on the local network: the datagram, the announcer and the
// list a lobby keeps. Everything here travels over 127.0.0.1 only.
class tst_landiscovery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void decodeReadsOnlyWellFormedDatagrams_data();
    void decodeReadsOnlyWellFormedDatagrams();
    void encodeThenDecodeGivesTheSameGame();
    void targetsComeFromTheEnvironment();
    void announcedGameAppearsChangesAndLeaves();
    void twoHostsWithOneNameStayApart();
    void silentHostExpires();
    void floodFromOneAddressKeepsItsLatestFew();
    void forgeryFromAnotherAddressLeavesTheGameAlone_data();
    void forgeryFromAnotherAddressLeavesTheGameAlone();
    void fullListMakesRoomForALiveGame();
    void hostHeardOnItsOwnNetworkAddressStaysOneGame();

private:
    static void sendRaw(quint16 port, const QByteArray &datagram, const QHostAddress &from = QHostAddress::LocalHost);
    static QByteArray forgedGame(int id, const QByteArray &name = "Fake");
    static bool listHolds(const LanGameList &list, const QHostAddress &address, const QByteArray &id);
};

void tst_landiscovery::initTestCase()
{
    // Nothing in these tests may reach beyond this machine.
    qputenv("QUENZAR_DISCOVERY_TARGETS", "127.0.0.1");
}

// Every 127.x.y.z address is this machine's loop-back, so one test can speak
// as many senders without leaving it.
void tst_landiscovery::sendRaw(quint16 port, const QByteArray &datagram, const QHostAddress &from)
{
    // Binding to the chosen address makes it the datagram's source, which the list records as the
    // game's address; the whole datagram must go out in one write.
    QUdpSocket socket;
    QVERIFY2(socket.bind(from, 0), qPrintable(socket.errorString()));
    QCOMPARE(socket.writeDatagram(datagram, QHostAddress::LocalHost, port), qint64(datagram.size()));
}

QByteArray tst_landiscovery::forgedGame(int id, const QByteArray &name)
{
    // Builds an announcement with the id as eight zero-padded hex digits, port 7772 and one of six
    // seats taken; forgedGame(0xbeef) gives 'QZGAME 0000beef 7772 1 6 Fake'. The id starts after
    // the seven characters of 'QZGAME ', hence the mid(7, 8) used below to pull it out.
    return "QZGAME " + QByteArray::number(id, 16).rightJustified(8, '0') + " 7772 1 6 " + name;
}

bool tst_landiscovery::listHolds(const LanGameList &list, const QHostAddress &address, const QByteArray &id)
{
    // Matches on both address and id, since the same id heard from another address is a separate
    // entry.
    const QList<LanGame> games = list.games();
    return std::any_of(games.cbegin(), games.cend(),
                       [&](const LanGame &game) { return game.address == address && game.id == id; });
}

void tst_landiscovery::decodeReadsOnlyWellFormedDatagrams_data()
{
    // Valid rows fill every column; rejected rows never have their later columns fetched, so their
    // zeros and empty names only complete the row.
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("goodbye");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("taken");
    QTest::addColumn<int>("total");

    QTest::newRow("game") << QByteArray("QZGAME 0a1b2c3d 7772 2 6 Ann") << true << false << "Ann" << 7772 << 2 << 6;
    // Runs of blanks inside the name collapse to one, and trailing blanks are dropped.
    QTest::newRow("name with blanks") << QByteArray("QZGAME 0a1b2c3d 7772 1 6 Ann  and   Bob ") << true << false
                                      << "Ann and Bob" << 7772 << 1 << 6;
    QTest::newRow("utf-8 name") << QByteArray("QZGAME 0a1b2c3d 7772 1 6 Zoë") << true << false << "Zoë" << 7772 << 1 << 6;
    // Both the tab and the escape byte become blanks, and the rest of the escape sequence is left
    // as plain text.
    QTest::newRow("control characters blanked")
        << QByteArray("QZGAME 0a1b2c3d 7772 1 6 A\tB\x1b[2JC") << true << false << "A B [2JC" << 7772 << 1 << 6;
    QTest::newRow("long name cut") << QByteArray("QZGAME 0a1b2c3d 7772 1 6 " + QByteArray(100, 'x')) << true << false
                                   << QString(LanAnnouncement::MaxNameLength, 'x') << 7772 << 1 << 6;
    // The cut falls just after the blank, so MaxNameLength - 1 x's and a blank are kept, and that
    // trailing blank is trimmed when read.
    QTest::newRow("cut on a blank reads back without it")
        << QByteArray("QZGAME 0a1b2c3d 7772 1 6 " + QByteArray(LanAnnouncement::MaxNameLength - 1, 'x') + " yz") << true
        << false << QString(LanAnnouncement::MaxNameLength - 1, 'x') << 7772 << 1 << 6;
    // A goodbye carries only an id and a port; its seat columns are placeholders, because the test
    // returns before reading them.
    QTest::newRow("goodbye") << QByteArray("QZBYE 0a1b2c3d 7772") << true << true << "" << 7772 << 0 << 6;
    // Port 1 is accepted, and a table with every seat taken is still a valid game.
    QTest::newRow("full game") << QByteArray("QZGAME 0a1b2c3d 1 6 6 Ann") << true << false << "Ann" << 1 << 6 << 6;

    QTest::newRow("empty") << QByteArray() << false << false << "" << 0 << 0 << 0;
    QTest::newRow("foreign") << QByteArray("M-SEARCH * HTTP/1.1") << false << false << "" << 0 << 0 << 0;
    QTest::newRow("no name") << QByteArray("QZGAME 0a1b2c3d 7772 1 6 ") << false << false << "" << 0 << 0 << 0;
    QTest::newRow("blank name") << QByteArray("QZGAME 0a1b2c3d 7772 1 6    ") << false << false << "" << 0 << 0 << 0;
    // Ports outside 1 to 65535, or written with a sign, are refused.
    QTest::newRow("port zero") << QByteArray("QZGAME 0a1b2c3d 0 1 6 Ann") << false << false << "" << 0 << 0 << 0;
    QTest::newRow("port too large") << QByteArray("QZGAME 0a1b2c3d 65536 1 6 Ann") << false << false << "" << 0 << 0 << 0;
    QTest::newRow("port signed") << QByteArray("QZGAME 0a1b2c3d +7772 1 6 Ann") << false << false << "" << 0 << 0 << 0;
    QTest::newRow("more taken than seats") << QByteArray("QZGAME 0a1b2c3d 7772 7 6 Ann") << false << false << "" << 0 << 0 << 0;
    QTest::newRow("negative seats") << QByteArray("QZGAME 0a1b2c3d 7772 -1 6 Ann") << false << false << "" << 0 << 0 << 0;
    QTest::newRow("no seats at all") << QByteArray("QZGAME 0a1b2c3d 7772 0 0 Ann") << false << false << "" << 0 << 0 << 0;
    QTest::newRow("short id") << QByteArray("QZGAME 0a1b 7772 1 6 Ann") << false << false << "" << 0 << 0 << 0;
    QTest::newRow("id not hex") << QByteArray("QZGAME 0a1b2c3z 7772 1 6 Ann") << false << false << "" << 0 << 0 << 0;
    QTest::newRow("goodbye with more") << QByteArray("QZBYE 0a1b2c3d 7772 x") << false << false << "" << 0 << 0 << 0;
    // Unlike the 100-byte name above, a datagram this large is refused whole rather than having
    // its name cut.
    QTest::newRow("oversized") << QByteArray("QZGAME 0a1b2c3d 7772 1 6 " + QByteArray(600, 'x')) << false << false << ""
                               << 0 << 0 << 0;
}

void tst_landiscovery::decodeReadsOnlyWellFormedDatagrams()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, valid);
    const auto announcement = LanAnnouncement::decode(datagram);
    QCOMPARE(announcement.has_value(), valid);
    if (!valid)
        return;
    QFETCH(bool, goodbye);
    QFETCH(QString, name);
    QFETCH(int, port);
    QCOMPARE(announcement->goodbye, goodbye);
    QCOMPARE(announcement->id, QByteArray("0a1b2c3d"));
    QCOMPARE(announcement->port, port);
    if (goodbye)
        return;
    QFETCH(int, taken);
    QFETCH(int, total);
    QCOMPARE(announcement->name, name);
    QCOMPARE(announcement->seatsTaken, taken);
    QCOMPARE(announcement->seatsTotal, total);
}

void tst_landiscovery::encodeThenDecodeGivesTheSameGame()
{
    LanAnnouncement sent;
    sent.id = newAnnouncementId();
    sent.name = QStringLiteral("Ann's table");
    sent.port = 7772;
    sent.seatsTaken = 4;
    sent.seatsTotal = 6;
    const auto read = LanAnnouncement::decode(sent.encode());
    QVERIFY(read);
    QCOMPARE(read->id, sent.id);
    QCOMPARE(read->name, sent.name);
    QCOMPARE(read->port, sent.port);
    QCOMPARE(read->seatsTaken, sent.seatsTaken);

    sent.goodbye = true;
    const auto bye = LanAnnouncement::decode(sent.encode());
    QVERIFY(bye && bye->goodbye);
    QCOMPARE(bye->id, sent.id);
    // Two fresh ids differ, so hosts started with the same name and port still get separate
    // entries.
    QVERIFY(newAnnouncementId() != newAnnouncementId());
}

void tst_landiscovery::targetsComeFromTheEnvironment()
{
    QCOMPARE(LanAnnouncer::defaultTargets(), QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)});
    // Blanks after commas are tolerated, and an entry that is not an address is dropped.
    qputenv("QUENZAR_DISCOVERY_TARGETS", "127.0.0.1, 127.0.0.2,not-an-address");
    const QList<QHostAddress> targets = LanAnnouncer::defaultTargets();
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the variable changed for the later tests.
    qputenv("QUENZAR_DISCOVERY_TARGETS", "127.0.0.1");
    QCOMPARE(targets, (QList<QHostAddress>{QHostAddress("127.0.0.1"), QHostAddress("127.0.0.2")}));

    qputenv("QUENZAR_DISCOVERY_PORT", "7999");
    QCOMPARE(discoveryPort(), quint16(7999));
    // A value above 65535 falls back to the default 7773, and so does an unset variable.
    qputenv("QUENZAR_DISCOVERY_PORT", "70000");
    QCOMPARE(discoveryPort(), quint16(7773));
    qunsetenv("QUENZAR_DISCOVERY_PORT");
    QCOMPARE(discoveryPort(), quint16(7773));
}

void tst_landiscovery::announcedGameAppearsChangesAndLeaves()
{
    LanGameList list;
    QVERIFY(list.listen(0));
    // Created on the heap so that deleting it mid-test ends the host, whose farewell is checked
    // below.
    auto *announcer = new LanAnnouncer;
    announcer->setDiscoveryPort(list.port());
    announcer->start(QStringLiteral("Ann"), 7772, 1);
    QVERIFY(announcer->isRunning());

    QTRY_COMPARE_WITH_TIMEOUT(list.games().size(), 1, 30000);
    LanGame game = list.games().first();
    QCOMPARE(game.name, QStringLiteral("Ann"));
    QCOMPARE(game.address, QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(game.port, quint16(7772));
    QCOMPARE(game.seatsTaken, 1);
    QCOMPARE(game.seatsTotal, 6);

    announcer->setSeats(3);
    // value(0) yields a default LanGame while the list is empty, so the polled condition never
    // reads past the end.
    QTRY_COMPARE_WITH_TIMEOUT(list.games().value(0).seatsTaken, 3, 30000);
    QCOMPARE(list.games().size(), 1);

    // The host ends: its farewell removes the game at once.
    delete announcer;
    QTRY_COMPARE_WITH_TIMEOUT(list.games().size(), 0, 30000);
}

void tst_landiscovery::twoHostsWithOneNameStayApart()
{
    LanGameList list;
    QVERIFY(list.listen(0));
    LanAnnouncer first;
    LanAnnouncer second;
    first.setDiscoveryPort(list.port());
    second.setDiscoveryPort(list.port());
    first.start(QStringLiteral("Ann"), 7772, 2);
    // Same name and port, but each announcer has its own id, so the list holds two games; stopping
    // the first removes only its entry and leaves the one with five seats taken.
    second.start(QStringLiteral("Ann"), 7772, 5);
    QTRY_COMPARE_WITH_TIMEOUT(list.games().size(), 2, 30000);

    first.stop();
    QVERIFY(!first.isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(list.games().size(), 1, 30000);
    QCOMPARE(list.games().first().seatsTaken, 5);
}

void tst_landiscovery::silentHostExpires()
{
    LanGameList list;
    QVERIFY(list.listen(0));
    // With a short expiry the game appears and is then dropped when no further announcement comes,
    // so gamesChanged fires exactly twice.
    list.setExpiry(300);
    QSignalSpy changes(&list, &LanGameList::gamesChanged);
    // A host that announced once and then vanished without a farewell.
    sendRaw(list.port(), "QZGAME 00000001 7772 1 6 Gone");
    QTRY_COMPARE_WITH_TIMEOUT(list.games().size(), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(list.games().size(), 0, 30000);
    QCOMPARE(changes.count(), 2);
}

void tst_landiscovery::floodFromOneAddressKeepsItsLatestFew()
{
    LanGameList list;
    QVERIFY(list.listen(0));
    // Twenty more games than the whole list can hold, all sent from 127.0.0.1.
    const int sent = LanGameList::MaxGames + 20;
    for (int i = 0; i < sent; ++i)
        sendRaw(list.port(), forgedGame(i));
    // Waiting for the last id shows that every datagram has been read. The list then keeps only
    // the newest MaxGamesPerAddress games from that address, and the oldest of these, sent at
    // index sent - MaxGamesPerAddress, comes first.
    QTRY_VERIFY_WITH_TIMEOUT(listHolds(list, QHostAddress(QHostAddress::LocalHost), forgedGame(sent - 1).mid(7, 8)), 30000);
    QCOMPARE(list.games().size(), LanGameList::MaxGamesPerAddress);
    QCOMPARE(list.games().first().id, forgedGame(sent - LanGameList::MaxGamesPerAddress).mid(7, 8));
}

void tst_landiscovery::forgeryFromAnotherAddressLeavesTheGameAlone_data()
{
    QTest::addColumn<QByteArray>("forgery");
    QTest::addColumn<int>("gamesAfter");
    // Each forgery reuses the real game's id from 127.0.0.2. A changed announcement becomes a
    // separate game beside the real one, making two, while a goodbye from the wrong address
    // removes nothing, leaving one.
    QTest::newRow("rename") << QByteArray("QZGAME 0000a11e 7772 1 6 Mallory") << 2;
    QTest::newRow("re-port") << QByteArray("QZGAME 0000a11e 9999 1 6 Ann") << 2;
    QTest::newRow("fill the seats") << QByteArray("QZGAME 0000a11e 7772 6 6 Ann") << 2;
    QTest::newRow("withdraw") << QByteArray("QZBYE 0000a11e 7772") << 1;
}

void tst_landiscovery::forgeryFromAnotherAddressLeavesTheGameAlone()
{
    QFETCH(QByteArray, forgery);
    QFETCH(int, gamesAfter);
    LanGameList list;
    QVERIFY(list.listen(0));
    const QHostAddress host(QHostAddress::LocalHost);
    const QHostAddress forger(QStringLiteral("127.0.0.2"));
    const QHostAddress witness(QStringLiteral("127.0.0.3"));
    sendRaw(list.port(), "QZGAME 0000a11e 7772 1 6 Ann", host);
    QTRY_COMPARE_WITH_TIMEOUT(list.games().size(), 1, 30000);

    sendRaw(list.port(), forgery, forger);
    // Read in order: once the witness is in, the forgery was read too.
    sendRaw(list.port(), forgedGame(0xbeef, "Witness"), witness);
    QTRY_VERIFY_WITH_TIMEOUT(listHolds(list, witness, "0000beef"), 30000);

    // The witness adds one entry, and the first entry is still the real host's game, unchanged in
    // name, port and seats.
    QCOMPARE(list.games().size(), gamesAfter + 1);
    const LanGame game = list.games().first();
    QCOMPARE(game.address, host);
    QCOMPARE(game.name, QStringLiteral("Ann"));
    QCOMPARE(game.port, quint16(7772));
    QCOMPARE(game.seatsTaken, 1);

    // The real host still can.
    sendRaw(list.port(), "QZBYE 0000a11e 7772", host);
    QTRY_VERIFY_WITH_TIMEOUT(!listHolds(list, host, "0000a11e"), 30000);
}

void tst_landiscovery::fullListMakesRoomForALiveGame()
{
    LanGameList list;
    QVERIFY(list.listen(0));
    for (int i = 0; i < LanGameList::MaxGames; ++i)
        sendRaw(list.port(), forgedGame(i), QHostAddress(QStringLiteral("127.0.1.%1").arg(i + 1)));
    QTRY_COMPARE_WITH_TIMEOUT(list.games().size(), LanGameList::MaxGames, 30000);
    // The first forger speaks again, so the second is now the least recently heard.
    sendRaw(list.port(), forgedGame(0), QHostAddress(QStringLiteral("127.0.1.1")));

    sendRaw(list.port(), "QZGAME 0000a11e 7772 1 6 Ann");
    QTRY_VERIFY_WITH_TIMEOUT(listHolds(list, QHostAddress(QHostAddress::LocalHost), "0000a11e"), 30000);
    QCOMPARE(list.games().size(), LanGameList::MaxGames);
    QVERIFY(listHolds(list, QHostAddress(QStringLiteral("127.0.1.1")), "00000000"));
    QVERIFY(!listHolds(list, QHostAddress(QStringLiteral("127.0.1.2")), "00000001"));
}

void tst_landiscovery::hostHeardOnItsOwnNetworkAddressStaysOneGame()
{
    // A host on this machine reaches the lobby over the loop-back and, by its
    // broadcasts, from its network address; sent here to 127.0.0.1 from that
    // address, as the broadcast would arrive.
    QHostAddress own;
    // Takes the last non-loop-back IPv4 address reported, if there is one.
    for (const QHostAddress &address : QNetworkInterface::allAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            own = address;
    if (own.isNull())
        QSKIP("this machine has no network address besides the loop-back");

    LanGameList list;
    QVERIFY(list.listen(0));
    sendRaw(list.port(), "QZGAME 0000a11e 7772 1 6 Ann", own);
    sendRaw(list.port(), "QZGAME 0000a11e 7772 2 6 Ann");
    QTRY_COMPARE_WITH_TIMEOUT(list.games().value(0).seatsTaken, 2, 30000);
    QCOMPARE(list.games().size(), 1);
    QCOMPARE(list.games().first().address, QHostAddress(QHostAddress::LocalHost));
    // A goodbye from the network address removes that entry, whereas a goodbye from a foreign
    // address in the forgery test removes nothing.
    sendRaw(list.port(), "QZBYE 0000a11e 7772", own);
    QTRY_COMPARE_WITH_TIMEOUT(list.games().size(), 0, 30000);
}

QTEST_MAIN(tst_landiscovery)
#include "tst_landiscovery.moc"
