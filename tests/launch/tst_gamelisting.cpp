#include "gamelisting.h"
#include "scoreserverprocess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// The listing of a hosted game in the game directory of a real quenzar-scores
// on loopback: announced, renewed with the current seats, announced afresh
// when the server forgets it, withdrawn at stop; a refusal is said once.
class tst_gamelisting : public QObject {
    Q_OBJECT

private slots:
    void init();
    void listedRenewedAndWithdrawn();
    void forgottenListingIsAnnouncedAfresh();
    void refusalIsSaidOnce_data();
    void refusalIsSaidOnce();
    void hostProgramListsItselfAndWithdrawsAtStop();

private:
    /** The directory's games, from GET /games. */
    QJsonArray games();
    QUrl serverUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server->port())); }
    ListedGame game() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ScoreServerProcess> m_server;
    // A host as the directory's check sees one: it greets every connection.
    QTcpServer m_host;
};

namespace {
constexpr int Patience = 10000;
}

void tst_gamelisting::init()
{
    // Each test on a directory of its own.
    m_server.reset();
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_server = std::make_unique<ScoreServerProcess>();
    QVERIFY(m_server->start(m_folder->path()));
    if (!m_host.isListening()) {
        QVERIFY(m_host.listen(QHostAddress::LocalHost));
        connect(&m_host, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_host.nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                socket->write("CMD_sendlogininfo+1\xff");
            }
        });
    }
}

ListedGame tst_gamelisting::game() const
{
    ListedGame game;
    game.name = QStringLiteral("Ann's table & friends");
    game.host = QStringLiteral("Ann");
    game.port = m_host.serverPort();
    game.taken = 1;
    game.free = 5;
    game.version = QStringLiteral("1.0.8");
    return game;
}

QJsonArray tst_gamelisting::games()
{
    QNetworkAccessManager network;
    QUrl url = serverUrl();
    url.setPath(QStringLiteral("/games"));
    QNetworkReply *reply = network.get(QNetworkRequest(url));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!finished.wait(Patience))
        return {};
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object().value("games").toArray();
}

void tst_gamelisting::listedRenewedAndWithdrawn()
{
    GameListing listing(serverUrl());
    listing.setRenewInterval(std::chrono::milliseconds(200));
    QSignalSpy notices(&listing, &GameListing::notice);
    listing.start(game());
    QTRY_VERIFY_WITH_TIMEOUT(listing.listed(), Patience);
    QCOMPARE(listing.token().size(), 32);
    const QJsonArray all = games();
    QCOMPARE(all.size(), 1);
    const QJsonObject listed = all.at(0).toObject();
    QCOMPARE(listed["name"].toString(), QStringLiteral("Ann's table & friends"));
    QCOMPARE(listed["port"].toInt(), int(m_host.serverPort()));
    QCOMPARE(listed["taken"].toInt(), 1);

    // The next renewals carry the seats as they are now.
    ListedGame later = game();
    later.taken = 3;
    later.free = 3;
    later.running = true;
    listing.update(later);
    QTRY_VERIFY_WITH_TIMEOUT(games().at(0).toObject()["taken"].toInt() == 3, Patience);
    QCOMPARE(games().at(0).toObject()["running"].toBool(), true);

    QSignalSpy withdrawn(&listing, &GameListing::withdrawn);
    listing.stop();
    QVERIFY(withdrawn.wait(Patience));
    QCOMPARE(games().size(), 0);
    QCOMPARE(notices.size(), 1); // "listed", and nothing else
}

void tst_gamelisting::forgottenListingIsAnnouncedAfresh()
{
    GameListing listing(serverUrl());
    listing.setRenewInterval(std::chrono::milliseconds(200));
    listing.start(game());
    QTRY_VERIFY_WITH_TIMEOUT(listing.listed(), Patience);
    const QString first = listing.token();

    // Gone from the server (as after a restart on a new store): the renewal's 404 announces again.
    QNetworkAccessManager network;
    QUrl url = serverUrl();
    url.setPath(QStringLiteral("/games/withdraw"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = network.post(request, "token=" + first.toLatin1());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(Patience));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    reply->deleteLater();

    QTRY_VERIFY_WITH_TIMEOUT(listing.listed() && listing.token() != first, Patience);
    QCOMPARE(games().size(), 1);
    QSignalSpy withdrawn(&listing, &GameListing::withdrawn);
    listing.stop();
    QVERIFY(withdrawn.wait(Patience));
    QCOMPARE(games().size(), 0);
}

void tst_gamelisting::refusalIsSaidOnce_data()
{
    QTest::addColumn<bool>("serverThere");
    QTest::addColumn<QString>("said");
    QTest::newRow("host not reachable") << true << "your port %1 is not reachable from the Internet";
    QTest::newRow("no score server") << false << "cannot be reached";
}

void tst_gamelisting::refusalIsSaidOnce()
{
    QFETCH(bool, serverThere);
    QFETCH(QString, said);
    // A port nothing listens on, for the host or for the server.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 nobody = closed.serverPort();
    closed.close();

    GameListing listing(serverThere ? serverUrl() : QUrl(QStringLiteral("http://127.0.0.1:%1").arg(nobody)));
    listing.setRenewInterval(std::chrono::milliseconds(100));
    QSignalSpy notices(&listing, &GameListing::notice);
    ListedGame unreachable = game();
    unreachable.port = nobody;
    listing.start(unreachable);
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, Patience);
    QVERIFY2(notices.at(0).at(0).toString().contains(said.arg(nobody)), qPrintable(notices.at(0).at(0).toString()));
    // It keeps trying at the renewal pace, and says nothing new.
    QTest::qWait(600);
    QCOMPARE(notices.size(), 1);
    QVERIFY(!listing.listed());
    QCOMPARE(games().size(), 0);
    listing.stop();
}

void tst_gamelisting::hostProgramListsItselfAndWithdrawsAtStop()
{
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUENZAR_WEBSERVER", QStringLiteral("127.0.0.1:%1").arg(m_server->port()));
    environment.insert("QUENZAR_HOME", m_folder->path());
    host.setProcessEnvironment(environment);
    // The router is a closed port on loopback: no discovery goes out to the network.
    host.start(qEnvironmentVariable("QUENZAR_BUILD_DIR") + "/quenzar-host",
               {"--port", "0", "--public", "Night owls", "--upnp-igd-url", "http://127.0.0.1:1/"});
    QVERIFY(host.waitForStarted(Patience));
    QTRY_VERIFY_WITH_TIMEOUT(games().size() == 1, Patience);
    const QJsonObject listed = games().at(0).toObject();
    QCOMPARE(listed["name"].toString(), QStringLiteral("Night owls"));
    QCOMPARE(listed["address"].toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(listed["variant"].toString(), QStringLiteral("normal"));

    QCOMPARE(::kill(pid_t(host.processId()), SIGTERM), 0);
    QVERIFY(host.waitForFinished(Patience));
    QCOMPARE(host.exitCode(), 0);
    QCOMPARE(games().size(), 0);
    const QByteArray log = host.readAllStandardOutput();
    // The directory's reachability check came and went without a word of error.
    QVERIFY2(log.contains("closed before logging in"), log.constData());
    QVERIFY2(!log.contains("rror"), log.constData());
}

QTEST_GUILESS_MAIN(tst_gamelisting)
#include "tst_gamelisting.moc"
