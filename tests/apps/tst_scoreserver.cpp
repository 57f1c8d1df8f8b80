// quenzar-scores over real loopback sockets: the real binary on an ephemeral
// port, a database in a temporary folder, raw HTTP so every byte is checked.
// With QUENZAR_SCORES_ENGINE=postgresql every test runs the same way on
// databases of a throwaway PostgreSQL cluster instead of SQLite files.

#include "scoresprocess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Runs the quenzar-scores server as a child process through ScoresServer and checks it from
// outside over loopback. Before each test, init gives it a fresh temporary folder, fresh databases
// and a default server started with the posting limits set to 0; tests that need other options
// start their own ScoresServer. Requests go out through httpGet, which sends one GET on a fresh
// connection and parses the reply strictly, or through RawClient, a bare POSIX socket for partial,
// slow, oversized or half-closed requests. listRows turns a list page back into rows with decoded
// names, so tests compare what a reader would see. StartTimeout bounds process waits, and
// ReplyTimeout bounds each wait for a connection or for more reply bytes.
constexpr int StartTimeout = 15000;
constexpr int ReplyTimeout = 15000;

// Paths the server answers. A score is posted as a plain GET to a post path, with name, date and
// score in the query as postTarget builds it. Each variant has its own list path and post path.
const QByteArray NormalList = "/counter/quenzar.shtml";
const QByteArray ClassicList = "/counter/reviruduzuvuzo2.shtml";
const QByteArray NormalPost = "/scgi-bin/quenzar.cgi";
const QByteArray ClassicPost = "/scgi-bin/reviruduzuvuzo2.cgi";
const QByteArray Installer = "/lobby/korvsetup.exe";

// A parsed reply. A status of 0 means httpGet got no connection, no blank line ending the head, a
// head with a bare LF, or a status line not starting with HTTP/1.
struct Reply
{
    int status = 0;
    QList<QByteArray> headerLines;
    QByteArray body;
    bool closedByServer = false;

    // Matches the name case-insensitively and returns the trimmed value of the first matching
    // line, or an empty array if none matches. colon > 0 skips lines with no name before the
    // colon.
    QByteArray header(const QByteArray &name) const
    {
        for (const QByteArray &line : headerLines) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
};

// One GET over a fresh connection, read until the server closes it.
Reply httpGet(quint16 port, const QByteArray &target, const QByteArray &version = "HTTP/1.1")
{
    // The reply keeps status 0 and no headers on any failure below, so a test's status check fails
    // without a crash.
    Reply reply;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(ReplyTimeout))
        return reply;
    QByteArray request = "GET " + target + " " + version + "\r\nHost: 127.0.0.1:" + QByteArray::number(port)
                         + "\r\nUser-Agent: Mozilla/3.0 (compatible)\r\nAccept: */*\r\n";
    // With HTTP/1.1 the server would otherwise keep the connection open, and the read loop would
    // wait the whole ReplyTimeout. HTTP/1.0 closes by default, so the header is left out there.
    if (version == "HTTP/1.1")
        request += "Connection: close\r\n";
    socket.write(request + "\r\n");
    QByteArray data;
    // Reads until the server closes the connection or sends nothing for ReplyTimeout. The final
    // readAll picks up bytes that were buffered as the connection closed.
    while (socket.waitForReadyRead(ReplyTimeout))
        data += socket.readAll();
    data += socket.readAll();
    reply.closedByServer = socket.state() == QAbstractSocket::UnconnectedState;

    const int end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return reply;
    // Every header line must end in CR LF: the game's download counts them.
    const QByteArray head = data.left(end + 2);
    // A head like "HTTP/1.1 200 OK\r\nA: b\n" has 2 LFs but only 1 CR LF, so the reply is dropped
    // and its status stays 0.
    if (head.count('\n') != head.count("\r\n"))
        return reply;
    // The head ends in CR LF, so splitting on LF leaves an empty last element, which is removed.
    // chop(1) then strips each line's CR: "HTTP/1.1 200 OK\r\nA: b\r\n" gives "HTTP/1.1 200 OK"
    // and "A: b".
    reply.headerLines = head.split('\n');
    reply.headerLines.removeLast();
    for (QByteArray &line : reply.headerLines)
        line.chop(1);
    const QList<QByteArray> statusLine = reply.headerLines.takeFirst().split(' ');
    if (statusLine.size() >= 2 && statusLine[0].startsWith("HTTP/1."))
        reply.status = statusLine[1].toInt();
    // The body is taken raw: everything after the blank line, with no Content-Length check and no
    // chunk decoding.
    reply.body = data.mid(end + 4);
    return reply;
}

// Percent-encodes each field so that blanks, '&', '=' and '#' in a name cannot split or end the
// query. "Tom & Jerry" becomes "Tom%20%26%20Jerry". The date keeps '/' as is, so "3/1/24" goes out
// unchanged.
QByteArray postTarget(const QByteArray &path, const QString &name, const QString &date, const QString &score)
{
    return path + "?name=" + QUrl::toPercentEncoding(name) + "&date=" + QUrl::toPercentEncoding(date, "/")
           + "&score=" + QUrl::toPercentEncoding(score);
}

// Text of an HTML cell: the five escapes the server (and a browser's DOM) use, undone.
QString cellText(const QString &html)
{
    // "&amp;" is undone last. Otherwise a name shown as "&amp;lt;" would turn into "<" instead of
    // the literal "&lt;" it stands for.
    QString text = html;
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'");
    return text.replace("&amp;", "&");
}

// rawName holds the name cell as the page sent it, still escaped. Its default lets tests build
// rows from name, score and date alone.
struct Row
{
    QString name;
    int score;
    QString date;
    QString rawName = {};
};

// The rows of a list page as a reader sees them, HTML entities decoded.
QList<Row> listRows(const QByteArray &html)
{
    // Compiled once. The lazy captures stop at the first closing cell tag, and the score cell may
    // carry attributes. The three cells must follow each other with no whitespace between them. A
    // page with no such rows, such as an error page, yields an empty list.
    static const QRegularExpression row(
        "<td class=\"name\">(.*?)</td><td class=\"score\"[^>]*>(\\d+)</td><td class=\"date\">(.*?)</td>");
    QList<Row> rows;
    auto it = row.globalMatch(QString::fromUtf8(html));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        rows << Row{cellText(match.captured(1)), match.captured(2).toInt(), cellText(match.captured(3)),
                    match.captured(1)};
    }
    return rows;
}

QStringList names(const QList<Row> &rows)
{
    QStringList list;
    for (const Row &row : rows)
        list << row.name;
    return list;
}

