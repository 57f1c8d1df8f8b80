// The high-score window "Quenzar - High Scores": what is posted at the end of a
// game, how it is asked for, one fetch at a time, and the real quenzar-scores.
#include "gamesettings.h"
#include "highscoreform.h"
#include "webserver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

// A small HTTP server on 127.0.0.1 that records every request head and answers
// with one prepared reply, at once or when released.
class RecordingHttpServer : public QObject {
public:
    // Listens on a loopback port the system picks, so runs never clash over a fixed port. Every
    // accepted socket is tied to readFrom, which collects its request head and then answers or
    // parks it.
    RecordingHttpServer()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so the loop drains
            // all of them.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        });
    }

    // Host and port in the text form that the tests store in QUENZAR_WEBSERVER.
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

    // A whole HTTP reply with the given status and body.
    static QByteArray reply(int status, const QByteArray &body)
    {
        // Content-Length and "Connection: close" let the client find the end of the body, and the
        // socket closes once it is sent. For example, reply(500, "<p>broken</p>") gives "HTTP/1.1
        // 500 Error" with Content-Length 13.
        return "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error")
               + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size())
               + "\r\nConnection: close\r\n\r\n" + body;
    }

    // Sent byte for byte to every request. Tests swap it for error replies, oversized pages or
    // bare bodies.
    QByteArray answer = reply(200, "<html><body>page</body></html>");
    // While true, each socket whose head is complete waits in m_held until release() answers it,
    // so the client's fetch stays in hand.
    bool hold = false;
    // One entry per request: the request line and headers up to, but not including, the blank line
    // that ends them.
    QList<QByteArray> requests;

    // Answers every request held so far.
    void release()
    {
        // std::exchange takes the parked sockets and leaves m_held empty, so each one is answered
        // once and later requests wait for the next release.
        for (QTcpSocket *socket : std::exchange(m_held, {}))
            send(socket);
    }

private:
    // A head can come in several reads, so bytes pile up per socket until the blank line
    // "\r\n\r\n" appears.
    void readFrom(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        // No complete head yet; wait for the next readyRead.
        if (end < 0)
            return;
        // Only the head is kept. requestLine() and the header checks in the tests read it.
        requests.append(buffer.left(end));
        if (hold)
            m_held.append(socket);
        else
            send(socket);
    }

    void send(QTcpSocket *socket)
    {
        // disconnectFromHost closes only after pending data is written, so the whole answer
        // reaches the client before the close.
        socket->write(answer);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    // Partial request bytes per socket.
    QHash<QTcpSocket *, QByteArray> m_buffers;
    // Sockets whose answer is held back.
    QList<QTcpSocket *> m_held;
};

// quenzar-scores from the build tree on 127.0.0.1 and a free port.
class ScoresProcess {
public:
    // Ends a still-running server and waits without a limit, so the child process does not outlive
    // the test.
    ~ScoresProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(-1);
        }
    }

    bool start(const QString &folder)
    {
        // The binary is looked up in QUENZAR_BUILD_DIR. If that is unset, QDir of an empty string
        // is the current directory.
        const QString program = QDir(qEnvironmentVariable("QUENZAR_BUILD_DIR")).filePath(QStringLiteral("quenzar-scores"));
        // The server's stderr goes straight to the test's stderr, while stdout stays readable here
        // for the listening line.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Port 0 lets the server choose a free port and report it on stdout. The database lives in
        // the folder given, so a temporary folder starts with no scores.
        m_process.start(program, {"--port", "0", "--bind", "127.0.0.1", "--db", folder + "/scores.sqlite"});
        if (!m_process.waitForStarted(-1))
            return false;
        // Waits until one whole line is buffered. waitForReadyRead fails when the process ends or
        // errs, and start() then reports failure.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(-1))
                return false;
        }
        // "listening on 127.0.0.1:PORT"
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        m_port = line.section(QLatin1Char(':'), -1).toUShort();
        return line.startsWith(QStringLiteral("listening on ")) && m_port != 0;
    }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

