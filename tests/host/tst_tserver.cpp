#include "hostfixture.h"

#include <QTcpServer>
#include <QTest>

// The host's transport over real loopback connections: how the byte stream
// is cut into messages, what a flood does, how a connection's end travels
// through the queue behind its messages, and that an idle host sleeps.
class tst_tserver : public QObject {
    Q_OBJECT

private slots:
    void streamIsCutAtTerminators_data();
    void streamIsCutAtTerminators();
    void floodClosesOnlyThatConnection();
    void messagesBeforeACloseKeepTheirSender();
    void kickedPlayersSlotIsFreedAndReused();
    void playerJoinsOverIPv6BesideIPv4();
    void idleHostRunsNoTimer();
    void peerTextCannotBreakALogLine_data();
    void peerTextCannotBreakALogLine();
};

void tst_tserver::streamIsCutAtTerminators_data()
{
    // Each chunk goes out as its own write, and the host has read it before
    // the next is sent. "{chat}" stands for a chat message's name and slot,
    // "~" for the terminator.
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QStringList>("relayed");
    QTest::newRow("two messages in one read")
        << QByteArrayList{"{chat}one|0~{chat}two|0~"} << QStringList{"one|0", "two|0"};
    QTest::newRow("one message split over two reads")
        << QByteArrayList{"{chat}spl", "it|0~"} << QStringList{"split|0"};
    QTest::newRow("end of one and start of the next in one read")
        << QByteArrayList{"{chat}fir", "st|0~{chat}sec", "ond|0~"} << QStringList{"first|0", "second|0"};
    QTest::newRow("terminator alone in its read") << QByteArrayList{"{chat}alone|0", "~"} << QStringList{"alone|0"};
    QTest::newRow("two terminators in a row")
        << QByteArrayList{"{chat}a|0~~{chat}b|0~"} << QStringList{"a|0", "b|0"};
    QTest::newRow("utf-8 text cut across reads")
        << QByteArrayList{"{chat}caf\xc3", "\xa9|0~"}
        << QStringList{QString::fromUtf8("caf\xc3\xa9|0")};
}

void tst_tserver::streamIsCutAtTerminators()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QStringList, relayed);

    LocalHost host;
    ProtocolClient ann;
    const int slot = ann.login(host.server.port(), "Ann");
    QCOMPARE(slot, 1);

    const QByteArray chatStart = QByteArray::fromStdString(Message(cmd::chat).add(slot).text()) + "+";
    std::size_t sentPending = 0;
    for (QByteArray bytes : chunks) {
        bytes.replace("{chat}", chatStart).replace('~', Framer::Terminator);
        ann.sendRaw(bytes);
        const qsizetype cut = bytes.lastIndexOf(Framer::Terminator);
        sentPending = cut < 0 ? sentPending + bytes.size() : bytes.size() - cut - 1;
        QTRY_COMPARE_WITH_TIMEOUT(host.server.pending(slot), sentPending, 10000);
    }
    // A last message shows that nothing else is still on its way.
    ann.send(chatFrom(slot, "end|0"));
    QVERIFY(ann.waitUntil([&] { return chatsReceived(ann).contains("Ann chats: end|0"); }));

    QStringList expected;
    for (const QString &text : relayed)
        expected << "Ann chats: " + text;
    expected << "Ann chats: end|0";
    QCOMPARE(chatsReceived(ann), expected);
    QVERIFY(ann.isConnected());
}

void tst_tserver::floodClosesOnlyThatConnection()
{
    LocalHost host;
    ProtocolClient ann;
    ProtocolClient bob;
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    QCOMPARE(bob.login(host.server.port(), "Bob"), 2);

    // Bob's last whole message still counts; then comes a never-ending one.
    QByteArray flood = QByteArray::fromStdString(Framer::frame(chatFrom(2, "last words|0")));
    flood += QByteArray::fromStdString(Message(cmd::chat).add(2).text()) + "+";
    flood += QByteArray(Framer::MaxPending + 1000, 'x');
    bob.sendRaw(flood);

    QVERIFY(bob.waitForClosed());
    QVERIFY(ann.waitFor(cmd::playerdisconnected));
    QVERIFY(host.logged("slot 2 sent more than"));
    QCOMPARE(chatsReceived(ann), QStringList{"Bob chats: last words|0"});

    ann.send(chatFrom(1, "still here|0"));
    QVERIFY(ann.waitUntil([&] { return chatsReceived(ann).size() == 2; }));
    QCOMPARE(chatsReceived(ann).last(), QString("Ann chats: still here|0"));
    QVERIFY(ann.isConnected());
}