// A plain blocking socket to 127.0.0.1, for clients that misbehave on purpose.
class RawClient
{
public:
    // If socket or connect fails, m_fd stays -1, and send, receive and connected() then report no
    // connection. SOCK_CLOEXEC keeps the socket out of processes the test starts later.
    explicit RawClient(quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawClient(const RawClient &) = delete;
    RawClient &operator=(const RawClient &) = delete;

    bool connected() const { return m_fd >= 0; }

    // Closes the sending side, as a client does that has nothing more to ask.
    void finishSending() { ::shutdown(m_fd, SHUT_WR); }

    // Sends all of data; false once the server has closed or reset the connection.
    bool send(const QByteArray &data)
    {
        qsizetype sent = 0;
        while (m_fd >= 0 && sent < data.size()) {
            // MSG_NOSIGNAL turns a write after the server has closed into an error return instead
            // of a SIGPIPE that would end the test process. A return of 0 or less ends the loop
            // with false.
            const ssize_t n = ::send(m_fd, data.constData() + sent, std::size_t(data.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return m_fd >= 0;
    }

    // Whatever arrives within the time, up to the server's close (or the end
    // of one whole answer, with `oneAnswer`); `closed` tells whether it closed.
    QByteArray receive(int milliseconds, bool *closed = nullptr, bool oneAnswer = false)
    {
        QByteArray data;
        QElapsedTimer clock;
        clock.start();
        bool ended = false;
        // Each poll waits only for the time left, at least 1 ms. A poll that times out or fails
        // ends the loop without marking the connection closed.
        while (m_fd >= 0 && !ended && clock.elapsed() < milliseconds) {
            pollfd ready{m_fd, POLLIN, 0};
            if (::poll(&ready, 1, int(std::max<qint64>(1, milliseconds - clock.elapsed()))) <= 0)
                break;
            char buffer[65536];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            // recv returns 0 on the server's orderly close and a negative value on a reset. Both
            // count as ended, and the loop stops.
            if (n <= 0)
                ended = true;
            else
                data.append(buffer, n);
            const qsizetype headEnd = data.indexOf("\r\n\r\n");
            // With oneAnswer on a keep-alive connection, this stops as soon as the body is
            // complete instead of waiting out the time. For example, with headEnd 100 and
            // Content-Length 500, it stops once data holds 604 bytes. Without a Content-Length
            // field, it reads until close or timeout. The leading CR LF in the pattern keeps the
            // status line from matching.
            if (oneAnswer && headEnd >= 0) {
                static const QRegularExpression lengthField("\r\ncontent-length: *(\\d+)",
                                                            QRegularExpression::CaseInsensitiveOption);
                const QRegularExpressionMatch length = lengthField.match(QString::fromLatin1(data.left(headEnd)));
                if (length.hasMatch() && data.size() - headEnd - 4 >= length.captured(1).toLongLong())
                    break;
            }
        }
        if (closed)
            *closed = ended;
        return data;
    }

private:
    int m_fd = -1;
};

// The server's resident memory in kilobytes, from the kernel's account of the process.
qint64 residentKilobytes(qint64 pid)
{
    // Reads the VmRSS line of /proc/PID/status, for example "VmRSS:    12345 kB", and returns
    // 12345. It returns -1 if the file cannot be read or has no such line.
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Clients that open a connection each and then send a request head a byte at a
// time (or nothing at all), for a bounded time, from another thread.
class SlowClients
{
public:
    // Connects all clients and sends start on each before the thread runs, so the server already
    // holds the open connections when the constructor returns. From then on only the thread
    // touches m_clients. Send results are ignored, so a client the server has dropped just fails
    // quietly.
    SlowClients(quint16 port, int count, const QByteArray &start, int byteEveryMs, int forMs)
    {
        for (int i = 0; i < count; ++i) {
            m_clients.push_back(std::make_unique<RawClient>(port));
            m_clients.back()->send(start);
        }
        m_active = true;
        m_thread = std::thread([this, byteEveryMs, forMs] {
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < forMs && !m_stop) {
                // With byteEveryMs 0 nothing is sent, and the 50 ms sleep only paces the checks of
                // the time and the stop flag.
                std::this_thread::sleep_for(std::chrono::milliseconds(byteEveryMs > 0 ? byteEveryMs : 50));
                if (byteEveryMs > 0)
                    for (auto &client : m_clients)
                        client->send("X");
            }
            // m_active goes false before the clients close, so active() turns false when the time
            // runs out, not only when the object is destroyed.
            m_active = false;
            m_clients.clear();
        });
    }
    // Stops the thread after its current sleep and waits for it, so the clients are closed before
    // the object is gone.
    ~SlowClients()
    {
        m_stop = true;
        m_thread.join();
    }

    // Whether the clients are still at it.
    bool active() const { return m_active; }

private:
    std::vector<std::unique_ptr<RawClient>> m_clients;
    std::atomic<bool> m_active{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace

// QtTest runs each private slot as a test. Slots ending in _data supply the rows of the test with
// the same name, and init and cleanup run around every test.
class TestScoreServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void postedScoresAreListedBestFirst();
    void eachVariantHasItsOwnList();
    void postReplyIsThePageWithTheNewScoreMarked();
    void listShowsTheBestHundred();
    void badPostIsRefusedAndNothingStored_data();
    void badPostIsRefusedAndNothingStored();
    void nameArrivesWholeAndIsEscaped_data();
    void nameArrivesWholeAndIsEscaped();
    void unknownAddressIsNotFound_data();
    void unknownAddressIsNotFound();
    void installerReachesAnHttp10Client();
    void pagesReachAnHttp10Client();
    void installerMissingIsNotFound();
    void concurrentPostsAreAllKept();
    void scoresSurviveARestart();
    void signalEndsTheServerCleanly_data();
    void signalEndsTheServerCleanly();
    void commandLineIsAnswered_data();
    void commandLineIsAnswered();
    void browserShowsThePostedScoresInOrder();
    void scoreNoGameCanReachIsRefused_data();
    void scoreNoGameCanReachIsRefused();
    void postingTooOftenIsRefusedWithRetryAfter_data();
    void postingTooOftenIsRefusedWithRetryAfter();
    void postingRateOutlivesARestart();
    void placeCountsEqualAndLowerScores();
    void answeredPostsSurviveAKill();
    void slowClientsDoNotHoldHonestOnes_data();
    void slowClientsDoNotHoldHonestOnes();
    void slowHeadIsCutAtTheDeadline();
    void rangesDoNotMultiplyTheAnswer();
    void oversizedHeadIsRefused_data();
    void oversizedHeadIsRefused();
    void connectionsPerAddressAreCapped();
    void clientThatStopsSendingIsAnsweredAndClosed();

private:
    // The --db value of a database this test names: a file, or a fresh
    // PostgreSQL database the first time a test asks for the name.
    QString database(const QString &name);

    // m_databases gives the --db values. m_dir holds the SQLite files and the installer for one
    // test. m_installer holds the bytes written to the installer file, which downloads are
    // compared against.
    ScoresDatabases m_databases;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScoresServer> m_server;
    QByteArray m_installer;
};

void TestScoreServer::initTestCase()
{
    QString why;
    // Starts the database backend once for the whole run. If it cannot start, the reason it
    // reports is shown and no test runs.
    QVERIFY2(m_databases.start(&why), qPrintable(why));
}

QString TestScoreServer::database(const QString &name)
{
    // The same name within one test gives the same value, which is how the restart tests reopen
    // the same store.
    return m_databases.database(name, *m_dir);
}

void TestScoreServer::init()
{
    // Drops the previous test's databases so each test begins with empty lists.
    m_databases.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_installer.clear();
    // 150000 bytes of a fixed pattern, so a download can be compared byte for byte with what was
    // written.
    for (int i = 0; i < 150000; ++i)
        m_installer.append(char((i * 7919) >> 3));
    QFile file(m_dir->filePath("korvsetup.exe"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(m_installer);
    file.close();
    m_server = std::make_unique<ScoresServer>();
    // These tests post many scores of every size from one address.
    QVERIFY2(m_server->start({"--db", database("scores"), "--installer", file.fileName(), "--posts-per-minute",
                              "0", "--posts-per-day", "0", "--lowest-normal", "0", "--lowest-classic", "0"}),
             qPrintable(serverProgram() + " did not start: " + m_server->process().readAllStandardError()));
}

void TestScoreServer::cleanup()
{
    // The server is ended before the folder goes, so its database and installer files are not
    // removed while it still uses them.
    m_server.reset();
    m_dir.reset();
}

void TestScoreServer::postedScoresAreListedBestFirst()
{
    // Zorbak and Ondo tie at 91000, and Zorbak is posted first. rows[1] is Ondo, whose date 3/3/24
    // shows that dates stay with their own row.
    const QList<Row> posted = {{"Mira", 52000, "3/1/24"}, {"Zorbak", 91000, "3/2/24"},
                               {"Quill", 60500, "3/2/24"}, {"Ondo", 91000, "3/3/24"}};
    for (const Row &row : posted) {
        const Reply reply = httpGet(m_server->port(), postTarget(NormalPost, row.name, row.date, QString::number(row.score)));
        QCOMPARE(reply.status, 200);
    }
    const Reply page = httpGet(m_server->port(), NormalList);
    QCOMPARE(page.status, 200);
    QVERIFY(page.header("Content-Type").startsWith("text/html"));
    const QList<Row> rows = listRows(page.body);
    // Equal scores keep the order they were posted in.
    QCOMPARE(names(rows), (QStringList{"Zorbak", "Ondo", "Quill", "Mira"}));
    QCOMPARE(rows[0].score, 91000);
    QCOMPARE(rows[3].score, 52000);
    QCOMPARE(rows[1].date, QStringLiteral("3/3/24"));
}

void TestScoreServer::eachVariantHasItsOwnList()
{
    // Posts one score to each variant, then checks that each list holds only its own score and its
    // own title.
    QCOMPARE(httpGet(m_server->port(), postTarget(NormalPost, "Norma", "1/2/24", "70000")).status, 200);
    QCOMPARE(httpGet(m_server->port(), postTarget(ClassicPost, "Classo", "1/2/24", "25000")).status, 200);

    const Reply normal = httpGet(m_server->port(), NormalList);
    const Reply classic = httpGet(m_server->port(), ClassicList);
    QCOMPARE(normal.status, 200);
    QCOMPARE(classic.status, 200);
    QCOMPARE(names(listRows(normal.body)), QStringList{"Norma"});
    QCOMPARE(names(listRows(classic.body)), QStringList{"Classo"});
    QVERIFY(normal.body.contains("Normal High Scores"));
    QVERIFY(classic.body.contains("Classic High Scores"));
}

void TestScoreServer::postReplyIsThePageWithTheNewScoreMarked()
{
    // First at 40000 beats Second at 30000, so Second is place 2 of 2. Its row must carry the
    // posted class and a place cell of 2.
    httpGet(m_server->port(), postTarget(ClassicPost, "First", "1/1/24", "40000"));
    const Reply reply = httpGet(m_server->port(), postTarget(ClassicPost, "Second", "1/1/24", "30000"));
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.header("Content-Type").startsWith("text/html"));
    QCOMPARE(names(listRows(reply.body)), (QStringList{"First", "Second"}));
    QVERIFY(reply.body.contains("your score of 30000 is number 2 of 2."));
    const QRegularExpression marked("<tr class=\"posted\"[^>]*><td[^>]*>2</td><td class=\"name\">Second</td>");
    QVERIFY(marked.match(QString::fromUtf8(reply.body)).hasMatch());
}

void TestScoreServer::listShowsTheBestHundred()
{
    // Posts P1 to P103 with scores 1000 to 103000, then Lowest at 0, which places 104 of 104. The
    // list keeps the best 100: P103 down to P4, so P3, P2, P1 and Lowest are cut.
    for (int i = 1; i <= 103; ++i)
        QCOMPARE(httpGet(m_server->port(), postTarget(NormalPost, QString("P%1").arg(i), "5/6/24", QString::number(i * 1000))).status, 200);
    const Reply low = httpGet(m_server->port(), postTarget(NormalPost, "Lowest", "5/6/24", "0"));
    QVERIFY(low.body.contains("is number 104 of 104. The list shows the best 100."));

    const QList<Row> rows = listRows(httpGet(m_server->port(), NormalList).body);
    QCOMPARE(rows.size(), 100);
    QCOMPARE(rows.first().name, QStringLiteral("P103"));
    QCOMPARE(rows.last().name, QStringLiteral("P4"));
    for (int i = 1; i < rows.size(); ++i)
        QVERIFY(rows[i - 1].score >= rows[i].score);
}

void TestScoreServer::badPostIsRefusedAndNothingStored_data()
{
    // Each row gives a request target and the reason expected after "400 Bad Request: ". "no
    // fields" expects the name to be reported first. The UTF-8 row sends 33 two-byte characters,
    // 66 bytes, so the limit is counted in characters. 2147483648 is one above the largest 32-bit
    // signed number.
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("no fields") << NormalPost << QByteArray("missing field: name");
    QTest::newRow("no name") << NormalPost + "?date=1/2/24&score=60000" << QByteArray("missing field: name");
    QTest::newRow("no date") << NormalPost + "?name=Mira&score=60000" << QByteArray("missing field: date");
    QTest::newRow("no score") << ClassicPost + "?name=Mira&date=1/2/24" << QByteArray("missing field: score");
    QTest::newRow("empty name") << NormalPost + "?name=&date=1/2/24&score=60000" << QByteArray("name is empty");
    QTest::newRow("empty score") << NormalPost + "?name=Mira&date=1/2/24&score=" << QByteArray("score is not a whole number");
    QTest::newRow("score in words") << NormalPost + "?name=Mira&date=1/2/24&score=lots" << QByteArray("score is not a whole number");
    QTest::newRow("score with a fraction") << NormalPost + "?name=Mira&date=1/2/24&score=600.5" << QByteArray("score is not a whole number");
    QTest::newRow("score with a blank") << NormalPost + "?name=Mira&date=1/2/24&score=%2060000" << QByteArray("score is not a whole number");
    QTest::newRow("negative score") << ClassicPost + "?name=Mira&date=1/2/24&score=-20000" << QByteArray("score is negative");
    QTest::newRow("score past 32 bits") << NormalPost + "?name=Mira&date=1/2/24&score=2147483648" << QByteArray("score is larger than 2147483647");
    QTest::newRow("name of 33 characters")
        << NormalPost + "?name=" + QByteArray(33, 'n') + "&date=1/2/24&score=60000"
        << QByteArray("name is longer than 32 characters");
    QTest::newRow("name of 33 two-byte characters")
        << NormalPost + "?name=" + QByteArray("%C3%A9").repeated(33) + "&date=1/2/24&score=60000"
        << QByteArray("name is longer than 32 characters");
    QTest::newRow("name that is not UTF-8") << NormalPost + "?name=Mir%E1&date=1/2/24&score=60000" << QByteArray("name is not UTF-8 text");
    QTest::newRow("name with a line break") << NormalPost + "?name=Mi%0Ara&date=1/2/24&score=60000" << QByteArray("name holds control characters");
    QTest::newRow("overlong date") << NormalPost + "?name=Mira&date=" + QByteArray(17, '1') + "&score=60000"
                                   << QByteArray("date is longer than 16 characters");
}

void TestScoreServer::badPostIsRefusedAndNothingStored()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, reason);

    const Reply reply = httpGet(m_server->port(), target);
    QCOMPARE(reply.status, 400);
    QVERIFY(reply.header("Content-Type").startsWith("text/plain"));
    QCOMPARE(reply.body, "400 Bad Request: " + reason + "\n");
    // Both lists must stay empty, so a refused post stores nothing in either variant.
    QCOMPARE(listRows(httpGet(m_server->port(), NormalList).body).size(), 0);
    QCOMPARE(listRows(httpGet(m_server->port(), ClassicList).body).size(), 0);
}

void TestScoreServer::nameArrivesWholeAndIsEscaped_data()
{
    // Each name must be stored and shown exactly as sent. "32 accented characters" sits at the
    // length limit, and the last row is one character outside the basic plane, two QChars in a
    // QString.
    QTest::addColumn<QString>("name");

    QTest::newRow("ampersand and blanks") << QStringLiteral("Tom & Jerry");
    QTest::newRow("leading and doubled blanks") << QStringLiteral("  two  blanks ");
    QTest::newRow("plus, percent, hash") << QStringLiteral("a+b 100% #1");
    QTest::newRow("query look-alike") << QStringLiteral("x&score=1&name=y");
    QTest::newRow("markup") << QStringLiteral("<b>x</b><script>y</script>");
    QTest::newRow("quotes") << QStringLiteral("\"Ace\" O'Brien");
    QTest::newRow("SQL look-alike") << QStringLiteral("x'); DROP TABLE scores;--");
    QTest::newRow("32 accented characters") << QString(32, QChar(0x00E9));
    QTest::newRow("beyond the basic plane") << QStringLiteral("Star \U0001F31F");
}

void TestScoreServer::nameArrivesWholeAndIsEscaped()
{
    QFETCH(QString, name);

    const Reply posted = httpGet(m_server->port(), postTarget(NormalPost, name, "7/8/24", "55555"));
    QCOMPARE(posted.status, 200);
    const Reply page = httpGet(m_server->port(), NormalList);
    const QList<Row> rows = listRows(page.body);
    QCOMPARE(rows.size(), 1);
    // The decoded name must equal what was sent: blanks, '+', '%', '#' and '&' survive the query,
    // and nothing is trimmed or cut.
    QCOMPARE(rows[0].name, name);
    QCOMPARE(rows[0].score, 55555);
    // Nothing of the name may reach the page as markup.
    for (const QList<Row> &shown : {rows, listRows(posted.body)}) {
        QCOMPARE(shown.size(), 1);
        for (const QChar c : {'<', '>', '"', '\''})
            QVERIFY2(!shown[0].rawName.contains(c), qPrintable(shown[0].rawName));
    }
    QVERIFY(!posted.body.contains("<script>"));
    // The store is intact whatever the name held.
    QCOMPARE(httpGet(m_server->port(), postTarget(NormalPost, "After", "7/8/24", "1")).status, 200);
    QCOMPARE(listRows(httpGet(m_server->port(), NormalList).body).size(), 2);
}

void TestScoreServer::unknownAddressIsNotFound_data()
{
    QTest::addColumn<QByteArray>("target");

    // Matching is exact and case-sensitive: the root, other pages, a tail after a post path,
    // capitals, the folder itself and a ".." path all get the same 404 text.
    QTest::newRow("root") << QByteArray("/");
    QTest::newRow("other counter page") << QByteArray("/counter/other.shtml");
    QTest::newRow("post path with a tail") << NormalPost + "/more?name=a&date=1&score=1";
    QTest::newRow("list path in capitals") << QByteArray("/COUNTER/QUENZAR.SHTML");
    QTest::newRow("lobby folder") << QByteArray("/lobby/");
    QTest::newRow("climbing out") << QByteArray("/lobby/../../etc/passwd");
}

void TestScoreServer::unknownAddressIsNotFound()
{
    QFETCH(QByteArray, target);

    const Reply reply = httpGet(m_server->port(), target);
    QCOMPARE(reply.status, 404);
    QCOMPARE(reply.body, QByteArray("404 Not Found: there is no page at this address\n"));
}

void TestScoreServer::installerReachesAnHttp10Client()
{
    // An HTTP/1.0 client cannot take chunked transfer, so the reply must carry Content-Length and
    // end with the server's close.
    const Reply reply = httpGet(m_server->port(), Installer, "HTTP/1.0");
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.closedByServer);
    QCOMPARE(reply.header("Content-Length"), QByteArray::number(m_installer.size()));
    QCOMPARE(reply.header("Content-Type"), QByteArray("application/octet-stream"));
    QVERIFY(reply.header("Transfer-Encoding").isEmpty());
    QVERIFY(reply.body == m_installer);

    // A replaced file is served as it is now.
    QFile file(m_dir->filePath("korvsetup.exe"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("MZ new installer");
    file.close();
    // The second download must show the new bytes, so the file is read again for each request.
    QCOMPARE(httpGet(m_server->port(), Installer, "HTTP/1.0").body, QByteArray("MZ new installer"));
}

void TestScoreServer::pagesReachAnHttp10Client()
{
    // The post's status is not checked here; the list check below shows whether it was stored.
    httpGet(m_server->port(), postTarget(NormalPost, "Old Timer", "1/1/99", "77777"), "HTTP/1.0");
    const Reply reply = httpGet(m_server->port(), NormalList, "HTTP/1.0");
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.closedByServer);
    QCOMPARE(reply.header("Content-Length"), QByteArray::number(reply.body.size()));
    QCOMPARE(names(listRows(reply.body)), QStringList{"Old Timer"});
}

void TestScoreServer::installerMissingIsNotFound()
{
    // Started without --installer, this server answers the installer path with its own 404 text.
    // Removing the file of the default server must also give 404.
    ScoresServer bare;
    QVERIFY(bare.start({"--db", database("bare")}));
    const Reply reply = httpGet(bare.port(), Installer, "HTTP/1.0");
    QCOMPARE(reply.status, 404);
    QCOMPARE(reply.body, QByteArray("404 Not Found: the lobby installer is not on this server\n"));

    QVERIFY(QFile::remove(m_dir->filePath("korvsetup.exe")));
    QCOMPARE(httpGet(m_server->port(), Installer).status, 404);
}

void TestScoreServer::concurrentPostsAreAllKept()
{
    constexpr int Posters = 4;
    constexpr int PostsEach = 20;
    const quint16 port = m_server->port();
    // Each thread counts only into its own slot, and all checks run after the joins on the test
    // thread.
    std::vector<int> accepted(Posters, 0);
    std::vector<std::thread> posters;
    for (int p = 0; p < Posters; ++p) {
        posters.emplace_back([p, port, &accepted] {
            for (int i = 0; i < PostsEach; ++i) {
                // Scores p*1000+i are all distinct. The highest, 3019, is T3-19 and the lowest, 0,
                // is T0-0, so the first and last rows prove the order across all threads.
                const QString score = QString::number(p * 1000 + i);
                if (httpGet(port, postTarget(ClassicPost, QString("T%1-%2").arg(p).arg(i), "1/1/24", score)).status == 200)
                    ++accepted[p];
            }
        });
    }
    for (std::thread &poster : posters)
        poster.join();
    for (int p = 0; p < Posters; ++p)
        QCOMPARE(accepted[p], PostsEach);
    const QList<Row> rows = listRows(httpGet(port, ClassicList).body);
    QCOMPARE(rows.size(), Posters * PostsEach);
    QCOMPARE(rows.first().name, QStringLiteral("T3-19"));
    QCOMPARE(rows.last().name, QStringLiteral("T0-0"));
}

void TestScoreServer::scoresSurviveARestart()
{
    QCOMPARE(httpGet(m_server->port(), postTarget(NormalPost, "Keeper", "2/2/24", "65432")).status, 200);
    // stop must return exit code 0. The new server reuses the same database without the default
    // server's other options.
    QCOMPARE(m_server->stop(), 0);

    ScoresServer again;
    QVERIFY(again.start({"--db", database("scores")}));
    const QList<Row> rows = listRows(httpGet(again.port(), NormalList).body);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].name, QStringLiteral("Keeper"));
    QCOMPARE(rows[0].score, 65432);
}

void TestScoreServer::signalEndsTheServerCleanly_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

void TestScoreServer::signalEndsTheServerCleanly()
{
    QFETCH(int, signalNumber);

    // An idle keep-alive connection must not hold the server up.
    QTcpSocket idle;
    idle.connectToHost(QStringLiteral("127.0.0.1"), m_server->port());
    QVERIFY(idle.waitForConnected(ReplyTimeout));
    idle.write("GET /counter/quenzar.shtml HTTP/1.1\r\nHost: x\r\n\r\n");
    QVERIFY(idle.waitForReadyRead(ReplyTimeout));

    QCOMPARE(m_server->stop(signalNumber), 0);
    QCOMPARE(m_server->process().readAllStandardError(), QByteArray());
}

void TestScoreServer::commandLineIsAnswered_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");

    // Exit code 0 means output is compared with stdout, otherwise with stderr. Output ending in a
    // newline must match the whole text, other output only has to appear in it. The rows expect 2
    // for usage errors and 1 for a database that cannot be opened.
    QTest::newRow("version") << QStringList{"--version"} << 0 << QStringLiteral("quenzar-scores 1.0.8\n");
    QTest::newRow("help") << QStringList{"--help"} << 0 << QStringLiteral("--installer FILE");
    QTest::newRow("unknown option") << QStringList{"--colour"} << 2 << QStringLiteral("unknown option '--colour'");
    QTest::newRow("port not a number") << QStringList{"--port", "http"} << 2
                                       << QStringLiteral("--port takes a number from 0 to 65535, not 'http'");
    QTest::newRow("port too large") << QStringList{"--port=70000"} << 2
                                    << QStringLiteral("--port takes a number from 0 to 65535, not '70000'");
    QTest::newRow("missing value") << QStringList{"--db"} << 2 << QStringLiteral("option --db needs a value");
    QTest::newRow("database in a missing folder")
        << QStringList{"--port", "0", "--db", "/nonexistent/folder/scores.sqlite"} << 1
        << QStringLiteral("cannot open score database /nonexistent/folder/scores.sqlite");
}

void TestScoreServer::commandLineIsAnswered()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);

    QProcess process;
    process.start(serverProgram(), arguments);
    QVERIFY(process.waitForFinished(StartTimeout));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    const QString text = QString::fromUtf8(exitCode == 0 ? process.readAllStandardOutput() : process.readAllStandardError());
    // The whole text is shown on failure, so a changed message can be read from the log.
    QVERIFY2(output.endsWith('\n') ? text == output : text.contains(output), qPrintable(text));
}

