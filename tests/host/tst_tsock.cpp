/*
 * Exercises TSock over real loopback connections. connectPair builds the setup most tests need: a
 * listener on a port the system picks, a client aimed at it, and the socket the listener hands
 * back from Accept. drain gathers bytes from one socket until an expected count has arrived or ten
 * seconds pass with no read, so a short result fails the comparison instead of hanging the run.
 * Each test builds its own sockets, so nothing is shared between tests.
 */
#include "tsock.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

// The socket class over real loopback connections: its error texts, the
// order of its events, the cap on one read and what happens to bytes still
// queued when a socket closes.
class tst_tsock : public QObject {
    Q_OBJECT

private slots:
    void takenPortRaisesBindingError();
    void operationsOnTheWrongKindOfSocketRaise_data();
    void operationsOnTheWrongKindOfSocketRaise();
    void bytesTravelBothWays();
    void oneReadTakesAtMost32KiB();
    void peerCloseReportsDisconnectThenSocketClosedOnce();
    void ownCloseReportsSocketClosedOnceListenerNever();
    void refusedConnectReportsAnErrorNotAClose();
    void closeStillDeliversQueuedBytes();

private:
    // The two owned sockets are freed with the Pair; accepted is a raw pointer because the
    // listener is its parent, as bytesTravelBothWays checks.
    struct Pair {
        std::unique_ptr<TSock> listener;
        std::unique_ptr<TSock> client;
        // Stays null when the accept or the client's connect did not happen in time; callers check
        // it before use.
        TSock *accepted = nullptr;
    };
    static Pair connectPair();
    static QByteArray drain(TSock *sock, qint64 expected, qint64 *largestRead = nullptr);
};

// Builds the pair in the order a connection needs: listen first, then read the chosen port, then
// open the client.
tst_tsock::Pair tst_tsock::connectPair()
{
    Pair pair;
    pair.listener = std::make_unique<TSock>();
    // Port "0" lets the system choose a free port, read back through localPort before the client
    // is aimed at it.
    pair.listener->setPortName("0");
    pair.listener->setListen(true);
    // The spy is attached before Open so an accept signalled during the wait is not missed.
    QSignalSpy accepts(pair.listener.get(), &TSock::OnAccept);
    pair.client = std::make_unique<TSock>();
    pair.client->setHostName("127.0.0.1");
    pair.client->setPortName(QString::number(pair.listener->localPort()));
    pair.client->Open();
    if (!accepts.wait(10000))
        return pair;
    pair.accepted = pair.listener->Accept();
    // The accepted side can exist before the client sees its own connect complete, so the client
    // is waited on separately.
    if (!QTest::qWaitFor([&] { return pair.client->connected(); }, 10000))
        pair.accepted = nullptr;
    return pair;
}

// Returns whatever arrived, which may be less than expected after a ten-second silence;
// largestRead, when given, is raised to the biggest single Receive.
QByteArray tst_tsock::drain(TSock *sock, qint64 expected, qint64 *largestRead)
{
    QByteArray all;
    QSignalSpy reads(sock, &TSock::OnRead);
    while (all.size() < expected) {
        // Waits only when nothing is buffered; bytes already queued are taken at once instead of
        // waiting for a new OnRead.
        if (sock->bytesAvailable() == 0 && !reads.wait(10000))
            break;
        // Receive hands back at most one capped read, so this inner loop empties the buffer in
        // several calls.
        while (sock->bytesAvailable() > 0) {
            const QByteArray chunk = sock->Receive();
            if (largestRead)
                *largestRead = std::max<qint64>(*largestRead, chunk.size());
            all += chunk;
        }
    }
    return all;
}