// The first line of a recorded request: "GET /path?query HTTP/1.1".
QByteArray requestLine(const QByteArray &head)
{
    // With no CRLF, indexOf gives -1, and left(-1) returns the whole head.
    return head.left(head.indexOf("\r\n"));
}

// Waits until the fetch in hand has ended; false if it never does.
bool waitForFetch(Thighscore &window)
{
    // Returns at once when nothing is in hand, because a spy made now would never see the signal
    // of a fetch that has already ended.
    if (!window.busy())
        return true;
    // The spy exists before waiting. wait() runs the event loop for up to 60 seconds and is true
    // once fetchFinished arrives.
    QSignalSpy done(&window, &Thighscore::fetchFinished);
    return done.wait(60000);
}

} // namespace

// Drives Thighscore and WebServer in three groups. First come the pure rules: thresholds, dates,
// address parsing and URLs. Then fetch behaviour against a RecordingHttpServer. Last, two tests
// talk to a real quenzar-scores process.
class HighScoreTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void thresholds_data();
    void thresholds();
    void scoreDateHasNoLeadingZeros_data();
    void scoreDateHasNoLeadingZeros();
    void serverAddressFromText_data();
    void serverAddressFromText();
    void environmentBeatsSettingsFile();
    void postUrlEncodesEveryField();

    void postingAtGameEnd_data();
    void postingAtGameEnd();
    void requestSaysWhoAsksAndBypassesCaches();
    void oneFetchAtATime();
    void failedFetchKeepsThePage_data();
    void failedFetchKeepsThePage();
    void refusedPostingShowsTheServersReason_data();
    void refusedPostingShowsTheServersReason();
    void settingsFileNamesTheServer();
    void postHighScoreIsSavedAndHonoured();

    void nameWithAmpersandAndBlanksArrivesWhole();
    void listPagesShowInTheView();

private:
    // One folder for the whole run, so each test that writes into it uses its own file name.
    QTemporaryDir m_dir;
};

// Runs before every test function and every data row, so one test's server address never leaks
// into the next. Tests set the variable again after building their server.
void HighScoreTest::init()
{
    qunsetenv("QUENZAR_WEBSERVER");
}

void HighScoreTest::thresholds_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("score");
    QTest::addColumn<bool>("posts");

    // Each variant is probed on both sides of its limit: variant 1 posts from 50000, variant 2
    // from 20000. 20000 is not enough for variant 1, and variant 0 never posts.
    QTest::newRow("normal 50000") << 1 << 50000 << true;
    QTest::newRow("normal 49999") << 1 << 49999 << false;
    QTest::newRow("classic 20000") << 2 << 20000 << true;
    QTest::newRow("classic 19999") << 2 << 19999 << false;
    QTest::newRow("normal 20000") << 1 << 20000 << false;
    QTest::newRow("no variant known") << 0 << 90000 << false;
}

void HighScoreTest::thresholds()
{
    QFETCH(int, variant);
    QFETCH(int, score);
    QTEST(Thighscore::qualifies(variant, score), "posts");
}

void HighScoreTest::scoreDateHasNoLeadingZeros_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    // Month and day have no padding, but the year keeps two digits: 2009 gives "09".
    QTest::newRow("single digits") << QDate(2024, 1, 5) << "1/5/24";
    QTest::newRow("double digits") << QDate(2031, 12, 31) << "12/31/31";
    QTest::newRow("year with a leading zero") << QDate(2009, 7, 14) << "7/14/09";
}

void HighScoreTest::scoreDateHasNoLeadingZeros()
{
    QFETCH(QDate, date);
    QTEST(Thighscore::scoredate(date), "text");
}

void HighScoreTest::serverAddressFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");

    QTest::newRow("nothing") << "" << "127.0.0.1" << 80;
    QTest::newRow("host") << "scores.example" << "scores.example" << 80;
    QTest::newRow("host and port") << " 10.0.0.7:8080 " << "10.0.0.7" << 8080;
    QTest::newRow("bracketed v6 and port") << "[::1]:8081" << "::1" << 8081;
    QTest::newRow("bare v6") << "::1" << "::1" << 80;
    QTest::newRow("port that is no number") << "scores.example:http" << "scores.example" << 80;
    QTest::newRow("port out of range") << "scores.example:70000" << "scores.example" << 80;
}