void TestScoreServer::browserShowsThePostedScoresInOrder()
{
    // The names hold '&', '<' and '>', so the page must escape them for a browser to show them as
    // text in this order.
    const QList<Row> posted = {{"Low & Slow", 50001, "4/1/24"}, {"<Top>", 99000, "4/2/24"},
                               {"Middle Man", 75000, "4/3/24"}};
    for (const Row &row : posted)
        QCOMPARE(httpGet(m_server->port(), postTarget(NormalPost, row.name, row.date, QString::number(row.score))).status, 200);

    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        QSKIP("chromium is not installed here (scripts/install-deps installs it); the page is not checked in a browser");
    QTemporaryDir profile;
    QVERIFY(profile.isValid());
    QProcess chromium;
    chromium.setProcessChannelMode(QProcess::SeparateChannels);
    // A fresh profile folder keeps the run free of earlier browser state. --dump-dom prints the
    // page as the browser built it, and listRows reads that just as it reads the server's HTML.
    chromium.start(QStringLiteral("chromium"),
                   {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--user-data-dir=" + profile.path(), "--dump-dom",
                    QString("http://127.0.0.1:%1%2").arg(m_server->port()).arg(QString::fromLatin1(NormalList))});
    QVERIFY2(chromium.waitForStarted(StartTimeout), "chromium could not be started; scripts/install-deps installs it");
    QVERIFY2(chromium.waitForFinished(120000), "chromium did not finish");
    const QByteArray dom = chromium.readAllStandardOutput();
    // On failure, the last 2000 bytes of the browser's stderr are shown.
    QVERIFY2(dom.contains("<table"), chromium.readAllStandardError().right(2000).constData());

    const QList<Row> rows = listRows(dom);
    QCOMPARE(names(rows), (QStringList{"<Top>", "Middle Man", "Low & Slow"}));
    QCOMPARE(rows[0].score, 99000);
    QCOMPARE(rows[2].date, QStringLiteral("4/1/24"));
    QVERIFY(dom.contains("<title>Quenzar - Normal High Scores</title>"));
}

