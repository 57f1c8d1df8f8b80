/*
 * Drives a HostLink against a QTcpServer on loopback that plays the host: the test writes raw
 * bytes from the host's end and watches the link's received, failed, closed and hostUnreachable
 * signals through QSignalSpy. init gives each test a freshly listening server and a new link, and
 * cleanup destroys the link before closing the server. connectLink is the shared handshake every
 * socket test starts with: the link connects, the server accepts, and the test waits until the
 * link itself reports the connection. One test drives queue and dispatchNext directly, with no
 * socket, to check how a single dispatch turn drains the messages waiting at its start.
 */
#include "dispatchtimer.h"
#include "framer.h"
#include "hostlink.h"
#include "patience.h"
#include "tsock.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

// The player's connection to the host over loopback: messages are cut at the
// terminator and handed on in arrival order, a host that never ends a message
// is cut off with a report, and a closed connection is reported once.
class tst_hostlink : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void messagesArriveWholeAndInOrder_data();
    void messagesArriveWholeAndInOrder();
    void sendFramesTheText();
    void hostThatNeverEndsAMessageIsCutOffAndReported();
    void closedConnectionIsReported();
    void closeIsHandledBehindTheMessagesBeforeIt();
    void oneTurnHandlesEverythingWaitingAtItsStart();
    void unreachableHostIsReportedAndTriedAgainUntilItIsUp();

private:
    /** Connects the link to the test's host and returns the host's end. */
    QTcpSocket *connectLink();

    // Listens on a port the system picks in init; serverPort tells connectHost where to go.
    QTcpServer m_host;
    // A pointer so that every test starts from a newly built link with no leftover queue or timer.
    std::unique_ptr<HostLink> m_link;
};

namespace {

// Each spy entry is one emission; its first argument is the message, read back as std::string in
// emission order.
std::vector<std::string> collected(QSignalSpy &spy)
{
    std::vector<std::string> messages;
    for (const QList<QVariant> &call : spy)
        messages.push_back(call.at(0).value<std::string>());
    return messages;
}
} // namespace

void tst_hostlink::init()
{
    // No port is given, so a free one is chosen; if listening fails, the test stops here because
    // nothing could connect.
    QVERIFY(m_host.listen(QHostAddress::LocalHost));
    m_link = std::make_unique<HostLink>();
}

void tst_hostlink::cleanup()
{
    // The link goes first, so it is torn down while the server is still there.
    m_link.reset();
    m_host.close();
}

QTcpSocket *tst_hostlink::connectLink()
{
    m_link->connectHost("127.0.0.1", m_host.serverPort());
    // Both waits are needed: the server accepting does not mean the link has seen its own
    // connection, hence the hostConnected wait; nullptr on either timeout lets callers fail at
    // QVERIFY(peer).
    if (!m_host.waitForNewConnection(QuickPatience))
        return nullptr;
    QTcpSocket *peer = m_host.nextPendingConnection();
    const bool up = QTest::qWaitFor([this] { return m_link->hostConnected(); }, QuickPatience);
    return up ? peer : nullptr;
}

void tst_hostlink::messagesArriveWholeAndInOrder_data()
{
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<QStringList>("messages");
    // Each list element is one write from the host; messages is what received must emit, in order.
    QTest::newRow("one write, three messages") << QList<QByteArray>{"a+1\xff" "b+2\xff" "c+3\xff"}
                                                << QStringList{"a+1", "b+2", "c+3"};
    // Trace: "CMD_cha" ends no message; the second write completes "CMD_chat+Ann+hi" at the
    // terminator, and the trailing "x+" has none, so nothing more is emitted.
    QTest::newRow("a message split over writes")
        << QList<QByteArray>{"CMD_cha", "t+Ann+hi\xff" "x+"} << QStringList{"CMD_chat+Ann+hi"};
    // Two terminators in a row give two empty messages before "z+", so empty frames are not
    // dropped.
    QTest::newRow("empty messages count") << QList<QByteArray>{"\xff\xff" "z+\xff"} << QStringList{"", "", "z+"};
}

void tst_hostlink::messagesArriveWholeAndInOrder()
{
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QStringList, messages);
    QSignalSpy received(m_link.get(), &HostLink::received);
    QTcpSocket *peer = connectLink();
    QVERIFY(peer);
    for (const QByteArray &bytes : writes) {
        peer->write(bytes);
        QVERIFY(peer->waitForBytesWritten(QuickPatience));
        // The pause lets each write arrive as its own read on the link's side, so reassembly
        // across reads is really exercised.
        QTest::qWait(20);
    }
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), messages.size(), QuickPatience);
    std::vector<std::string> expected;
    for (const QString &m : messages)
        expected.push_back(m.toStdString());
    QCOMPARE(collected(received), expected);
    // Once everything is delivered, the queue is empty and the dispatcher timer has stopped.
    QCOMPARE(m_link->waiting(), std::size_t(0));
    QVERIFY(!m_link->dispatcher()->isActive());
}

void tst_hostlink::sendFramesTheText()
{
    QTcpSocket *peer = connectLink();
    QVERIFY(peer);
    // The terminator inside the text is removed and one is added at the end: "CMD_chat+1+ab" is 13
    // bytes, plus the terminator makes the 14 awaited below.
    m_link->send("CMD_chat+1+a\xff" "b");
    // Waiting for all 14 bytes before readAll avoids comparing a partial delivery.
    QTRY_COMPARE_WITH_TIMEOUT(peer->bytesAvailable(), qint64(14), QuickPatience);
    QCOMPARE(peer->readAll(), QByteArray("CMD_chat+1+ab\xff"));
}