void tst_tsock::takenPortRaisesBindingError()
{
    TSock first;
    first.setPortName("0");
    first.setListen(true);
    QVERIFY(first.listening());

    TSock second;
    second.setPortName(QString::number(first.localPort()));
    // The bind is tried twice: once to check that it throws, once more to read the exception's
    // texts.
    QVERIFY_THROWS_EXCEPTION(ESockException, second.setListen(true));
    try {
        second.setListen(true);
    } catch (const ESockException &e) {
        QCOMPARE(QString(e.what()), QString("Listen - Error Binding Socket"));
        // "Port " is five characters, so six plus the number's digits covers the colon. For port
        // 45123 the first 11 characters must read "Port 45123:".
        QCOMPARE(QString::fromStdString(e.detail()).left(6 + QString::number(first.localPort()).size()),
                 "Port " + QString::number(first.localPort()) + ":");
        QVERIFY(QString::fromStdString(e.detail()).contains("another program already uses it"));
    }
    QVERIFY(!second.listening());
}

void tst_tsock::operationsOnTheWrongKindOfSocketRaise_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("error");
    QTest::newRow("send before connecting") << "fresh" << "send" << "Send - Socket Not Connected";
    QTest::newRow("send after closing") << "closed" << "send" << "Send - Socket Not Connected";
    QTest::newRow("send on a listener") << "listener" << "send" << "Send - Cannot Send On A Listener Socket";
    // The closed accepted socket is a connection, not a listener, so Accept must refuse it.
    QTest::newRow("accept on a connection") << "closed" << "accept" << "Accept - Socket Not In Listening Mode";
    QTest::newRow("accept before listening") << "fresh" << "accept" << "Accept - Socket Not In Listening Mode";
}

void tst_tsock::operationsOnTheWrongKindOfSocketRaise()
{
    QFETCH(QString, kind);
    QFETCH(QString, operation);
    QFETCH(QString, error);

    // Declared before fresh so the pair is destroyed after it; for the "closed" rows sock points
    // into the pair.
    Pair pair;
    TSock fresh;
    TSock *sock = &fresh;
    if (kind == "listener") {
        fresh.setPortName("0");
        fresh.setListen(true);
    } else if (kind == "closed") {
        pair = connectPair();
        QVERIFY(pair.accepted && pair.client->connected());
        pair.accepted->Close();
        sock = pair.accepted;
    }

    // Stays empty when nothing throws, so the comparison then fails and shows the missing error.
    QString raised;
    try {
        if (operation == "send")
            sock->Send("hello");
        else
            sock->Accept();
    } catch (const ESockException &e) {
        raised = e.what();
    }
    QCOMPARE(raised, error);
}

void tst_tsock::bytesTravelBothWays()
{
    Pair pair = connectPair();
    QVERIFY(pair.accepted && pair.client->connected());
    QCOMPARE(pair.accepted->hostName(), QString("127.0.0.1"));
    QCOMPARE(pair.accepted->portName(), pair.listener->portName());
    QCOMPARE(pair.accepted->parent(), pair.listener.get());

    pair.client->Send("to the host");
    QCOMPARE(drain(pair.accepted, 11), QByteArray("to the host"));
    pair.accepted->Send("to the player \xc3\xa9");
    // The string is 14 ASCII characters plus two non-ASCII bytes, so 16 bytes are expected.
    QCOMPARE(drain(pair.client.get(), 16), QByteArray("to the player \xc3\xa9"));
}