void TestScoreServer::scoreNoGameCanReachIsRefused_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reason");

    // Rows on both sides of each variant's highest and lowest accepted score. The accepted rows
    // have an empty reason, because only a 400 body is compared.
    const QByteArray normal = NormalPost + "?name=Mira&date=1/2/24&score=";
    const QByteArray classic = ClassicPost + "?name=Mira&date=1/2/24&score=";
    QTest::newRow("largest number") << normal + "2147483647" << 400
                                    << QByteArray("score is above 2958240, more than a Normal game can score");
    QTest::newRow("just above Normal") << normal + "2958241" << 400
                                       << QByteArray("score is above 2958240, more than a Normal game can score");
    QTest::newRow("highest Normal") << normal + "2958240" << 200 << QByteArray();
    QTest::newRow("just above Classic") << classic + "13308481" << 400
                                        << QByteArray("score is above 13308480, more than a Classic game can score");
    QTest::newRow("Normal under the threshold")
        << normal + "49999" << 400 << QByteArray("score is below 50000, the lowest score the list takes from a Normal game");
    QTest::newRow("Normal at the threshold") << normal + "50000" << 200 << QByteArray();
    QTest::newRow("Classic under the threshold")
        << classic + "19999" << 400 << QByteArray("score is below 20000, the lowest score the list takes from a Classic game");
    QTest::newRow("Classic at the threshold") << classic + "20000" << 200 << QByteArray();
}

