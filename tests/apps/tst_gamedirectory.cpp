// The directory of public games in quenzar-scores, over real loopback
// sockets: the real binary on an ephemeral port, fake game hosts on 127.0.0.1
// for its reachability check, raw HTTP so every byte is checked. With
// QUENZAR_SCORES_ENGINE=postgresql every test runs on databases of a
// throwaway PostgreSQL cluster instead of SQLite files.

#include "scoresprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

// Each wait of a request has this many milliseconds: the connect, and every wait for more of the
// reply.
constexpr int ReplyTimeout = 15000;

// Fields of a form, each replaced or added; the value "<drop>" leaves the field out.
using FormChanges = QList<QPair<QByteArray, QByteArray>>;

// One parsed HTTP reply. Status stays 0 when the connection fails or no blank line ends the head,
// which lets a test tell that apart from any real status.
struct Reply
{
    int status = 0;
    QByteArray type;
    QByteArray body;

    // A body that is not a JSON object gives an empty object, so value lookups on a refusal return
    // defaults instead of failing.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// One request over a fresh connection, read until the server closes it.
Reply request(quint16 port, const QByteArray &method, const QByteArray &path, const QByteArray &body = {})
{
    // Sends a single HTTP/1.1 request with "Connection: close" and collects bytes until the server
    // closes the socket or stays quiet for ReplyTimeout. It then splits the head from the body at
    // the first blank line.
    Reply reply;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(ReplyTimeout))
        return reply;
    QByteArray head = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    // Only POST gets a form content type and a Content-Length. A GET goes out with just the head,
    // since its body is empty.
    if (method == "POST")
        head += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + QByteArray::number(body.size())
                + "\r\n";
    socket.write(head + "\r\n" + body);
    QByteArray data;
    // With "Connection: close", the server closing the socket ends this loop. The readAll after it
    // takes any bytes that arrived with the close.
    while (socket.waitForReadyRead(ReplyTimeout))
        data += socket.readAll();
    data += socket.readAll();
    // No CRLF CRLF means the head never came whole, so the reply stays at status 0 with an empty
    // type and body.
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return reply;
    const QList<QByteArray> lines = data.left(end).split('\n');
    // The status is the second space-separated word of the first line. For "HTTP/1.1 422
    // Unprocessable Entity\r" that gives 422; the trailing CR never reaches the number.
    reply.status = lines.value(0).split(' ').value(1).toInt();
    for (const QByteArray &line : lines) {
        // Header names are matched without regard to case. mid(13) skips the 13 characters of
        // "content-type:", and trimmed() strips the CR left by splitting on LF alone.
        if (line.toLower().startsWith("content-type:"))
            reply.type = line.mid(13).trimmed();
    }
    // The body starts after the 4 bytes of the blank line and is kept as raw bytes, so tests can
    // compare it byte for byte.
    reply.body = data.mid(end + 4);
    return reply;
}

Reply post(quint16 port, const QByteArray &path, const QByteArray &body)
{
    return request(port, "POST", path, body);
}

// An announcement's form body, with the changes made.
QByteArray announcement(quint16 gamePort, const FormChanges &changes = {})
{
    // A valid announcement by default. Values go into the body as given, so a caller must
    // percent-encode anything that needs it.
    QList<QPair<QByteArray, QByteArray>> fields = {
        {"name", "Friday Blast"}, {"host", "Mira"},      {"port", QByteArray::number(gamePort)},
        {"variant", "normal"},    {"taken", "2"},        {"free", "4"},
        {"spectators", "0"},      {"running", "0"},      {"version", "1.0.8"}};
    // A change to a known field replaces its value in place, which keeps the field order. An
    // unknown key is appended, as the "address" row of badAnnouncementIsRefused does.
    for (const auto &[key, value] : changes) {
        const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto &field) { return field.first == key; });
        if (it == fields.end())
            fields.append({key, value});
        else
            it->second = value;
    }
    QByteArray body;
    // A field whose value is "<drop>" is skipped, so tests can send a form that lacks a required
    // field.
    for (const auto &[key, value] : fields) {
        if (value == "<drop>")
            continue;
        body += (body.isEmpty() ? "" : "&") + key + "=" + value;
    }
    return body;
}

