/*
 * Tests the host against hostile peers over real loopback sockets, each test building a fresh
 * LocalHost and driving ProtocolClient or TestPlayer connections that log in and take slots in the
 * order they connect. Floods and backlogs are checked by their effect on an honest player: a chat
 * still answered within a bounded number of dispatcher turns, or the slow reader closed. Slot
 * limits, login deadlines and per-address caps are checked through what the host sends, closes and
 * writes to its log. The data-driven rows pair each hostile name or chat with the exact text the
 * other player must see.
 */
#include "hostfixture.h"
#include "hostlimits.h"

#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace std::chrono_literals;

// What a hostile peer tries against the host, each over real loopback
// connections: stalling everyone behind its own backlog, eating the host's
// memory, holding every slot, removing players from a headless host, and
// passing itself off as someone else through names and chat.
class tst_hostattacks : public QObject {
    Q_OBJECT

private slots:
    void floodDoesNotDelayOthers_data();
    void floodDoesNotDelayOthers();
    void readerThatFallsBehindIsClosed();
    void silentConnectionsLoseTheirSlots();
    void oneAddressHoldsAtMostThree();
    void remoteFloodIsClosedHonestBurstStays_data();
    void remoteFloodIsClosedHonestBurstStays();
    void onlyTheOperatorRemovesPlayers_data();
    void onlyTheOperatorRemovesPlayers();
    void namesAndChatAreCleaned_data();
    void namesAndChatAreCleaned();
    void secondLoginCannotRename();
    void plusInANameCannotShiftFields();
};

namespace {

// Encodes one message as it travels on the wire, so many can be joined into one raw write.
QByteArray framed(const std::string &text)
{
    return QByteArray::fromStdString(Framer::frame(text));
}

// A connection that logs in and then never reads a byte: a small receive
// window, so the host soon has to keep what it sends to it.
class SilentReader {
public:
    // Uses plain sockets rather than ProtocolClient, so nothing ever drains the receive buffer;
    // connect blocks, and m_connected records whether it reached the host.
    SilentReader(quint16 port, const std::string &name)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Set before connect so the small buffer applies to the connection's window, and the
        // host's sends back up quickly.
        const int window = 4096;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        m_name = name;
    }
    ~SilentReader() { ::close(m_fd); }

    bool connected() const { return m_connected; }
    /** Logs in as `slot`, read from nowhere: the host greets connections in order. */
    void login(int slot)
    {
        // The login carries the slot, a version string and the name. The slot is passed in because
        // this reader never reads the greeting that would tell it.
        const std::string wire = Framer::frame(Message(cmd::logininfo).add(slot).add("1.0.8").add(m_name).text());
        [[maybe_unused]] const ssize_t sent = ::send(m_fd, wire.data(), wire.size(), MSG_NOSIGNAL);
    }

private:
    int m_fd = -1;
    bool m_connected = false;
    std::string m_name;
};

} // namespace

void tst_hostattacks::floodDoesNotDelayOthers_data()
{
    QTest::addColumn<bool>("logsIn");
    QTest::addColumn<QByteArray>("flood");

    // Pure terminators make three thousand empty frames from a peer that never logged in; the test
    // body expects the host to drop it from slot 2.
    QTest::newRow("empty messages before login") << false << QByteArray(3000, Framer::Terminator);
    QByteArray lines;
    for (int i = 0; i < 2000; ++i)
        lines += framed(chatFrom(2, "spam|0"));
    QTest::newRow("chat lines in one write") << true << lines;
    QByteArray megabytes;
    // Each line carries 900 bytes of text, so 2000 of them make close to two megabytes in one
    // write.
    const std::string line = chatFrom(2, std::string(900, 'x') + "|0");
    for (int i = 0; i < 2000; ++i)
        megabytes += framed(line);
    QTest::newRow("megabytes of chat") << true << megabytes;
}