void TestScoreServer::scoreNoGameCanReachIsRefused()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QByteArray, reason);

    // A fresh server with the default options, so the default lowest scores apply, unlike the
    // default server started with 0.
    ScoresServer strict;
    QVERIFY(strict.start({"--db", database("strict")}));
    const Reply reply = httpGet(strict.port(), target);
    QCOMPARE(reply.status, status);
    if (status == 400)
        QCOMPARE(reply.body, "400 Bad Request: " + reason + "\n");
    const int stored = listRows(httpGet(strict.port(), NormalList).body).size()
                       + listRows(httpGet(strict.port(), ClassicList).body).size();
    // An accepted score must be the only row in either list, and a refused one must leave both
    // empty.
    QCOMPARE(stored, status == 200 ? 1 : 0);
}

void TestScoreServer::postingTooOftenIsRefusedWithRetryAfter_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("allowed");
    QTest::addColumn<int>("longestWait");

    // allowed is how many posts pass before the first 429, and longestWait is the upper bound for
    // Retry-After in seconds.
    QTest::newRow("ten a minute by default") << QStringList{} << 10 << 60;
    QTest::newRow("a day's postings") << QStringList{"--posts-per-minute", "0", "--posts-per-day", "3"} << 3 << 86400;
    QTest::newRow("one a minute") << QStringList{"--posts-per-minute", "1"} << 1 << 60;
}