// The form for a renewal: the listing's token and fresh seat counts. For example, seatsBody(t, 5,
// 1, 3, true) gives "token=t&taken=5&free=1&spectators=3&running=1".
QByteArray seatsBody(const QByteArray &token, int taken, int free, int spectators, bool running)
{
    return "token=" + token + "&taken=" + QByteArray::number(taken) + "&free=" + QByteArray::number(free)
           + "&spectators=" + QByteArray::number(spectators) + "&running=" + (running ? "1" : "0");
}

// A game host on 127.0.0.1 as the directory's check meets it: one that greets
// every connection with its login request and closes it, one that accepts
// and never speaks, or one that says something else.
class FakeHost
{
public:
    // Greets makes the reachability check pass. Silent and SpeaksOtherwise are the two ways a
    // listening host can fail it.
    enum Manner { Greets, Silent, SpeaksOtherwise };

    explicit FakeHost(Manner manner = Greets) : m_manner(manner)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(m_fd, 16) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // A silent host's connections wait in the kernel's queue: accepted for the peer, never answered.
        if (manner != Silent)
            m_thread = std::thread([this] { serve(); });
    }
    // serve polls at most 50 ms at a time, so the thread sees m_stop within about that long and
    // the join returns. The socket is closed only after the thread is gone.
    ~FakeHost()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_fd);
    }
    // Copying is deleted because the serving thread holds this object's address and the destructor
    // closes the one descriptor.
    FakeHost(const FakeHost &) = delete;
    FakeHost &operator=(const FakeHost &) = delete;

    quint16 port() const { return m_port; }
    // The number of connections answered so far. A test reads 0 to show the directory never tried
    // to reach the host.
    int greeted() const { return m_greeted; }

    // A port on 127.0.0.1 where nothing listens.
    static quint16 closedPort()
    {
        // The silent host lives only for this statement, so its socket is closed when the port is
        // returned. A connection to that port then finds no listener.
        const quint16 port = FakeHost(Silent).port();
        return port;
    }

private:
    // Answers one connection at a time. Each peer gets a single message and is then closed at
    // once, and the loop runs until the destructor sets m_stop.
    void serve()
    {
        while (!m_stop) {
            pollfd ready{m_fd, POLLIN, 0};
            // Both a timeout (0) and an error (-1) go back to the loop head, which checks m_stop
            // again.
            if (::poll(&ready, 1, 50) <= 0)
                continue;
            const int peer = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0)
                continue;
            // A greeting host sends its login request and any other host sends a different
            // command. MSG_NOSIGNAL keeps a peer that has already gone from raising SIGPIPE in the
            // test process.
            const QByteArray said = m_manner == Greets ? QByteArray("CMD_sendlogininfo+1\xFF") : QByteArray("CMD_full+\xFF");
            ::send(peer, said.constData(), std::size_t(said.size()), MSG_NOSIGNAL);
            // Counts every connection answered, including those of a host that speaks otherwise.
            ++m_greeted;
            ::close(peer);
        }
    }

    Manner m_manner;
    int m_fd = -1;
    quint16 m_port = 0;
    // Both atomics are shared with the serving thread: the test thread sets m_stop and reads
    // m_greeted, while serve reads m_stop and bumps m_greeted.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_greeted{0};
    std::thread m_thread;
};

// The "games" array of the JSON listing. A failed request or a missing key gives an empty array.
QJsonArray listedGames(quint16 port)
{
    return request(port, "GET", "/games").json().value("games").toArray();
}

} // namespace

class TestGameDirectory : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once for the whole run. init and cleanup wrap each test with a fresh
    // folder, database, server and greeting host.
    void initTestCase();
    void init();
    void cleanup();

    void announcedGameIsListedRenewedAndWithdrawn();
    void pageShowsTheGamesEscaped();
    void unreachableGameIsNotListed_data();
    void unreachableGameIsNotListed();
    void silentHostHoldsNoOtherRequest();
    void listingExpiresWithoutRenewal();
    void onlyTheTokenHolderRenewsOrWithdraws();
    void gamesPerAddressAreCapped_data();
    void gamesPerAddressAreCapped();
    void listingsInAllAreCapped();
    void badAnnouncementIsRefused_data();
    void badAnnouncementIsRefused();
    void wrongMethodOrBodyIsRefused_data();
    void wrongMethodOrBodyIsRefused();
    void serversOnOneDatabaseShareTheDirectory();