void HighScoreTest::serverAddressFromText()
{
    QFETCH(QString, text);
    const WebServer server = WebServer::fromText(text);
    QTEST(server.host, "host");
    QTEST(int(server.port), "port");
}

void HighScoreTest::environmentBeatsSettingsFile()
{
    // Without the variable, forRun uses the text it is given. Once QUENZAR_WEBSERVER is set, the
    // variable wins over that text.
    QCOMPARE(WebServer::forRun(QStringLiteral("127.0.0.2:9000")).port, quint16(9000));
    qputenv("QUENZAR_WEBSERVER", "127.0.0.3:9100");
    const WebServer server = WebServer::forRun(QStringLiteral("127.0.0.2:9000"));
    QCOMPARE(server.host, QStringLiteral("127.0.0.3"));
    QCOMPARE(server.port, quint16(9100));
}

void HighScoreTest::postUrlEncodesEveryField()
{
    const WebServer server = WebServer::fromText(QStringLiteral("127.0.0.1:8080"));
    // Blank, '&', '+', '#', '%' and '/' are percent-encoded in every field, so a name cannot break
    // the query. "Zoë" goes as its UTF-8 bytes C3 AB. The variant picks the script for a posting
    // and the page for a list.
    QCOMPARE(server.postUrl(1, QStringLiteral("Tom & Jerry + #1 100%"), QStringLiteral("1/5/24"), QStringLiteral("50000"))
                 .toEncoded(),
             QByteArray("http://127.0.0.1:8080/scgi-bin/quenzar.cgi"
                        "?name=Tom%20%26%20Jerry%20%2B%20%231%20100%25&date=1%2F5%2F24&score=50000"));
    QCOMPARE(server.postUrl(2, QStringLiteral("Zoë"), QStringLiteral("1/5/24"), QStringLiteral("20000")).toEncoded(),
             QByteArray("http://127.0.0.1:8080/scgi-bin/reviruduzuvuzo2.cgi?name=Zo%C3%AB&date=1%2F5%2F24&score=20000"));
    QCOMPARE(server.listUrl(1).toEncoded(), QByteArray("http://127.0.0.1:8080/counter/quenzar.shtml"));
    QCOMPARE(server.listUrl(2).toEncoded(), QByteArray("http://127.0.0.1:8080/counter/reviruduzuvuzo2.shtml"));
}

void HighScoreTest::postingAtGameEnd_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QString>("winner");
    QTest::addColumn<int>("ownNumber");
    QTest::addColumn<QString>("scoreText");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QByteArray>("request"); // the request line, empty when nothing is posted
    QTest::addColumn<int>("recorded");       // the score handed back for the tally, -1 for none

    // Shared request-line prefixes; each row appends its score and the protocol.
    const QByteArray normal = "GET /scgi-bin/quenzar.cgi?name=Me%20Too&date=1%2F5%2F24&score=";
    const QByteArray classic = "GET /scgi-bin/reviruduzuvuzo2.cgi?name=Me%20Too&date=1%2F5%2F24&score=";
    // The posted name is always the own name "Me Too", never the winner's. Below the limit, the
    // score is still handed back for the tally but nothing is posted. Own number 1 with winner
    // "You", own number 7, the switch off, or a score label that is not a number return nothing at
    // all.
    QTest::newRow("normal 50000 posts") << true << "Me Too" << 2 << "50000" << 1 << normal + "50000 HTTP/1.1" << 50000;
    QTest::newRow("normal 49999 does not") << true << "Me Too" << 2 << "49999" << 1 << QByteArray() << 49999;
    QTest::newRow("classic 20000 posts") << true << "Me Too" << 1 << "20000" << 2 << classic + "20000 HTTP/1.1" << 20000;
    QTest::newRow("classic 19999 does not") << true << "Me Too" << 1 << "19999" << 2 << QByteArray() << 19999;
    QTest::newRow("a loser posts his own score") << true << "Bo" << 6 << "60000" << 1 << normal + "60000 HTTP/1.1" << 60000;
    QTest::newRow("solo game never posts") << true << "You" << 1 << "99999" << 1 << QByteArray() << -1;
    QTest::newRow("spectator never posts") << true << "Bo" << 7 << "99999" << 1 << QByteArray() << -1;
    QTest::newRow("switch off") << false << "Bo" << 2 << "99999" << 1 << QByteArray() << -1;
    QTest::newRow("score label not a number") << true << "Bo" << 2 << "lots" << 1 << QByteArray() << -1;
}