void TestScoreServer::postingTooOftenIsRefusedWithRetryAfter()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, allowed);
    QFETCH(int, longestWait);

    // The minute is counted by the clock: start early in one, so all postings fall into it.
    if (const qint64 second = QDateTime::currentSecsSinceEpoch() % 60; second > 45)
        QTest::qWait(int(61 - second) * 1000);
    // Loopback is an address like any other.
    ScoresServer limited;
    QVERIFY(limited.start(QStringList{"--db", database("limited")} + arguments));
    for (int i = 0; i < allowed; ++i)
        QCOMPARE(httpGet(limited.port(), postTarget(NormalPost, QString("P%1").arg(i), "1/2/24", "60000")).status, 200);
    const Reply refused = httpGet(limited.port(), postTarget(NormalPost, "Spam", "1/2/24", "60000"));
    QCOMPARE(refused.status, 429);
    const int wait = refused.header("Retry-After").toInt();
    QVERIFY2(wait >= 1 && wait <= longestWait, refused.header("Retry-After").constData());
    // The body must name the same wait as the Retry-After header.
    QCOMPARE(refused.body, "429 Too Many Requests: this address has posted too many scores; try again in "
                               + QByteArray::number(wait) + " seconds\n");
    // A second post after the refusal is refused too, and neither refused post is stored.
    QCOMPARE(httpGet(limited.port(), postTarget(NormalPost, "Spam", "1/2/24", "60000")).status, 429);
    const QList<Row> listed = listRows(httpGet(limited.port(), NormalList).body);
    QCOMPARE(listed.size(), allowed);
    QVERIFY(!names(listed).contains("Spam"));
}