private:
    // Maps a name a test uses to a --db value, either a SQLite file in this test's folder or that
    // test's PostgreSQL database.
    QString database(const QString &name) { return m_databases.database(name, *m_dir); }
    // Starts `server` on the test's database with the directory's clock in the test's clock file.
    bool startServer(ScoresServer &server, const QStringList &extra = {});
    void setClock(qint64 seconds);

    // Lives across tests so the PostgreSQL cluster is made once. init clears its names so each
    // test gets new databases.
    ScoresDatabases m_databases;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScoresServer> m_server;
    std::unique_ptr<FakeHost> m_host;
};

// Starts the PostgreSQL cluster only when QUENZAR_SCORES_ENGINE asks for it. If that fails, the
// run stops with the reason.
void TestGameDirectory::initTestCase()
{
    QString why;
    QVERIFY2(m_databases.start(&why), qPrintable(why));
}

// Every server in a test uses database("directory") and the same clock file. That is why two
// servers in serversOnOneDatabaseShareTheDirectory see one directory and one time.
bool TestGameDirectory::startServer(ScoresServer &server, const QStringList &extra)
{
    return server.start(QStringList{"--db", database("directory"), "--directory-clock", m_dir->filePath("clock")}
                        + extra);
}

// Overwrites the clock file with the time in seconds as decimal text. A test moves the directory's
// time by calling this between requests.
void TestGameDirectory::setClock(qint64 seconds)
{
    QFile clock(m_dir->filePath("clock"));
    QVERIFY(clock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    clock.write(QByteArray::number(seconds));
}

// The clock file is written before the server starts, so the server has a time from its first
// request on. The greeting host comes last and must have a port.
void TestGameDirectory::init()
{
    m_databases.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The test's starting time. listingExpiresWithoutRenewal counts its offsets from this same
    // number.
    setClock(1800000000);
    m_server = std::make_unique<ScoresServer>();
    QVERIFY2(startServer(*m_server), qPrintable(m_server->process().readAllStandardError()));
    m_host = std::make_unique<FakeHost>();
    QVERIFY(m_host->port() != 0);
}

// The host goes first, which joins its thread. The server is then stopped with SIGTERM by
// ~ScoresServer, and only after that is the folder holding its files removed.
void TestGameDirectory::cleanup()
{
    m_host.reset();
    m_server.reset();
    m_dir.reset();
}

void TestGameDirectory::announcedGameIsListedRenewedAndWithdrawn()
{
    // The announced port belongs to a greeting host, so the reachability check passes. The reply
    // carries a token and the renew and expiry intervals in seconds.
    const Reply announced = post(m_server->port(), "/games/announce", announcement(m_host->port()));
    QCOMPARE(announced.status, 200);
    QCOMPARE(announced.type, QByteArray("application/json"));
    const QByteArray token = announced.json().value("token").toString().toLatin1();
    QVERIFY2(QRegularExpression("^[0-9a-f]{32}$").match(QString::fromLatin1(token)).hasMatch(), announced.body.constData());
    QCOMPARE(announced.json().value("renew").toInt(), 30);
    QCOMPARE(announced.json().value("expires").toInt(), 90);
    // Exactly one connection from the directory's check reached the host.
    QCOMPARE(m_host->greeted(), 1);

    const Reply list = request(m_server->port(), "GET", "/games");
    QCOMPARE(list.status, 200);
    QCOMPARE(list.type, QByteArray("application/json"));
    QCOMPARE(list.body, "{\"games\":[{\"name\":\"Friday Blast\",\"host\":\"Mira\",\"address\":\"127.0.0.1\",\"port\":"
                            + QByteArray::number(m_host->port())
                            + ",\"variant\":\"normal\",\"taken\":2,\"free\":4,\"spectators\":0,\"running\":false,"
                              "\"version\":\"1.0.8\"}]}");

    // A renewal carries the new seat counts and the same expiry interval; the listing then shows
    // the counts from this renewal.
    const Reply renewed = post(m_server->port(), "/games/renew", seatsBody(token, 5, 1, 3, true));
    QCOMPARE(renewed.status, 200);
    QCOMPARE(renewed.body, QByteArray("{\"expires\":90}"));
    const QJsonObject game = listedGames(m_server->port()).at(0).toObject();
    QCOMPARE(game.value("taken").toInt(), 5);
    QCOMPARE(game.value("free").toInt(), 1);
    QCOMPARE(game.value("spectators").toInt(), 3);
    QCOMPARE(game.value("running").toBool(), true);

    // A second game heads the list; the same host announcing its port again is listed once, on top.
    FakeHost second;
    // A second host on another port, announced from the same address, so two listings now exist.
    const QByteArray secondToken =
        post(m_server->port(), "/games/announce", announcement(second.port(), {{"name", "Late"}})).json().value("token").toString().toLatin1();
    QCOMPARE(listedGames(m_server->port()).at(0).toObject().value("name").toString(), QStringLiteral("Late"));
    // Announcing m_host's port again replaces its listing rather than adding one, so the count
    // stays 2 and the new name heads the list.
    QCOMPARE(post(m_server->port(), "/games/announce", announcement(m_host->port(), {{"name", "Again"}})).status, 200);
    QJsonArray games = listedGames(m_server->port());
    QCOMPARE(games.size(), 2);
    QCOMPARE(games.at(0).toObject().value("name").toString(), QStringLiteral("Again"));
    // The replaced listing's token is spent.
    QCOMPARE(post(m_server->port(), "/games/renew", seatsBody(token, 1, 5, 0, false)).status, 404);

    // A withdrawal takes only the token. Once withdrawn, the same token finds nothing, as the 404
    // below shows.
    const Reply withdrawn = post(m_server->port(), "/games/withdraw", "token=" + secondToken);
    QCOMPARE(withdrawn.status, 200);
    QCOMPARE(withdrawn.body, QByteArray("withdrawn"));
    games = listedGames(m_server->port());
    QCOMPARE(games.size(), 1);
    QCOMPARE(games.at(0).toObject().value("name").toString(), QStringLiteral("Again"));
    const Reply again = post(m_server->port(), "/games/withdraw", "token=" + secondToken);
    QCOMPARE(again.status, 404);
    QCOMPARE(again.body, QByteArray("no such listing"));
}

void TestGameDirectory::pageShowsTheGamesEscaped()
{
    // Before any announcement, the page shows its empty-list sentence.
    QVERIFY(request(m_server->port(), "GET", "/games.html").body.contains("No games are listed right now."));
    // The name is percent-encoded so that its &, quotes and non-ASCII letters survive the form and
    // arrive whole.
    const QByteArray name = QUrl::toPercentEncoding(QStringLiteral("<b>Ünïcode & \"quotes\"</b>"));
    QCOMPARE(post(m_server->port(), "/games/announce",
                  announcement(m_host->port(), {{"name", name}, {"host", "O'Brien"}, {"variant", "classic"}}))
                 .status,
             200);
    const Reply page = request(m_server->port(), "GET", "/games.html");
    QCOMPARE(page.status, 200);
    QVERIFY(page.type.startsWith("text/html"));
    // In the page, <, >, & and " come out as entities; the apostrophe in the next check comes out
    // as &#39;.
    QVERIFY2(page.body.contains("<td class=\"game\">&lt;b&gt;Ünïcode &amp; &quot;quotes&quot;&lt;/b&gt;</td>"),
             page.body.constData());
    QVERIFY(page.body.contains("<td class=\"host\">O&#39;Brien</td>"));
    QVERIFY(page.body.contains("127.0.0.1:" + QByteArray::number(m_host->port())));
    // The variant sent as "classic" is shown as "Classic".
    QVERIFY(page.body.contains("<td class=\"variant\">Classic</td>"));
    // The JSON keeps the text whole.
    QCOMPARE(listedGames(m_server->port()).at(0).toObject().value("name").toString(),
             QStringLiteral("<b>Ünïcode & \"quotes\"</b>"));
}

void TestGameDirectory::unreachableGameIsNotListed_data()
{
    // Values of 0 and up are FakeHost::Manner values.
    QTest::addColumn<int>("manner"); // -1: nothing listens on the port

    QTest::newRow("closed port") << -1;
    QTest::newRow("accepts but never speaks") << int(FakeHost::Silent);
    QTest::newRow("speaks something else") << int(FakeHost::SpeaksOtherwise);
}

void TestGameDirectory::unreachableGameIsNotListed()
{
    QFETCH(int, manner);

    std::unique_ptr<FakeHost> host;
    // A host is made only for the two listening manners; the closed-port row uses a port where
    // nothing listens.
    if (manner >= 0)
        host = std::make_unique<FakeHost>(FakeHost::Manner(manner));
    // The port the directory is told to check: the fake host's own, or closedPort() when no host
    // was made.
    const quint16 port = host ? host->port() : FakeHost::closedPort();
    QElapsedTimer clock;
    clock.start();
    const Reply refused = post(m_server->port(), "/games/announce", announcement(port));
    // Each kind of unreachable host gets the same 422 and the same plain-text reason, which names
    // the port.
    QCOMPARE(refused.status, 422);
    QVERIFY(refused.type.startsWith("text/plain"));
    QCOMPARE(refused.body, "your port " + QByteArray::number(port) + " is not reachable from the Internet");
    // Only the silent host makes the check wait its whole time, and no longer.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    // The refused announcement left nothing in the list.
    QCOMPARE(listedGames(m_server->port()).size(), 0);
}

void TestGameDirectory::silentHostHoldsNoOtherRequest()
{
    // Its connections sit accepted in the kernel's queue, so the directory's check gets no reply
    // and waits out its whole time.
    FakeHost silent(FakeHost::Silent);
    std::atomic<int> status{0};
    // The announcement is posted on its own thread because request blocks until the server
    // answers. status stays 0 until then.
    std::thread announcing([&] { status = post(m_server->port(), "/games/announce", announcement(silent.port())).status; });
    // The check waits for the silent host; meanwhile lists and a reachable game are served.
    QTest::qWait(300);
    // These requests are answered while the check on the silent host is still pending.
    QCOMPARE(post(m_server->port(), "/games/announce", announcement(m_host->port())).status, 200);
    QCOMPARE(listedGames(m_server->port()).size(), 1);
    // Another page of the same server, answered during the same wait.
    QCOMPARE(request(m_server->port(), "GET", "/counter/quenzar.shtml").status, 200);
    // The pending announcement has not come back, so the requests above were not queued behind it.
    QCOMPARE(status.load(), 0);
    announcing.join();
    QCOMPARE(status.load(), 422);
}

void TestGameDirectory::listingExpiresWithoutRenewal()
{
    // The same time init wrote to the clock file.
    const qint64 start = 1800000000;
    const QByteArray token =
        post(m_server->port(), "/games/announce", announcement(m_host->port())).json().value("token").toString().toLatin1();
    QVERIFY(!token.isEmpty());
    // 89 seconds after the announcement, the listing with its 90-second expiry is still there.
    setClock(start + 89);
    QCOMPARE(listedGames(m_server->port()).size(), 1);
    // The renewal sets the expiry 90 seconds after start + 89.
    QCOMPARE(post(m_server->port(), "/games/renew", seatsBody(token, 3, 3, 0, true)).status, 200);
    // 89 seconds after the renewal it is still listed. At exactly 90 seconds, below, it is gone,
    // so the listing counts as expired when its age reaches the expiry.
    setClock(start + 89 + 89);
    QCOMPARE(listedGames(m_server->port()).size(), 1);
    setClock(start + 89 + 90);
    QCOMPARE(listedGames(m_server->port()).size(), 0);
    QVERIFY(request(m_server->port(), "GET", "/games.html").body.contains("No games are listed right now."));
    // Once the listing has expired, its token renews and withdraws nothing.
    const Reply late = post(m_server->port(), "/games/renew", seatsBody(token, 3, 3, 0, true));
    QCOMPARE(late.status, 404);
    QCOMPARE(late.body, QByteArray("no such listing"));
    QCOMPARE(post(m_server->port(), "/games/withdraw", "token=" + token).status, 404);
    // An expired listing counts against no cap: the host announces afresh.
    QCOMPARE(post(m_server->port(), "/games/announce", announcement(m_host->port())).status, 200);
    QCOMPARE(listedGames(m_server->port()).size(), 1);
}

void TestGameDirectory::onlyTheTokenHolderRenewsOrWithdraws()
{
    const QByteArray token =
        post(m_server->port(), "/games/announce", announcement(m_host->port())).json().value("token").toString().toLatin1();
    QByteArray wrong = token;
    // Changes the first character to one it was not: 'a' becomes 'b', and anything else becomes
    // 'a'. The wrong token is still 32 lowercase hex digits, so the server looks it up and answers
    // 404.
    wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
    QCOMPARE(post(m_server->port(), "/games/renew", seatsBody(wrong, 6, 0, 3, true)).status, 404);
    QCOMPARE(post(m_server->port(), "/games/withdraw", "token=" + wrong).status, 404);
    // Uppercase hex and a 31-digit token fail the format rule, which gives 400 rather than 404.
    const Reply malformed = post(m_server->port(), "/games/withdraw", "token=" + token.toUpper());
    QCOMPARE(malformed.status, 400);
    QCOMPARE(malformed.body, QByteArray("token is not 32 lowercase hex digits"));
    QCOMPARE(post(m_server->port(), "/games/withdraw", "token=" + token.left(31)).status, 400);

    const QJsonArray games = listedGames(m_server->port());
    QCOMPARE(games.size(), 1);
    // The failed renewal left the seat counts from the announcement.
    QCOMPARE(games.at(0).toObject().value("taken").toInt(), 2);
    QCOMPARE(post(m_server->port(), "/games/withdraw", "token=" + token).status, 200);
}

void TestGameDirectory::gamesPerAddressAreCapped_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("allowed");

    // With no option, one address may list 3 games.
    QTest::newRow("three by default") << QStringList{} << 3;
    QTest::newRow("one") << QStringList{"--games-per-address", "1"} << 1;
}