void tst_tsock::oneReadTakesAtMost32KiB()
{
    Pair pair = connectPair();
    QVERIFY(pair.accepted && pair.client->connected());
    // 300,000 bytes take several capped reads.
    QByteArray big(300 * 1000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char('a' + i % 26);
    pair.client->Send(std::string_view(big.constData(), big.size()));

    qint64 largest = 0;
    const QByteArray got = drain(pair.accepted, big.size(), &largest);
    QCOMPARE(got.size(), big.size());
    QVERIFY(got == big);
    // Proves at least one read happened, since largest starts at zero and is only raised.
    QVERIFY(largest > 0);
    QVERIFY(largest <= TSock::MaxRead);
}

void tst_tsock::peerCloseReportsDisconnectThenSocketClosedOnce()
{
    Pair pair = connectPair();
    QVERIFY(pair.accepted && pair.client->connected());
    QStringList events;
    connect(pair.accepted, &TSock::OnDisconnect, this, [&] { events << "disconnect"; });
    connect(pair.accepted, &TSock::OnInfo, this,
            [&](TSock *, TSock::SocketInfo kind, const QString &text) {
                // Error infos are left out so the list holds only the disconnect and the info
                // texts whose order is checked.
                if (kind != TSock::siError)
                    events << text;
            });

    pair.client->Close();
    QTRY_VERIFY_WITH_TIMEOUT(events.contains(TSock::SocketClosed), 10000);
    // Lets any late duplicate arrive before the list is compared, so "once" is really checked.
    QCoreApplication::processEvents();
    QCOMPARE(events, QStringList({"disconnect", TSock::SocketClosed}));
    QVERIFY(!pair.accepted->connected());
}

void tst_tsock::ownCloseReportsSocketClosedOnceListenerNever()
{
    Pair pair = connectPair();
    QVERIFY(pair.accepted && pair.client->connected());
    QSignalSpy clientInfo(pair.client.get(), &TSock::OnInfo);
    QSignalSpy listenerInfo(pair.listener.get(), &TSock::OnInfo);

    pair.client->Close();
    // The second Close must add no info; the count below is read without waiting, so Close reports
    // synchronously.
    pair.client->Close();
    pair.listener->Close();

    QCOMPARE(clientInfo.count(), 1);
    QCOMPARE(clientInfo.at(0).at(1).value<TSock::SocketInfo>(), TSock::siClose);
    QCOMPARE(clientInfo.at(0).at(2).toString(), TSock::SocketClosed);
    // Closing a listener reports nothing through OnInfo.
    QCOMPARE(listenerInfo.count(), 0);
    QVERIFY(!pair.listener->listening());
}

void tst_tsock::refusedConnectReportsAnErrorNotAClose()
{
    quint16 port = 0;
    {
        // The probe takes a free port and gives it up when it leaves this scope, so connecting to
        // that port is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    TSock sock;
    QStringList texts;
    QList<TSock::SocketInfo> kinds;
    connect(&sock, &TSock::OnInfo, this, [&](TSock *, TSock::SocketInfo kind, const QString &text) {
        kinds << kind;
        texts << text;
    });
    sock.setHostName("127.0.0.1");
    sock.setPortName(QString::number(port));
    sock.Open();
    QTRY_VERIFY_WITH_TIMEOUT(kinds.contains(TSock::siError), 10000);
    QVERIFY(!texts.contains(TSock::SocketClosed));
    QVERIFY(!sock.connected());
    // Closing after a failed connect must still not report SocketClosed.
    sock.Close();
    QVERIFY(!texts.contains(TSock::SocketClosed));
}

void tst_tsock::closeStillDeliversQueuedBytes()
{
    Pair pair = connectPair();
    QVERIFY(pair.accepted && pair.client->connected());
    // Two million bytes are far more than one read, so most of them are still queued when the
    // sender closes.
    const QByteArray big(2 * 1000 * 1000, 'q');
    pair.accepted->Send(std::string_view(big.constData(), big.size()));
    pair.accepted->Close();
    // The accepted socket is deleted right after Close; the bytes already sent must still reach
    // the client.
    delete pair.accepted;

    // The spy is attached after the close; drain's waits let the disconnect through, which the
    // count or a further wait then catches.
    QSignalSpy closed(pair.client.get(), &TSock::OnDisconnect);
    const QByteArray got = drain(pair.client.get(), big.size());
    QCOMPARE(got.size(), big.size());
    // Checks the count first because the disconnect may already have come during drain.
    QVERIFY(closed.count() == 1 || closed.wait(10000));
}

QTEST_GUILESS_MAIN(tst_tsock)
#include "tst_tsock.moc"