void TestScoreServer::postingRateOutlivesARestart()
{
    const QStringList arguments{"--db", database("rate"), "--posts-per-minute", "0", "--posts-per-day", "2"};
    {
        ScoresServer first;
        QVERIFY(first.start(arguments));
        for (int i = 0; i < 2; ++i)
            QCOMPARE(httpGet(first.port(), postTarget(ClassicPost, "Early", "1/2/24", "30000")).status, 200);
    }
    ScoresServer again;
    QVERIFY(again.start(arguments));
    QCOMPARE(httpGet(again.port(), postTarget(ClassicPost, "Late", "1/2/24", "30000")).status, 429);
}

void TestScoreServer::placeCountsEqualAndLowerScores()
{
    // Scores on both sides of a range boundary of the counts, and equal scores.
    const QList<int> scores = {1023, 1024, 5000, 1024, 200000, 1025, 0, 1024};
    // Eight postings, with 1024 three times. placeOf posts one more each time and reads "is number
    // X of Y", or returns the body so a failure shows the server's answer.
    for (const int score : scores)
        QCOMPARE(httpGet(m_server->port(), postTarget(NormalPost, "P", "1/1/24", QString::number(score))).status, 200);
    const auto placeOf = [this](int score) {
        const Reply reply = httpGet(m_server->port(), postTarget(NormalPost, "Me", "1/1/24", QString::number(score)));
        const QRegularExpressionMatch match =
            QRegularExpression("is number (\\d+) of (\\d+)\\.").match(QString::fromUtf8(reply.body));
        return match.hasMatch() ? match.captured(1) + "/" + match.captured(2) : QString(reply.body);
    };
    // 1024 has 3 higher scores (5000, 200000, 1025) and 3 equal ones, so it places 3+3+1 = 7 of 9;
    // a tie places after the earlier equal scores. 1025 then has 2 higher and 1 equal, giving 4 of
    // 10. 300000 is first of 11. 0 is below the 0 already there, giving 12 of 12. The Classic list
    // is separate, giving 1 of 1.
    QCOMPARE(placeOf(1024), QStringLiteral("7/9"));
    QCOMPARE(placeOf(1025), QStringLiteral("4/10"));
    QCOMPARE(placeOf(300000), QStringLiteral("1/11"));
    QCOMPARE(placeOf(0), QStringLiteral("12/12"));
    QCOMPARE(httpGet(m_server->port(), postTarget(ClassicPost, "C", "1/1/24", "1024")).body.contains("is number 1 of 1."), true);
}

void TestScoreServer::answeredPostsSurviveAKill()
{
    // Limits at 0 let thousands of postings through, and --lowest-normal 0 admits the small scores
    // 10, 20 and so on.
    const QStringList arguments{"--db", database("killed"), "--posts-per-minute", "0", "--posts-per-day", "0",
                                "--lowest-normal", "0"};
    // Rising scores, so the newest postings head the list.
    std::atomic<int> answered{0};
    for (int kill = 0; kill < 3; ++kill) {
        ScoresServer server;
        QVERIFY(server.start(arguments));
        const quint16 port = server.port();
        const int before = answered;
        // Only this thread writes answered, and only after a 200, so answered never counts a post
        // whose answer was lost. The thread returns at the first failed request, which comes after
        // the kill.
        std::thread poster([port, &answered] {
            for (int i = 0; i < 5000; ++i) {
                const int next = answered + 1;
                const QByteArray target = postTarget(NormalPost, QString("K%1").arg(next), "1/1/24", QString::number(next * 10));
                if (httpGet(port, target).status != 200)
                    return;
                answered = next;
            }
        });
        // Waits, with events running, until this round has at least 20 more answered posts, then
        // kills the server mid-stream.
        QTRY_VERIFY_WITH_TIMEOUT(answered >= before + 20, 60000);
        server.stop(SIGKILL);
        poster.join();
    }
    ScoresServer after;
    QVERIFY2(after.start(arguments), "the database does not open after the kills");
    const QStringList listed = names(listRows(httpGet(after.port(), NormalList).body));
    // A posting stored just before a kill may have lost its answer and come twice; no answered one is lost.
    for (int k = std::max(1, answered - 90); k <= answered; ++k)
        QVERIFY2(listed.contains(QString("K%1").arg(k)), qPrintable(QString("K%1 of %2 is lost").arg(k).arg(answered.load())));
}

void TestScoreServer::slowClientsDoNotHoldHonestOnes_data()
{
    // byteEveryMs 250 sends one byte per client every 250 ms. 0 sends nothing more.
    QTest::addColumn<int>("byteEveryMs"); // 0: the clients send nothing after their first line

    QTest::newRow("40 trickling a head") << 250;
    QTest::newRow("40 idling after a first line") << 0;
}

void TestScoreServer::slowClientsDoNotHoldHonestOnes()
{
    QFETCH(int, byteEveryMs);

    httpGet(m_server->port(), postTarget(NormalPost, "Honest", "1/2/24", "60000"));
    // All from one address, loopback, as an attacker on one machine would.
    SlowClients slow(m_server->port(), 40, "GET /counter/quenzar.shtml HTTP/1.1\r\n", byteEveryMs, 5000);
    const Reply reply = httpGet(m_server->port(), NormalList);
    // The honest reply must arrive while the slow clients are still active, that is, within their
    // 5 s.
    QVERIFY2(slow.active(), "the honest request was answered only when the slow clients gave up");
    QCOMPARE(reply.status, 200);
    QCOMPARE(names(listRows(reply.body)), QStringList{"Honest"});
}

void TestScoreServer::slowHeadIsCutAtTheDeadline()
{
    ScoresServer quick;
    // --request-seconds 2 sets the deadline that this test expects to close the connection.
    QVERIFY(quick.start({"--db", database("quick"), "--request-seconds", "2"}));
    RawClient slow(quick.port());
    QVERIFY(slow.send("GET /counter/quenzar.shtml HTTP/1.1\r\n"));
    // A byte every 250 ms keeps any idle timer from firing; only the deadline ends it.
    QElapsedTimer clock;
    clock.start();
    bool open = true;
    // Each pass sends a byte and then listens for up to 250 ms. A failed send or a close seen by
    // receive marks the connection ended. After 10 s without either, the test fails.
    while (open && clock.elapsed() < 10000) {
        open = slow.send("X");
        bool closed = false;
        slow.receive(250, &closed);
        open = open && !closed;
    }
    QVERIFY2(!open, "the server kept a connection whose head never ended");
    // The server must still answer a normal request afterwards.
    QCOMPARE(httpGet(quick.port(), NormalList).status, 200);
}