void TestGameDirectory::gamesPerAddressAreCapped()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, allowed);

    // A server of its own, so the cap option applies, on the same database as m_server, which
    // still lists nothing.
    ScoresServer capped;
    QVERIFY(startServer(capped, arguments));
    std::vector<std::unique_ptr<FakeHost>> hosts;
    // One host more than the cap allows; the last one is the host to be refused.
    for (int i = 0; i <= allowed; ++i)
        hosts.push_back(std::make_unique<FakeHost>());
    for (int i = 0; i < allowed; ++i)
        QCOMPARE(post(capped.port(), "/games/announce", announcement(hosts[std::size_t(i)]->port())).status, 200);
    const Reply refused = post(capped.port(), "/games/announce", announcement(hosts.back()->port()));
    QCOMPARE(refused.status, 429);
    QCOMPARE(refused.body, "this address already lists " + QByteArray::number(allowed)
                               + " games, the most one address may list");
    // Refused before any check: the host was never bothered.
    QCOMPARE(hosts.back()->greeted(), 0);
    // A listed game announcing again replaces itself and is not refused.
    QCOMPARE(post(capped.port(), "/games/announce", announcement(hosts.front()->port())).status, 200);
    // The re-announcement replaced its own listing, so the count is still the cap.
    QCOMPARE(listedGames(capped.port()).size(), allowed);
}