void tst_hostlink::hostThatNeverEndsAMessageIsCutOffAndReported()
{
    QSignalSpy received(m_link.get(), &HostLink::received);
    QSignalSpy failed(m_link.get(), &HostLink::failed);
    QSignalSpy closed(m_link.get(), &HostLink::closed);
    QTcpSocket *peer = connectLink();
    QVERIFY(peer);
    peer->write("ok+\xff");
    // One complete message, then MaxPending + 2 bytes with no terminator, more than the link will
    // hold unfinished.
    peer->write(QByteArray(int(Framer::MaxPending) + 2, 'x'));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, QuickPatience);
    // The report must name the limit itself.
    QVERIFY(failed.at(0).at(0).toString().contains(QString::number(Framer::MaxPending)));
    // The link drops the connection on its own side.
    QTRY_VERIFY_WITH_TIMEOUT(!m_link->hostConnected(), QuickPatience);
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, QuickPatience);
    QCOMPARE(collected(received), std::vector<std::string>{"ok+"});
    // The cut-off is reported once; the window stays up to show it.
    QTest::qWait(50);
    QCOMPARE(failed.size(), 1);
    // A disconnect the link made itself is not also reported as closed.
    QCOMPARE(closed.size(), 0);
}

void tst_hostlink::closedConnectionIsReported()
{
    QSignalSpy closed(m_link.get(), &HostLink::closed);
    QTcpSocket *peer = connectLink();
    QVERIFY(peer);
    peer->disconnectFromHost();
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, QuickPatience);
}

void tst_hostlink::closeIsHandledBehindTheMessagesBeforeIt()
{
    QStringList events;
    connect(m_link.get(), &HostLink::received, this,
            [&events](const std::string &message) { events << QString::fromStdString(message); });
    connect(m_link.get(), &HostLink::closed, this, [&events] { events << "closed"; });
    QTcpSocket *peer = connectLink();
    QVERIFY(peer);
    // What a host does to a tenth player: the last word, then the close at once.
    peer->write("CMD_full+\xff");
    // flush puts the message on the wire before the disconnect, so both reach the link back to
    // back.
    peer->flush();
    peer->disconnectFromHost();
    QTRY_VERIFY_WITH_TIMEOUT(events.contains("closed"), QuickPatience);
    QCOMPARE(events, QStringList({"CMD_full+", "closed"}));
}

void tst_hostlink::oneTurnHandlesEverythingWaitingAtItsStart()
{
    QStringList handled;
    // The handler queues another message in the middle of a turn.
    connect(m_link.get(), &HostLink::received, this, [this, &handled](const std::string &message) {
        handled << QString::fromStdString(message);
        if (message == "a+")
            m_link->queue("late+"); // arrives while the turn runs
    });
    for (const char *message : {"a+", "b+", "c+"})
        m_link->queue(message);
    // One turn handles a+, b+ and c+, the messages waiting when it began, even though late+ was
    // queued during it.
    m_link->dispatchNext();
    QCOMPARE(handled, QStringList({"a+", "b+", "c+"}));
    QCOMPARE(m_link->waiting(), std::size_t(1));
    // late+ is left for the next turn, and the dispatcher is armed again for it.
    QVERIFY(m_link->dispatcher()->isActive());
    m_link->dispatchNext();
    QCOMPARE(handled.last(), QString("late+"));
    QCOMPARE(m_link->waiting(), std::size_t(0));
}

QTEST_GUILESS_MAIN(tst_hostlink)
#include "tst_hostlink.moc"

void tst_hostlink::unreachableHostIsReportedAndTriedAgainUntilItIsUp()
{
    // A port nobody listens on yet: the joiner came before the host.
    const quint16 port = m_host.serverPort();
    // The port number is kept after closing, so the same port can be listened on again later.
    m_host.close();
    QSignalSpy unreachable(m_link.get(), &HostLink::hostUnreachable);
    QSignalSpy closed(m_link.get(), &HostLink::closed);
    // A short interval, so several retries fall within the 350 ms wait below.
    m_link->setRetryInterval(std::chrono::milliseconds(100));
    m_link->connectHost("127.0.0.1", port);
    QTRY_COMPARE_WITH_TIMEOUT(unreachable.size(), 1, Patience);
    // The report carries the host, the port and a reason, in that order.
    QCOMPARE(unreachable.at(0).at(0).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(unreachable.at(0).at(1).value<quint16>(), port);
    QVERIFY(!unreachable.at(0).at(2).toString().isEmpty()); // the system's reason
    // Several more refused attempts with the same reason say nothing new.
    QTest::qWait(350);
    // At 100 ms, about three more refused attempts fall inside 350 ms, yet still only one report.
    QCOMPARE(unreachable.size(), 1);
    QVERIFY(closed.isEmpty());

    // Listening again on the very port the link keeps retrying.
    QVERIFY(m_host.listen(QHostAddress::LocalHost, port));
    // The next attempt, on the link's own timer, gets in.
    QVERIFY(QTest::qWaitFor([this] { return m_link->hostConnected(); }, Patience));
    // The pending connection confirms it was this server that the link reached.
    QVERIFY(m_host.hasPendingConnections());
    QCOMPARE(unreachable.size(), 1);
}