void TestScoreServer::rangesDoNotMultiplyTheAnswer()
{
    httpGet(m_server->port(), postTarget(NormalPost, "Ranger", "1/2/24", "60000"));
    const Reply plain = httpGet(m_server->port(), NormalList);
    QCOMPARE(plain.status, 200);

    RawClient client(m_server->port());
    // 2600 ranges, each covering the whole page. Sent over HTTP/1.0, so the server's close ends
    // the read.
    QByteArray ranges = "bytes=0-";
    for (int i = 1; i < 2600; ++i)
        ranges += ",0-";
    QVERIFY(client.send("GET /counter/quenzar.shtml HTTP/1.0\r\nHost: 127.0.0.1\r\nRange: " + ranges + "\r\n\r\n"));
    const QByteArray answer = client.receive(ReplyTimeout);
    // The answer must stay under the page's size plus 1 KiB, so the page is not repeated once per
    // range. A 200 with the full page or a 416 refusal both pass.
    QVERIFY2(answer.size() < plain.body.size() + 1024,
             qPrintable(QString("%1 bytes for a page of %2").arg(answer.size()).arg(plain.body.size())));
    QVERIFY(answer.startsWith("HTTP/1.1 200 ") || answer.startsWith("HTTP/1.0 200 ") || answer.startsWith("HTTP/1.1 416 "));
}

void TestScoreServer::oversizedHeadIsRefused_data()
{
    QTest::addColumn<QByteArray>("head");

    // Rows of millions of bytes spread over lines, in one header, or in the target. The last row
    // is small in bytes, yet 200 header lines must also be refused.
    const QByteArray start = "GET /counter/quenzar.shtml HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    QTest::newRow("a million header lines") << start + QByteArray("X: y\r\n").repeated(1000000) + "\r\n";
    QTest::newRow("one header of 4 MB") << start + "X: " + QByteArray(4 * 1024 * 1024, 'y') + "\r\n\r\n";
    QTest::newRow("a target of 1 MB") << "GET /counter/quenzar.shtml?" + QByteArray(1024 * 1024, 'q') + " HTTP/1.1\r\n\r\n";
    QTest::newRow("200 short header lines") << start + QByteArray("X: y\r\n").repeated(200) + "\r\n";
}

void TestScoreServer::oversizedHeadIsRefused()
{
    QFETCH(QByteArray, head);

    const qint64 pid = m_server->process().processId();
    const qint64 before = residentKilobytes(pid);
    std::vector<std::thread> senders;
    std::atomic<int> answeredOk{0};
    // Eight clients send the head in parallel. Sends that fail once the server closes are ignored,
    // and none of the clients may get a 200 OK.
    for (int i = 0; i < 8; ++i) {
        senders.emplace_back([this, &head, &answeredOk] {
            RawClient client(m_server->port());
            client.send(head);
            if (client.receive(ReplyTimeout).contains(" 200 OK"))
                ++answeredOk;
        });
    }
    for (std::thread &sender : senders)
        sender.join();
    QCOMPARE(answeredOk.load(), 0);
    // Resident memory may grow by less than 32 MiB (32 * 1024 kB), and the server must still
    // answer afterwards.
    const qint64 grown = residentKilobytes(pid) - before;
    QVERIFY2(grown < 32 * 1024, qPrintable(QString("the server grew by %1 kB").arg(grown)));
    QCOMPARE(httpGet(m_server->port(), NormalList).status, 200);
}

void TestScoreServer::connectionsPerAddressAreCapped()
{
    ScoresServer capped;
    // At most 3 connections per address, with --cap-loopback so the test's loopback connections
    // count. --request-seconds 5 bounds how long a dead connection can hold a place.
    QVERIFY(capped.start({"--db", database("capped"), "--connections-per-address", "3", "--cap-loopback",
                          "--request-seconds", "5"}));
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 3; ++i) {
        held.push_back(std::make_unique<RawClient>(capped.port()));
        QVERIFY(held.back()->send("GET /counter/quenzar.shtml HTTP/1.1\r\nHost: x\r\n\r\n"));
        // The held connections stay open, so oneAnswer is needed to stop reading at the end of the
        // first reply instead of waiting out ReplyTimeout.
        QVERIFY(held.back()->receive(ReplyTimeout, nullptr, true).startsWith("HTTP/1.1 200 "));
    }
    {
        RawClient fourth(capped.port());
        fourth.send("GET /counter/quenzar.shtml HTTP/1.1\r\nHost: x\r\n\r\n");
        bool closed = false;
        // The fourth connection gets no bytes at all, only a close.
        QCOMPARE(fourth.receive(ReplyTimeout, &closed), QByteArray());
        QVERIFY(closed);
    }
    // Destroying the last held client closes its socket and frees one place.
    held.pop_back();
    // The freed place is taken again once the server has seen the close, at
    // the latest when the closed connection's idle time is up. One request at
    // a time: a QTRY macro asks again after its answer, and that request can
    // find the place still held by the one before it.
    QElapsedTimer waited;
    waited.start();
    int status = 0;
    while (status != 200 && waited.elapsed() < ReplyTimeout) {
        status = httpGet(capped.port(), NormalList).status;
        if (status != 200)
            QTest::qWait(50);
    }
    QCOMPARE(status, 200);
}

void TestScoreServer::clientThatStopsSendingIsAnsweredAndClosed()
{
    // An idle time far beyond the wait below: only noticing the client's close ends the connection in time.
    ScoresServer patient;
    QVERIFY(patient.start({"--db", database("patient"), "--request-seconds", "600"}));
    // finishSending closes only the client's sending side, so the client can still read the answer
    // and then see the server's close.
    RawClient client(patient.port());
    QVERIFY(client.send("GET /counter/quenzar.shtml HTTP/1.1\r\nHost: x\r\n\r\n"));
    client.finishSending();
    bool closed = false;
    const QByteArray answer = client.receive(ReplyTimeout, &closed);
    QVERIFY(answer.startsWith("HTTP/1.1 200 "));
    QVERIFY2(closed, "the server held a connection its client had closed");
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestScoreServer)
#include "tst_scoreserver.moc"