void HighScoreTest::postingAtGameEnd()
{
    QFETCH(bool, switchOn);
    QFETCH(QString, winner);
    QFETCH(int, ownNumber);
    QFETCH(QString, scoreText);
    QFETCH(int, variant);
    QFETCH(QByteArray, request);
    QFETCH(int, recorded);

    RecordingHttpServer server;
    // Set before the window is built, so every fetch goes to this recording server.
    qputenv("QUENZAR_WEBSERVER", server.address().toLatin1());
    Thighscore window;
    GameSettings settings;
    settings.highScore = switchOn;
    // The highScore switch reaches the window only through loadsettings.
    window.loadsettings(settings);

    // A fixed date keeps the expected query at "1/5/24".
    const std::optional<int> score =
        window.postwinnerscore(winner, ownNumber, QStringLiteral("Me Too"), scoreText, variant, QDate(2024, 1, 5));
    QCOMPARE(score.value_or(-1), recorded);
    // Busy right after the call exactly when a posting went out.
    QCOMPARE(window.busy(), !request.isEmpty());
    QVERIFY(waitForFetch(window));
    if (request.isEmpty()) {
        // No posting means no request of any kind reached the server.
        QVERIFY(server.requests.isEmpty());
        return;
    }
    QCOMPARE(server.requests.size(), 1);
    QCOMPARE(requestLine(server.requests.first()), request);
}

void HighScoreTest::requestSaysWhoAsksAndBypassesCaches()
{
    RecordingHttpServer server;
    qputenv("QUENZAR_WEBSERVER", server.address().toLatin1());
    Thighscore window;
    window.loadit(2);
    QVERIFY(waitForFetch(window));
    QCOMPARE(server.requests.size(), 1);
    const QByteArray head = server.requests.first();
    QCOMPARE(requestLine(head), QByteArray("GET /counter/reviruduzuvuzo2.shtml HTTP/1.1"));
    // QVERIFY2 prints the whole head when a header is missing.
    QVERIFY2(head.contains("\r\nUser-Agent: UtilMind HTTPGet\r\n"), head.constData());
    QVERIFY2(head.contains("\r\nAccept: */*\r\n"), head.constData());
    QVERIFY2(head.contains("\r\nCache-Control: no-cache\r\n"), head.constData());
}