void TestGameDirectory::listingsInAllAreCapped()
{
    ScoresServer full;
    // All three hosts share 127.0.0.1. Since the test expects the third to be refused only for the
    // total cap, "--games-per-address 0" must leave the per-address cap out of the way.
    QVERIFY(startServer(full, {"--listed-games", "2", "--games-per-address", "0"}));
    FakeHost hosts[3];
    QCOMPARE(post(full.port(), "/games/announce", announcement(hosts[0].port())).status, 200);
    QCOMPARE(post(full.port(), "/games/announce", announcement(hosts[1].port())).status, 200);
    const Reply refused = post(full.port(), "/games/announce", announcement(hosts[2].port()));
    // The total cap answers 503 with its own reason, and the two listings stay.
    QCOMPARE(refused.status, 503);
    QCOMPARE(refused.body, QByteArray("the directory is full; try again later"));
    QCOMPARE(listedGames(full.port()).size(), 2);
}

void TestGameDirectory::badAnnouncementIsRefused_data()
{
    QTest::addColumn<FormChanges>("changes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reason");

    using Changes = FormChanges;
    // 40 copies of U+00FC: 40 characters but 80 bytes of UTF-8. The 200 in the next row shows the
    // limit counts characters, not bytes.
    const QByteArray fortyUmlauts = QUrl::toPercentEncoding(QString(40, QChar(0xFC)));
    QTest::newRow("name of 40 characters") << Changes{{"name", fortyUmlauts}} << 200 << QByteArray();
    QTest::newRow("name of 41 characters") << Changes{{"name", fortyUmlauts + "x"}} << 400
                                           << QByteArray("name is longer than 40 characters");
    QTest::newRow("no name") << Changes{{"name", "<drop>"}} << 400 << QByteArray("missing field: name");
    QTest::newRow("empty host") << Changes{{"host", ""}} << 400 << QByteArray("host is empty");
    QTest::newRow("host of 31 characters") << Changes{{"host", QByteArray(31, 'h')}} << 400
                                           << QByteArray("host is longer than 30 characters");
    // %0A decodes to a line feed, which is a control character.
    QTest::newRow("control character") << Changes{{"host", "Mi%0Ara"}} << 400
                                       << QByteArray("host holds control characters");
    // %FF%FE decodes to bytes that do not form valid UTF-8.
    QTest::newRow("not UTF-8") << Changes{{"name", "%FF%FE"}} << 400 << QByteArray("name is not UTF-8 text");
    QTest::newRow("port 0") << Changes{{"port", "0"}} << 400
                            << QByteArray("port is not a whole number from 1 to 65535");
    QTest::newRow("port 65536") << Changes{{"port", "65536"}} << 400
                                << QByteArray("port is not a whole number from 1 to 65535");
    // Twenty digits go past even the largest 64-bit unsigned value, about 1.8e19. An overflowing
    // parse gets the same refusal as a number out of range.
    QTest::newRow("port of twenty digits") << Changes{{"port", "76644912258999025421"}} << 400
                                           << QByteArray("port is not a whole number from 1 to 65535");
    QTest::newRow("port with a sign") << Changes{{"port", "-7772"}} << 400
                                      << QByteArray("port is not a whole number from 1 to 65535");
    // The variant must be written in lowercase; "Normal" is refused.
    QTest::newRow("unknown variant") << Changes{{"variant", "Normal"}} << 400
                                     << QByteArray("variant is neither normal nor classic");
    // Free is set to 0 so that only the range of taken is wrong, not the seat total.
    QTest::newRow("seven taken") << Changes{{"taken", "7"}, {"free", "0"}} << 400
                                 << QByteArray("taken is not a whole number from 0 to 6");
    // 3 taken and 4 free are each in range, but together they make 7 seats, one more than 6.
    QTest::newRow("more than six seats") << Changes{{"taken", "3"}, {"free", "4"}} << 400
                                         << QByteArray("taken and free add up to more than 6 seats");
    QTest::newRow("four spectators") << Changes{{"spectators", "4"}} << 400
                                     << QByteArray("spectators is not a whole number from 0 to 3");
    QTest::newRow("running yes") << Changes{{"running", "yes"}} << 400
                                 << QByteArray("running is not a whole number from 0 to 1");
    QTest::newRow("version of 17 characters") << Changes{{"version", QByteArray(17, '1')}} << 400
                                              << QByteArray("version is longer than 16 characters");
    // The listed address comes from the connection, never from the form.
    QTest::newRow("address in the body is ignored") << Changes{{"address", "203.0.113.7"}} << 200 << QByteArray();
}