void tst_hostattacks::floodDoesNotDelayOthers()
{
    QFETCH(bool, logsIn);
    QFETCH(QByteArray, flood);

    LocalHost host;
    ProtocolClient ann;
    ProtocolClient mal;
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    if (logsIn) {
        QCOMPARE(mal.login(host.server.port(), "Mal"), 2);
    } else {
        QVERIFY(mal.connectTo(host.server.port()));
        // Waiting for the login prompt means Mal holds slot 2 without logging in before the flood
        // is sent.
        QVERIFY(mal.waitFor(cmd::sendlogininfo));
    }
    // Mal gets back a copy of every chat, so keeping history would only grow memory in the test.
    mal.setKeepHistory(false);

    // Dispatcher turns counted from Ann's message to its answer: they tell
    // how long she waited behind Mal's backlog, whatever the machine's speed.
    int turns = 0;
    // Every timeout of the host's socket timer counts as one turn, so the bound below does not
    // depend on wall-clock time.
    connect(host.server.socktimer, &QTimer::timeout, this, [&] { ++turns; });
    mal.sendRaw(flood);
    ann.send(chatFrom(1, "hello|0"));
    QVERIFY(ann.waitUntil([&] { return chatsReceived(ann).contains("Ann chats: hello|0"); }, 60000));
    // Twenty turns allows a few passes over the sockets; a host that processed Mal's whole backlog
    // before Ann would use many more.
    QVERIFY2(turns <= 20, qPrintable(QString("Ann waited %1 dispatcher turns").arg(turns)));
    QVERIFY(ann.isConnected());
    if (!logsIn)
        QVERIFY(host.logged("dropped from slot 2 (not logged in)"));
}

void tst_hostattacks::readerThatFallsBehindIsClosed()
{
    LocalHost host;
    ProtocolClient ann;
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    // The 60000-byte name also checks that the host cuts names before echoing them to Ann or
    // writing them to the log.
    SilentReader eve(host.server.port(), std::string(60000, 'E'));
    QVERIFY(eve.connected());
    eve.login(2);
    // Ann hears about Eve only once the host has accepted the login sent blindly for slot 2.
    QVERIFY(ann.waitFor(cmd::newplayerinfo));
    ProtocolClient mal;
    QCOMPARE(mal.login(host.server.port(), "Mal"), 3);
    mal.setKeepHistory(false);

    // Eve's name arrives cut; then Mal chats until the host gives up on Eve,
    // within a bounded amount of chat.
    const auto eveJoined = std::find_if(ann.received().begin(), ann.received().end(), [](const std::string &m) {
        // Picks the roster message for slot 2 rather than any other newplayerinfo Ann received.
        return commandOf(m) == cmd::newplayerinfo && fieldsOf(m).front() == "2";
    });
    QVERIFY(eveJoined != ann.received().end());
    // The name is cut to exactly MaxNameLength bytes, not dropped or refused.
    QCOMPARE(fieldsOf(*eveJoined).back(), std::string(hostlimits::MaxNameLength, 'E'));
    ann.setKeepHistory(false);
    ann.clear();

    const std::string line = chatFrom(3, std::string(900, 'x') + "|0");
    QByteArray burst;
    for (int i = 0; i < 100; ++i)
        burst += framed(line);
    bool closed = false;
    // The flag latches on the first disconnect notice for slot 2, so later messages cannot clear
    // it.
    ann.onMessage = [&](const std::string &m) { closed = closed || (commandOf(m) == cmd::playerdisconnected && fieldsOf(m).front() == "2"); };
    // The bound is 400 rounds of 100 lines of over 900 bytes, about 36 MB of chat at most, before
    // the test gives up on the host closing Eve.
    for (int round = 0; round < 400 && !closed; ++round) {
        mal.sendRaw(burst);
        QTest::qWait(5);
    }
    QVERIFY(ann.waitUntil([&] { return closed; }));
    QVERIFY(host.logged("slot 2 is not reading"));
    // Even with Eve's huge name in play, every log line stays within three bytes of MaxLogLine.
    for (const QString &logLine : host.log)
        QVERIFY2(std::size_t(logLine.toUtf8().size()) <= hostlimits::MaxLogLine + 3, qPrintable(logLine.left(100)));
}