void HighScoreTest::oneFetchAtATime()
{
    RecordingHttpServer server;
    // Held answers keep the first fetch in hand, so every later call meets a busy window.
    server.hold = true;
    server.answer = RecordingHttpServer::reply(200, "<p>the normal page</p>");
    qputenv("QUENZAR_WEBSERVER", server.address().toLatin1());
    Thighscore window;
    // Sets the shown page by hand; it must survive until a fetch really ends.
    window.getitDoneString(QStringLiteral("<p>before</p>"));

    window.loadit(1);
    QVERIFY(window.busy());
    // While busy, a list request is dropped, postings are queued in order, and geturl refuses with
    // false.
    window.loadit(2);
    window.sendscore(QStringLiteral("Me"), QStringLiteral("1/5/24"), QStringLiteral("70000"), 1);
    window.sendscore(QStringLiteral("Me"), QStringLiteral("1/5/24"), QStringLiteral("80000"), 1);
    QVERIFY(!window.geturl(QUrl(QStringLiteral("http://127.0.0.1/"))));
    // Only the first list fetch reached the server while its answer was held.
    QTRY_COMPARE(server.requests.size(), 1);
    QCOMPARE(window.displayhtml->toPlainText(), QStringLiteral("before"));

    // Ending the first fetch shows its body. The queued postings start only after this.
    server.release();
    QVERIFY(waitForFetch(window));
    QCOMPARE(window.displayhtml->toPlainText(), QStringLiteral("the normal page"));
    // The list asked for meanwhile was dropped; the postings waited their
    // turn and go out one after the other, in order, once the fetch before
    // them has ended.
    QCOMPARE(requestLine(server.requests.first()), QByteArray("GET /counter/quenzar.shtml HTTP/1.1"));
    // Busy again at once, because the next queued posting starts as soon as the previous fetch
    // ends.
    for (const QByteArray score : {"70000", "80000"}) {
        QVERIFY(window.busy());
        QTRY_VERIFY(requestLine(server.requests.last()).contains("score=" + score));
        QVERIFY2(requestLine(server.requests.last()).startsWith("GET /scgi-bin/quenzar.cgi?"),
                 server.requests.last().constData());
        server.release();
        QVERIFY(waitForFetch(window));
    }
    // One list and two postings; the dropped loadit(2) never went out.
    QCOMPARE(server.requests.size(), 3);

    // With answers sent at once and nothing in hand, a new list fetch is accepted and shown.
    server.hold = false;
    server.answer = RecordingHttpServer::reply(200, "<p>the classic page</p>");
    window.loadit(2);
    QVERIFY(window.busy());
    QVERIFY(waitForFetch(window));
    QCOMPARE(window.displayhtml->toPlainText(), QStringLiteral("the classic page"));
}

void HighScoreTest::failedFetchKeepsThePage_data()
{
    QTest::addColumn<QByteArray>("answer"); // empty: nobody listens

    QTest::newRow("server error") << RecordingHttpServer::reply(500, "<p>broken</p>");
    QTest::newRow("nobody listens") << QByteArray();
    // One byte over the limit, so a 200 reply still counts as a failure.
    QTest::newRow("page too large")
        << RecordingHttpServer::reply(200, QByteArray(int(Thighscore::MaxPageSize) + 1, 'x'));
}

void HighScoreTest::failedFetchKeepsThePage()
{
    QFETCH(QByteArray, answer);

    RecordingHttpServer server;
    server.answer = answer;
    QString address = server.address();
    // The placeholder server is destroyed at the end of this block, so connecting to its port
    // fails.
    if (answer.isEmpty()) {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        address = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    }
    qputenv("QUENZAR_WEBSERVER", address.toLatin1());

    Thighscore window;
    window.getitDoneString(QStringLiteral("<p>the last list</p>"));
    // The spy is made before loadit so the signal cannot be missed. Its first argument tells
    // whether the fetch succeeded.
    QSignalSpy done(&window, &Thighscore::fetchFinished);
    window.loadit(1);
    QVERIFY(done.wait(60000));
    QCOMPARE(done.first().first().toBool(), false);
    // A failed list fetch keeps the page shown before and explains itself only in the status
    // label.
    QCOMPARE(window.displayhtml->toPlainText(), QStringLiteral("the last list"));
    QVERIFY2(window.label_status->text().startsWith(QStringLiteral("The high scores could not be fetched")),
             qPrintable(window.label_status->text()));
    QVERIFY(!window.busy());

    // A failed posting says nothing.
    window.label_status->clear();
    // The server still gives the failing answer, but a posting leaves the status label empty.
    window.sendscore(QStringLiteral("Me"), QStringLiteral("1/5/24"), QStringLiteral("70000"), 1);
    QVERIFY(waitForFetch(window));
    QCOMPARE(window.label_status->text(), QString());
}