void TestGameDirectory::badAnnouncementIsRefused()
{
    QFETCH(FormChanges, changes);
    QFETCH(int, status);
    QFETCH(QByteArray, reason);

    const Reply reply = post(m_server->port(), "/games/announce", announcement(m_host->port(), changes));
    QCOMPARE(reply.status, status);
    const QJsonArray games = listedGames(m_server->port());
    if (status == 200) {
        QCOMPARE(games.size(), 1);
        // Even with an address in the form, the listing shows the connection's 127.0.0.1.
        QCOMPARE(games.at(0).toObject().value("address").toString(), QStringLiteral("127.0.0.1"));
        return;
    }
    QVERIFY(reply.type.startsWith("text/plain"));
    QCOMPARE(reply.body, reason);
    QCOMPARE(games.size(), 0);
    // A refused form never reached the reachability check, so the fields are checked first.
    QCOMPARE(m_host->greeted(), 0);
}

void TestGameDirectory::wrongMethodOrBodyIsRefused_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    QTest::newRow("GET an announcement") << QByteArray("GET") << QByteArray("/games/announce") << QByteArray() << 405;
    QTest::newRow("POST the list") << QByteArray("POST") << QByteArray("/games") << QByteArray("a=b") << 405;
    QTest::newRow("unknown directory address") << QByteArray("POST") << QByteArray("/games/list") << QByteArray() << 404;
    // %G1 is not a valid percent escape, so the form cannot be decoded.
    QTest::newRow("broken percent sign") << QByteArray("POST") << QByteArray("/games/renew") << QByteArray("token=%G1")
                                         << 400;
    // A well-formed token but no seat fields.
    QTest::newRow("renewal without seats") << QByteArray("POST") << QByteArray("/games/renew")
                                           << QByteArray("token=" + QByteArray(32, 'a')) << 400;
    // A body of a little over 4200 bytes is refused as too large.
    QTest::newRow("body of 4200 bytes") << QByteArray("POST") << QByteArray("/games/announce")
                                        << QByteArray("name=" + QByteArray(4200, 'n')) << 413;
}