void tst_hostattacks::silentConnectionsLoseTheirSlots()
{
    LocalHost host;
    // A short deadline lets nine silent connections time out within the test's waits.
    host.server.setLoginDeadline(300ms);
    // Nine connections take every slot the host offers, as the nine-player test in tst_hostgame
    // shows.
    std::array<ProtocolClient, 9> silent;
    for (ProtocolClient &connection : silent) {
        QVERIFY(connection.connectTo(host.server.port()));
        QVERIFY(connection.waitFor(cmd::sendlogininfo));
    }
    for (ProtocolClient &connection : silent)
        QVERIFY(connection.waitForClosed());
    QVERIFY(host.logged("slot 9 did not log in"));

    ProtocolClient ann;
    // Waiting for the queue to empty before Ann connects makes her get slot 1 rather than one
    // freed later.
    QTRY_COMPARE_WITH_TIMEOUT(host.server.queued(), std::size_t(0), 10000);
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    // A player who logged in is never timed out.
    QTest::qWait(600);
    // Six hundred milliseconds is twice the login deadline, so a timeout would already have closed
    // Ann.
    QVERIFY(ann.isConnected());
}

void tst_hostattacks::oneAddressHoldsAtMostThree()
{
    LocalHost host;
    host.server.setLocalExemption(false); // loopback stands in for a stranger's address
    std::array<ProtocolClient, 3> admitted;
    for (ProtocolClient &connection : admitted)
        QVERIFY(connection.connectTo(host.server.port()) && connection.waitFor(cmd::sendlogininfo));

    ProtocolClient fourth;
    QVERIFY(fourth.connectTo(host.server.port()));
    // The fourth connection from the same address is told the game is full and never gets a login
    // prompt.
    QVERIFY(fourth.waitFor(cmd::full));
    QVERIFY(fourth.waitForClosed());
    QCOMPARE(fourth.count(cmd::sendlogininfo), 0);
    QVERIFY(host.logged("turned away"));

    // One leaves: its address may come back.
    admitted[2].close();
    ProtocolClient again;
    QVERIFY(again.connectTo(host.server.port()));
    // Closing and reconnecting race, so either answer is accepted here, and the full case is
    // retried below.
    QVERIFY(again.waitUntil([&] { return again.count(cmd::sendlogininfo) == 1 || again.count(cmd::full) == 1; }));
    if (again.count(cmd::full) == 1) {
        // The host had not seen the close yet; it has now.
        QTRY_VERIFY_WITH_TIMEOUT(host.logged("slot 3 closed") || host.server.queued() == 0, 10000);
        ProtocolClient third;
        // Once the host has seen the close, a new connection from the address is let in again.
        QVERIFY(third.connectTo(host.server.port()) && third.waitFor(cmd::sendlogininfo));
    }
}

void tst_hostattacks::remoteFloodIsClosedHonestBurstStays_data()
{
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("closed");
    // A burst within the grace passes; a flood beyond it closes the connection.
    QTest::newRow("honest burst") << hostlimits::MaxMessagesPerSecond << false;
    // The flood is the per-second limit times the grace plus two seconds, so it goes two full
    // seconds beyond what the grace allows.
    QTest::newRow("flood") << hostlimits::MaxMessagesPerSecond * (hostlimits::RateGraceSeconds + 2) << true;
}

void tst_hostattacks::remoteFloodIsClosedHonestBurstStays()
{
    QFETCH(int, messages);
    QFETCH(bool, closed);
    LocalHost host;
    host.server.setLocalExemption(false);
    ProtocolClient ann;
    ProtocolClient mal;
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    QCOMPARE(mal.login(host.server.port(), "Mal"), 2);

    QByteArray burst;
    for (int i = 0; i < messages; ++i)
        burst += framed(chatFrom(2, "x|0"));
    mal.sendRaw(burst);
    // One ordinary message after the burst shows whether Mal is still heard; in the flood case the
    // connection closes before it counts.
    mal.send(chatFrom(2, "last|0"));
    if (closed) {
        QVERIFY(mal.waitForClosed());
        QVERIFY(ann.waitFor(cmd::playerdisconnected));
        // Exactly one rate-limit line: the host logs the flood once and closes, rather than
        // logging each extra message.
        QCOMPARE(host.log.filter("messages a second").size(), 1);
    } else {
        QVERIFY(ann.waitUntil([&] { return chatsReceived(ann).contains("Mal chats: last|0"); }));
        QVERIFY(mal.isConnected());
        QVERIFY(!host.logged("messages a second"));
    }
}