void HighScoreTest::refusedPostingShowsTheServersReason_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("shown");

    // The server's status prefix, such as "429 Too Many Requests: ", and the trailing newline are
    // removed before the reason is shown. A body with no prefix, such as "<b>no</b>", is shown
    // whole. A 500-byte body is cut to MaxReasonLength characters.
    QTest::newRow("posted too often")
        << RecordingHttpServer::reply(429, "429 Too Many Requests: this address has posted too many scores; try again in 42 seconds\n")
        << QStringLiteral("The score was not posted: this address has posted too many scores; try again in 42 seconds");
    QTest::newRow("score out of reach")
        << RecordingHttpServer::reply(400, "400 Bad Request: score is above 2958240, more than a Normal game can score\n")
        << QStringLiteral("The score was not posted: score is above 2958240, more than a Normal game can score");
    QTest::newRow("markup stays text")
        << RecordingHttpServer::reply(400, "<b>no</b>") << QStringLiteral("The score was not posted: <b>no</b>");
    QTest::newRow("long reason is cut")
        << RecordingHttpServer::reply(429, QByteArray(500, 'x'))
        << QStringLiteral("The score was not posted: ") + QString(Thighscore::MaxReasonLength, QLatin1Char('x'));
}

void HighScoreTest::refusedPostingShowsTheServersReason()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, shown);

    RecordingHttpServer server;
    server.answer = answer;
    qputenv("QUENZAR_WEBSERVER", server.address().toLatin1());
    Thighscore window;
    window.getitDoneString(QStringLiteral("<p>the last list</p>"));
    window.sendscore(QStringLiteral("Me"), QStringLiteral("1/5/24"), QStringLiteral("70000"), 1);
    QVERIFY(waitForFetch(window));
    QCOMPARE(window.label_status->text(), shown);
    // Plain text, so markup in the server's reason is shown literally rather than rendered.
    QCOMPARE(window.label_status->textFormat(), Qt::PlainText);
    // A refused posting leaves the list page alone.
    QCOMPARE(window.displayhtml->toPlainText(), QStringLiteral("the last list"));
}