void TestGameDirectory::wrongMethodOrBodyIsRefused()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);

    const Reply reply = request(m_server->port(), method, path, body);
    QCOMPARE(reply.status, status);
    QVERIFY2(!reply.body.isEmpty(), "a refusal says why");
    // After each refusal the server still answers the listing.
    QCOMPARE(request(m_server->port(), "GET", "/games").status, 200);
}

void TestGameDirectory::serversOnOneDatabaseShareTheDirectory()
{
    // A second server on the same database and clock file as m_server.
    ScoresServer other;
    QVERIFY(startServer(other));
    const QByteArray token =
        post(m_server->port(), "/games/announce", announcement(m_host->port())).json().value("token").toString().toLatin1();
    // The game announced on one server is listed by the other, and a renewal on either one shows
    // on both.
    QCOMPARE(listedGames(other.port()).size(), 1);
    QCOMPARE(post(other.port(), "/games/renew", seatsBody(token, 4, 2, 1, true)).status, 200);
    QCOMPARE(listedGames(m_server->port()).at(0).toObject().value("taken").toInt(), 4);
    // The cap counts across servers: two more from this address on the other server, then no more.
    FakeHost second, third, fourth;
    QCOMPARE(post(other.port(), "/games/announce", announcement(second.port())).status, 200);
    QCOMPARE(post(m_server->port(), "/games/announce", announcement(third.port())).status, 200);
    QCOMPARE(post(other.port(), "/games/announce", announcement(fourth.port())).status, 429);
    // Withdrawing through the other server leaves second and third, listed on m_server.
    QCOMPARE(post(other.port(), "/games/withdraw", "token=" + token).status, 200);
    QCOMPARE(listedGames(m_server->port()).size(), 2);
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestGameDirectory)
#include "tst_gamedirectory.moc"