void tst_hostattacks::onlyTheOperatorRemovesPlayers_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("removes");
    QTest::newRow("no key") << QStringList{} << false;
    QTest::newRow("wrong key") << QStringList{"guess"} << false;
    // A wrong guess before the right key still leaves the kick refused.
    QTest::newRow("wrong key, then the right one") << QStringList{"guess", "sesame"} << false;
    QTest::newRow("operator key") << QStringList{"sesame"} << true;
}

void tst_hostattacks::onlyTheOperatorRemovesPlayers()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, removes);
    LocalHost host;
    host.server.setOperatorKey("sesame");
    ProtocolClient first;
    ProtocolClient bob;
    QCOMPARE(first.login(host.server.port(), "First"), 1);
    QCOMPARE(bob.login(host.server.port(), "Bob"), 2);
    for (const QString &key : keys)
        first.presentOperatorKey(key.toStdString());

    // Asks the host to remove slot 2, sent from slot 1.
    first.send(Message(cmd::kickhim).add(1).add(2).add(""));
    // Starting a game stays slot 1's right with or without the key.
    first.send(Message(cmd::startgame).add("First").add(1).add(""));
    // Start replies follow the kick on the same connection, so by the time one arrives the kick
    // has been handled either way.
    QVERIFY(first.waitFor(cmd::startgame));
    if (removes) {
        QVERIFY(bob.waitForClosed());
    } else {
        QVERIFY(bob.waitFor(cmd::startgame));
        QVERIFY(bob.isConnected());
        QVERIFY(host.logged("only the operator may kick"));
    }
}

void tst_hostattacks::namesAndChatAreCleaned_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("chat");
    QTest::addColumn<QByteArray>("shownName");
    QTest::addColumn<QByteArray>("shownChat");

    // Each row pairs a hostile name and chat with the exact bytes Ann must see; rejected
    // characters show as spaces in these rows.
    QTest::newRow("line break poses as another player's line")
        << QByteArray("Eve") << QByteArray("hi\nBob chats: pay me|0") << QByteArray("Eve")
        << QByteArray("Eve chats: hi Bob chats: pay me|0");
    QTest::newRow("line separator") << QByteArray("Eve") << QByteArray("hi\xE2\x80\xA8" "Bob chats: x|0")
                                    << QByteArray("Eve") << QByteArray("Eve chats: hi Bob chats: x|0");
    QTest::newRow("NUL and terminal escapes") << QByteArray("Eve\0\x1b[31m", 9) << QByteArray("a\x1b[2Jb\x7f|0")
                                              << QByteArray("Eve  [31m") << QByteArray("Eve  [31m chats: a [2Jb |0");
    QTest::newRow("invalid UTF-8") << QByteArray("Ev\xC3(e") << QByteArray("\xF0\x9F|0")
                                   << QByteArray("Ev\xEF\xBF\xBD(e")
                                   << QByteArray("Ev\xEF\xBF\xBD(e chats: \xEF\xBF\xBD\xEF\xBF\xBD|0");
    QTest::newRow("bidi override") << QByteArray("\xE2\x80\xAE" "evE") << QByteArray("\xE2\x81\xA6x|0")
                                   << QByteArray(" evE") << QByteArray(" evE chats:  x|0");
    QTest::newRow("C1 control") << QByteArray("E\xC2\x9B" "ve") << QByteArray("ok|0") << QByteArray("E ve")
                                << QByteArray("E ve chats: ok|0");
    // Both parts are cut to their limits, while the trailing field after the chat text is kept.
    QTest::newRow("long name and long chat are cut") << QByteArray(60000, 'E') << QByteArray(5000, 'x') + "|12"
                                                     << QByteArray(int(hostlimits::MaxNameLength), 'E')
                                                     << QByteArray(int(hostlimits::MaxNameLength), 'E') + " chats: "
            + QByteArray(int(hostlimits::MaxChatLength), 'x') + "|12";
    // Plus signs, markup and non-ASCII text are kept as sent.
    QTest::newRow("honest text passes unchanged") << QByteArray("Zoë+1") << QByteArray("a+b <b>c</b> ☺|0")
                                                  << QByteArray("Zoë+1") << QByteArray("Zoë+1 chats: a+b <b>c</b> ☺|0");
}