void HighScoreTest::settingsFileNamesTheServer()
{
    RecordingHttpServer server;
    const QString path = m_dir.filePath(QStringLiteral("server.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // init() cleared the variable, so only the Webserver key in [quenzar] can point the window at
    // this server.
    file.write("[quenzar]\nWebserver=" + server.address().toLatin1() + "\n");
    file.close();

    Thighscore window;
    window.loadsettings(readSettings(path).settings);
    window.loadit(1);
    QVERIFY(waitForFetch(window));
    QCOMPARE(server.requests.size(), 1);
}

void HighScoreTest::postHighScoreIsSavedAndHonoured()
{
    const QString path = m_dir.filePath(QStringLiteral("daravoduv.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Another section with a trailing "; keep" comment, plus a second key, checks that saving the
    // switch rewrites nothing else.
    file.write("[lobby]\nName=Ann ; keep\n[quenzar]\nTextsize=12\nHighscore=true\n");
    file.close();

    RecordingHttpServer server;
    qputenv("QUENZAR_WEBSERVER", server.address().toLatin1());
    Thighscore window;
    // Tells the window where the checkbox writes its change.
    window.setSettingsPath(path);
    window.loadsettings(readSettings(path).settings);
    QVERIFY(window.posthighscore());

    // Unchecking writes Highscore=false at once. Textsize and the [lobby] text at the head of the
    // file must stay as they were.
    window.checkbox_highscoreClick(false);
    QVERIFY(!window.posthighscore());
    const SettingsRead read = readSettings(path);
    QCOMPARE(read.settings.highScore, false);
    QCOMPARE(read.settings.textSize, 12);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("[lobby]\nName=Ann ; keep\n"));
    file.close();

    // With the switch off, no score comes back and no fetch starts.
    QVERIFY(!window.postwinnerscore(QStringLiteral("Bo"), 2, QStringLiteral("Me"), QStringLiteral("90000"), 1));
    QVERIFY(!window.busy());

    window.checkbox_highscoreClick(true);
    QCOMPARE(readSettings(path).settings.highScore, true);
    // Switched back on, 90000 clears variant 1's limit, so it is returned and posted.
    QCOMPARE(window.postwinnerscore(QStringLiteral("Bo"), 2, QStringLiteral("Me"), QStringLiteral("90000"), 1), 90000);
    QVERIFY(window.busy());
    QVERIFY(waitForFetch(window));
}

void HighScoreTest::nameWithAmpersandAndBlanksArrivesWhole()
{
    ScoresProcess scores;
    // A real server on a fresh database in the test folder.
    QVERIFY(scores.start(m_dir.path()));
    qputenv("QUENZAR_WEBSERVER", scores.address().toLatin1());
    const QString name = QStringLiteral("Tom & Jerry + #1 100%");

    Thighscore window;
    // The name's '&', '+', '#', '%' and blanks must survive encoding on the way out and decoding
    // by the real server.
    window.sendscore(name, QStringLiteral("1/5/24"), QStringLiteral("60000"), 1);
    QVERIFY(waitForFetch(window));
    // The server's answer to a posting is the list with a thank-you line.
    const QString answer = window.displayhtml->toPlainText();
    QVERIFY2(answer.contains(QStringLiteral("Thank you, ") + name + QStringLiteral(": your score of 60000")),
             qPrintable(answer));

    // The plain list shows the posted name and date, and the thank-you line appears only in the
    // answer to a posting.
    window.loadit(1);
    QVERIFY(waitForFetch(window));
    const QString list = window.displayhtml->toPlainText();
    QVERIFY2(list.contains(name), qPrintable(list));
    QVERIFY2(list.contains(QStringLiteral("1/5/24")), qPrintable(list));
    QVERIFY2(!list.contains(QStringLiteral("Thank you")), qPrintable(list));
}

void HighScoreTest::listPagesShowInTheView()
{
    // A folder of its own gives the server an empty database, apart from the one the previous test
    // filled.
    QTemporaryDir dir;
    ScoresProcess scores;
    QVERIFY(scores.start(dir.path()));
    qputenv("QUENZAR_WEBSERVER", scores.address().toLatin1());

    Thighscore window;
    // Two classic-variant scores on the same date: 24500 first, then 31000.
    window.postwinnerscore(QStringLiteral("Bo"), 1, QStringLiteral("Ann"), QStringLiteral("24500"), 2, QDate(2024, 3, 9));
    QVERIFY(waitForFetch(window));
    window.postwinnerscore(QStringLiteral("Bo"), 2, QStringLiteral("Bo"), QStringLiteral("31000"), 2, QDate(2024, 3, 9));
    QVERIFY(waitForFetch(window));

    // Shows the window and fetches variant 2's list.
    window.HighScores1Click(2);
    QVERIFY(window.isVisible());
    QVERIFY(waitForFetch(window));
    const QString classic = window.displayhtml->toPlainText();
    QVERIFY2(classic.contains(QStringLiteral("Classic High Scores")), qPrintable(classic));
    // The higher score comes first in the list even though it was posted later.
    QVERIFY2(classic.indexOf(QStringLiteral("31000")) < classic.indexOf(QStringLiteral("24500")), qPrintable(classic));
    QCOMPARE(window.label_status->text(), QString());
    QCOMPARE(window.windowTitle(), QStringLiteral("Quenzar - High Scores"));
    QCOMPARE(window.label_heading->text(), QStringLiteral("Quenzar High Scores"));

    // Renders the shown window to an image, which is saved for a look by eye.
    const QImage shot = window.grab().toImage();
    QVERIFY(!shot.isNull());
    QDir().mkpath(QStringLiteral("/tmp/shots/records"));
    shot.save(QStringLiteral("/tmp/shots/records/highscores.png"));

    // Switching to variant 1 fetches and shows the other list.
    window.HighScores1Click(1);
    QVERIFY(waitForFetch(window));
    QVERIFY(window.displayhtml->toPlainText().contains(QStringLiteral("Normal High Scores")));
    // The close button hides the window.
    window.FlatButton1Click();
    QVERIFY(!window.isVisible());
}

// QTEST_MAIN makes the application object that the widgets need.
QTEST_MAIN(HighScoreTest)
#include "tst_highscore.moc"