void tst_tserver::messagesBeforeACloseKeepTheirSender()
{
    LocalHost host;
    ProtocolClient ann;
    auto bob = std::make_unique<ProtocolClient>();
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    QCOMPARE(bob->login(host.server.port(), "Bob"), 2);

    // The dispatcher is held while Bob's twenty messages wait in the queue
    // and Bob leaves; Cid arrives while all of them still wait.
    QByteArray burst;
    for (int i = 0; i < 20; ++i)
        burst += QByteArray::fromStdString(Framer::frame(chatFrom(2, "n" + std::to_string(i) + "|0")));
    host.server.socktimer->blockSignals(true);
    bob->sendRaw(burst);
    QTRY_COMPARE_WITH_TIMEOUT(host.server.queued(), std::size_t(20), 10000);
    bob->close();
    bob.reset();
    QTRY_COMPARE_WITH_TIMEOUT(host.server.queued(), std::size_t(21), 10000);
    host.server.socktimer->blockSignals(false);
    ProtocolClient cid;
    const int cidSlot = cid.login(host.server.port(), "Cid");
    QVERIFY(cidSlot == 2 || cidSlot == 3);

    QVERIFY(ann.waitUntil([&] { return ann.count(cmd::playerdisconnected) == 1; }));
    QStringList expected;
    for (int i = 0; i < 20; ++i)
        expected << QString("Bob chats: n%1|0").arg(i);
    QCOMPARE(chatsReceived(ann), expected);
    // Bob's departure reaches Ann after everything he said.
    const auto &all = ann.received();
    const auto lastChat = std::find_if(all.rbegin(), all.rend(),
                                       [](const std::string &m) { return commandOf(m) == cmd::chat; });
    const auto gone = std::find_if(all.begin(), all.end(),
                                   [](const std::string &m) { return commandOf(m) == cmd::playerdisconnected; });
    QVERIFY(gone > lastChat.base() - 1);
    QCOMPARE(fieldsOf(*gone), (std::vector<std::string>{"2", "Bob"}));

    // A slot freed under a running queue is handed out again, lowest first.
    ProtocolClient dan;
    QCOMPARE(dan.login(host.server.port(), "Dan"), cidSlot == 2 ? 3 : 2);
}

void tst_tserver::kickedPlayersSlotIsFreedAndReused()
{
    LocalHost host;
    ProtocolClient ann;
    ProtocolClient bob;
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    QCOMPARE(bob.login(host.server.port(), "Bob"), 2);

    ann.send(Message(cmd::kickhim).add(1).add(2).add(""));
    QVERIFY(bob.waitForClosed());
    const auto gone = ann.waitFor(cmd::playerdisconnected);
    QVERIFY(gone);
    QCOMPARE(fieldsOf(*gone), (std::vector<std::string>{"2", "Bob"}));

    ProtocolClient cid;
    QCOMPARE(cid.login(host.server.port(), "Cid"), 2);
}

void tst_tserver::playerJoinsOverIPv6BesideIPv4()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHostIPv6))
        QSKIP("this machine has no IPv6 loopback (::1)");
    probe.close();

    // One listener takes both: Ann on 127.0.0.1, Bob on ::1.
    LocalHost host;
    ProtocolClient ann;
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    ProtocolClient bob;
    bob.open(QStringLiteral("::1"), host.server.port());
    QVERIFY(bob.waitFor(cmd::sendlogininfo));
    QCOMPARE(bob.slot(), 2);
    bob.send(msg::LoginInfo{2, std::string(quenzarVersion), "Bob"}.text());
    const auto newcomer = ann.waitFor(cmd::newplayerinfo);
    QVERIFY(newcomer);
    QCOMPARE(fieldsOf(*newcomer).at(1), std::string("Bob"));
}

void tst_tserver::idleHostRunsNoTimer()
{
    LocalHost host;
    QVERIFY(!host.server.socktimer->isActive());
    QVERIFY(!host.server.Timer1->isActive());

    ProtocolClient ann;
    QCOMPARE(ann.login(host.server.port(), "Ann"), 1);
    QByteArray burst;
    for (int i = 0; i < 5; ++i)
        burst += QByteArray::fromStdString(Framer::frame(chatFrom(1, "hi|0")));
    ann.sendRaw(burst);
    QVERIFY(ann.waitUntil([&] { return chatsReceived(ann).size() == 5; }));

    QTRY_COMPARE_WITH_TIMEOUT(host.server.queued(), std::size_t(0), 10000);
    QVERIFY(!host.server.socktimer->isActive());
    QVERIFY(!host.server.Timer1->isActive());
}

void tst_tserver::peerTextCannotBreakALogLine_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("junk");
    QTest::newRow("line feed") << QByteArray("Eve\nwinner: Eve") << QByteArray("x\nround 9 started+1");
    QTest::newRow("carriage return") << QByteArray("Eve\rwinner: Eve") << QByteArray("x\r\nslot 1 kicked+1");
    QTest::newRow("other control bytes") << QByteArray("Eve\x1b[2J\x07") << QByteArray("\x01\x02\x7f\x1b[0m+1");
}

void tst_tserver::peerTextCannotBreakALogLine()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, junk);
    LocalHost host;
    ProtocolClient eve;
    QCOMPARE(eve.login(host.server.port(), name.toStdString()), 1);
    eve.send(junk.toStdString());
    eve.send(chatFrom(1, "end|0"));
    QVERIFY(eve.waitFor(cmd::chat)); // the junk before it has been handled too

    // Each event is one line of printable text: nothing a player sends can start a line of its own.
    QVERIFY(host.logged("logged in as Eve"));
    QVERIFY(host.logged("dropped from slot 1"));
    for (const QString &line : host.log) {
        for (const QChar c : line)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() != 0x7f, qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(tst_tserver)
#include "tst_tserver.moc"