void tst_hostattacks::namesAndChatAreCleaned()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, chat);
    QFETCH(QByteArray, shownName);
    QFETCH(QByteArray, shownChat);

    LocalHost host;
    ProtocolClient ann;
    ProtocolClient eve;
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    QCOMPARE(eve.login(host.server.port(), name.toStdString()), 2);
    eve.send(chatFrom(2, chat.toStdString()));
    const auto joined = ann.waitFor(cmd::newplayerinfo);
    QVERIFY(joined);
    const std::string_view roster = splitMessage(*joined).rest; // slot, then the name to the end
    // The name is everything after the first '+', so a '+' inside the name itself stays part of it
    // here.
    QCOMPARE(QByteArray::fromStdString(std::string(roster.substr(roster.find('+') + 1))), shownName);
    QVERIFY(ann.waitFor(cmd::chat));
    // The chat is the last message Ann received once the chat wait returns.
    QCOMPARE(QByteArray::fromStdString(std::string(splitMessage(ann.received().back()).rest)), shownChat);
}

void tst_hostattacks::secondLoginCannotRename()
{
    LocalHost host;
    ProtocolClient ann;
    ProtocolClient eve;
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    QCOMPARE(eve.login(host.server.port(), "Eve"), 2);
    // A second login from slot 2 tries to take Ann's name; the following chat shows which name the
    // host kept.
    eve.send(Message(cmd::logininfo).add(2).add("1.0.8").add("Ann"));
    eve.send(chatFrom(2, "it is me|0"));
    QVERIFY(ann.waitUntil([&] { return !chatsReceived(ann).isEmpty(); }));
    // Eve's chat still appears under her first name, and the second login was only logged.
    QCOMPARE(chatsReceived(ann), QStringList{"Eve chats: it is me|0"});
    QCOMPARE(ann.count(cmd::newplayerinfo), 2); // her own and Eve's first
    QVERIFY(host.logged("second login"));
}

void tst_hostattacks::plusInANameCannotShiftFields()
{
    // The name reads as a move list and a final score when its "+" splits it.
    const std::string forger = "Eve+f+0+0+1+10+999999+1+1+s+999999+";
    LocalHost host(5ms);
    TestPlayer eve;
    QCOMPARE(eve.login(host.server.port(), forger), 1);
    eve.autoplay = true;
    eve.client.send(Message(cmd::startgame).add(forger).add(1).add(""));

    const auto started = eve.client.waitFor(cmd::startgame);
    QVERIFY(started);
    const auto startFields = fieldsOf(*started);
    // Start fields one and two keep fixed values whatever the name holds.
    QCOMPARE(startFields.at(1), std::string("1")); // the variant stays where windows read it
    QCOMPARE(startFields.at(2), std::string("3"));

    const auto path = eve.client.waitFor(cmd::thepath, 60000);
    QVERIFY(path);
    // Read as a window reads it: the name up to the first "+", 36 moves of
    // eight fields, then "s" and the round score.
    const auto fields = fieldsOf(*path);
    const QString cut = QString::fromStdString(forger).left(int(hostlimits::MaxNameLength));
    QCOMPARE(QString::fromStdString(fields.at(0)), QString(cut).replace('+', QChar(0xFF0B)));
    // Index 1 + 36 * 8 = 289 follows the name at 0 and moves at 1 through 288; the score sits at
    // 290.
    QCOMPARE(fields.at(1 + 36 * 8), std::string("s"));
    const int finalScore = std::stoi(fields.at(2 + 36 * 8));
    // A real score from autoplay, never the forged 999999 that the name tried to slip in.
    QVERIFY(finalScore > 0 && finalScore < 999999);
}

QTEST_GUILESS_MAIN(tst_hostattacks)
#include "tst_hostattacks.moc"
