// The lobby hand-off through the main window: the download window over the
// solo start only, and the game announced on the local network only while
// this window hosts for other players. Announcements go to 127.0.0.1 only.

#include "chatform.h"
#include "chatpanel.h"
#include "scorepanel.h"
#include "chatlognotices.h"
#include "downloadform.h"
#include "gamewindows.h"
#include "lanannouncement.h"
#include "lanannouncer.h"
#include "localhost.h"
#include "patience.h"
#include "screenshots.h"
#include "../launch/scoreserverprocess.h"
#include "fileslocation.h"
#include "gamesettings.h"
#include "tserver.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QNetworkDatagram>
#include <QPainter>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUdpSocket>
#include <QWindow>

#include <functional>
#include <optional>

namespace {

} // namespace

// Starts whole windows through createWindows and checks two things: the download window and the
// LAN announcer. The parameter lists are a name, a host address and "true" for the host row or
// "false" for the join row. Every port a window uses is read from environment variables, so each
// test sets them before it calls start.
class TestChatLaunch : public QObject {
    Q_OBJECT

private:
    // Exported as QUENZAR_HOME for the whole run, so anything the windows save lands in a folder
    // that goes away with the test object.
    QTemporaryDir home;
    // Only its port matters here: init opens it again for each test and hands the port to the
    // windows as QUENZAR_LOBBY_PORT.
    QTcpServer lobby;
    // Bound once to a loopback port, which becomes QUENZAR_DISCOVERY_PORT, so every announcement
    // the windows send arrives on this socket.
    QUdpSocket discovery;

    // The window reads its ports from the environment as it is created, so any qputenv meant for
    // it must come before this call.
    std::unique_ptr<GameWindows> start(const QStringList &params)
    {
        auto windows = createWindows(params);
        windows->chat->show();
        return windows;
    }

    // The next announcement that reached the discovery port.
    std::optional<LanAnnouncement> nextAnnouncement()
    {
        // Checking first avoids a wait when a datagram is already queued; otherwise it waits up to
        // Patience and gives up with nullopt.
        if (!discovery.hasPendingDatagrams() && !QTest::qWaitFor([&] { return discovery.hasPendingDatagrams(); }, Patience))
            return std::nullopt;
        // The buffer is sized to the waiting datagram, and reading it takes it off the queue, so
        // the next call sees the next announcement.
        QByteArray datagram(int(discovery.pendingDatagramSize()), '\0');
        discovery.readDatagram(datagram.data(), datagram.size());
        return LanAnnouncement::decode(datagram);
    }

    // Reads the next few announcements until one matches; the same game is repeated every few seconds meanwhile.
    std::optional<LanAnnouncement> announcementWhere(const std::function<bool(const LanAnnouncement &)> &wanted)
    {
        // At most five reads: a timeout ends the search at once, and five non-matching
        // announcements also give nullopt.
        for (int k = 0; k < 5; ++k) {
            const std::optional<LanAnnouncement> announcement = nextAnnouncement();
            if (!announcement)
                return std::nullopt;
            if (wanted(*announcement))
                return announcement;
        }
        return std::nullopt;
    }
    std::optional<LanAnnouncement> announcementWithSeats(int seats)
    {
        // Goodbyes are skipped so that a farewell never counts as a seat report.
        return announcementWhere([seats](const LanAnnouncement &a) { return !a.goodbye && a.seatsTaken == seats; });
    }

private slots:
    void initTestCase()
    {
        // Nothing in these tests may reach beyond this machine.
        qputenv("QUENZAR_DISCOVERY_TARGETS", "127.0.0.1");
        // The folder must exist before its path is exported.
        QVERIFY(home.isValid());
        qputenv("QUENZAR_HOME", home.path().toUtf8());
        qputenv("QUENZAR_INSTANCE", "tst_chatlaunch");
        // Port 0 asks the system for a free port; the one it picks is read back with localPort()
        // and exported.
        QVERIFY(discovery.bind(QHostAddress::LocalHost, 0));
        qputenv("QUENZAR_DISCOVERY_PORT", QByteArray::number(discovery.localPort()));
    }

    void init()
    {
        // Tests overwrite QUENZAR_PORT with a host's port before starting a joining window;
        // resetting it to 0 keeps that value out of the next test's first window.
        qputenv("QUENZAR_PORT", "0");
        // A new lobby port for each test, because cleanup closes the server.
        QVERIFY(lobby.listen(QHostAddress::LocalHost, 0));
        qputenv("QUENZAR_LOBBY_PORT", QByteArray::number(lobby.serverPort()));
        // Drops announcements left by the previous test, such as its goodbye, so nextAnnouncement
        // only reads this test's datagrams.
        while (discovery.hasPendingDatagrams())
            discovery.receiveDatagram();
    }

    void cleanup()
    {
        // Closing here is what lets init listen again in the next test.
        lobby.close();
    }

    void soloStartShowsTheDownloadWindowOnTop()
    {
        // No parameters means the solo start.
        auto game = start({});
        Tchat &chat = *game->chat;
        // Waiting for the connected notice makes sure the window has finished starting before its
        // children are counted.
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*chat.chatPanel().mainchat), Patience);
        const QList<Tdownload *> downloads = chat.findChildren<Tdownload *>();
        // Exactly one download child, and it must be the same object the chat keeps in its
        // download pointer.
        QCOMPARE(downloads.size(), 1);
        Tdownload *download = downloads.first();
        QCOMPARE(download, chat.download);
        QVERIFY(download->isVisible());
        QCOMPARE(download->windowTitle(), QString("Download The Korv44 Lobby"));
        // A tool window of the main window: kept above it, never modal.
        QCOMPARE(download->windowType(), Qt::Tool);
        // The native handle exists only once the widget has been shown. Its transient parent being
        // the chat's handle is what keeps it above the main window.
        QVERIFY(download->windowHandle());
        QCOMPARE(download->windowHandle()->transientParent(), chat.windowHandle());
        QVERIFY(!download->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        saveShot(chat, {{download, std::nullopt}}, "solo-download");

        // "Play Solo Game" closes it; the game goes on.
        download->Button1->click();
        // After the click the window is only hidden; the chat stays seated as player 1.
        QVERIFY(download->isHidden());
        QVERIFY(chat.isVisible());
        QCOMPARE(chat.state().playernumber, 1);
    }

    void otherStartUpsShowNoDownloadWindow_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::newRow("host") << QStringList{"Ann", "127.0.0.1", "true"};
        QTest::newRow("join") << QStringList{"Bo", "127.0.0.1", "false"};
    }
    void otherStartUpsShowNoDownloadWindow()
    {
        QFETCH(QStringList, params);
        // A solo first window gives the join row a host to reach; for the host row it is simply
        // another program running.
        auto host = start({});
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*host->chat->chatPanel().mainchat), Patience);
        // A second program for the parameters: joining finds the first one's host.
        qputenv("QUENZAR_PORT", params.at(2) == "true" ? "0" : QByteArray::number(host->localhost->port()));
        // For example, if the first host listens on 40123, the join row starts with QUENZAR_PORT
        // "40123", while the host row starts with "0" and picks its own port.
        auto game = start(params);
        Tchat &chat = *game->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*chat.chatPanel().mainchat), Patience);
        // Neither a child window nor the pointer exists for these start-ups.
        QVERIFY(chat.findChildren<Tdownload *>().isEmpty());
        QCOMPARE(chat.download, nullptr);
    }

    void hostedGameIsAnnouncedWithItsSeats()
    {
        auto host = start({"Ann", "127.0.0.1", "true"});
        Tchat &ann = *host->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*ann.chatPanel().mainchat), Patience);
        // Only the hosting window runs the announcer. Its first report names the host, its port, 1
        // seat taken of 6.
        QVERIFY(ann.announcer->isRunning());
        const std::optional<LanAnnouncement> first = nextAnnouncement();
        QVERIFY(first);
        QVERIFY(!first->goodbye);
        QCOMPARE(first->name, QString("Ann"));
        QCOMPARE(first->port, host->localhost->port());
        QCOMPARE(first->seatsTaken, 1);
        QCOMPARE(first->seatsTotal, 6);

        // The guest joins through the host's actual port.
        qputenv("QUENZAR_PORT", QByteArray::number(host->localhost->port()));
        auto guest = start({"Bo", "127.0.0.1", "false"});
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*guest->chat->chatPanel().mainchat), Patience);
        QVERIFY(!guest->chat->announcer->isRunning());
        // The host repeats its announcement, so this reads until one shows 2 seats; the same id
        // proves it is still the same game.
        const std::optional<LanAnnouncement> two = announcementWithSeats(2);
        QVERIFY(two);
        QCOMPARE(two->id, first->id);

        // Destroying the guest's windows frees its seat, and the announced count falls back to 1.
        guest.reset();
        QVERIFY(announcementWithSeats(1));

        // Closing the host stops the announcer and sends a goodbye under the game's id.
        ann.close();
        QVERIFY(!ann.announcer->isRunning());
        const std::optional<LanAnnouncement> last = announcementWhere([](const LanAnnouncement &a) { return a.goodbye; });
        QVERIFY(last);
        QCOMPARE(last->id, first->id);
    }

    void listGameOptionListsTheHostedGameOnTheInternet()
    {
        // A real score server on loopback keeps the directory.
        QTemporaryDir folder;
        // The server's loopback address is exported as QUENZAR_WEBSERVER before the host window
        // starts, so the window posts its listing there.
        ScoreServerProcess scores;
        QVERIFY(scores.start(folder.path()));
        qputenv("QUENZAR_WEBSERVER", scores.address().toLatin1());
        // Fetches /games and waits up to Patience. If the reply is not a JSON object, Qt gives an
        // empty object, and the lookup then yields an empty array.
        const auto listedGames = [&scores] {
            QNetworkAccessManager network;
            QNetworkReply *reply = network.get(QNetworkRequest(QUrl("http://" + scores.address() + "/games")));
            QSignalSpy finished(reply, &QNetworkReply::finished);
            finished.wait(Patience);
            reply->deleteLater();
            return QJsonDocument::fromJson(reply->readAll()).object().value("games").toArray();
        };

        auto host = start({"Ann", "127.0.0.1", "true"});
        Tchat &ann = *host->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*ann.chatPanel().mainchat), Patience);
        QVERIFY(!ann.ListGame1->isChecked()); // off until the player turns it on
        QCOMPARE(ann.Options1->actions().last(), ann.ListGame1); // after the menu's other items

        // The first trigger turns listing on; within Patience the directory holds exactly this one
        // game.
        ann.ListGame1->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(listedGames().size(), 1, Patience);
        const QJsonObject game = listedGames().at(0).toObject();
        QCOMPARE(game["name"].toString(), QStringLiteral("Ann"));
        QCOMPARE(game["port"].toInt(), int(host->localhost->port()));
        QCOMPARE(game["taken"].toInt(), 1);
        // The choice is also written to the settings file.
        QVERIFY(readSettings(filesLocation().settingsFile()).settings.listGame);

        // A second trigger turns it off again and removes the game from the directory.
        ann.ListGame1->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(listedGames().size(), 0, Patience);
        QVERIFY(!readSettings(filesLocation().settingsFile()).settings.listGame);
        // Cleared so later tests do not inherit this test's server address.
        qunsetenv("QUENZAR_WEBSERVER");
    }

    void soloAndJoinedGamesAreNotAnnounced_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::newRow("solo") << QStringList{};
        QTest::newRow("join") << QStringList{"Bo", "127.0.0.1", "false"};
    }
    void soloAndJoinedGamesAreNotAnnounced()
    {
        QFETCH(QStringList, params);
        // The joined window needs a host; that one is solo, so it says nothing either.
        auto solo = start({});
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*solo->chat->chatPanel().mainchat), Patience);
        // The join row connects to the solo window's port.
        qputenv("QUENZAR_PORT", QByteArray::number(solo->localhost->port()));
        std::unique_ptr<GameWindows> game;
        // The solo row starts no second window, and chat then refers to the solo window itself.
        if (!params.isEmpty())
            game = start(params);
        Tchat &chat = game ? *game->chat : *solo->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*chat.chatPanel().mainchat), Patience);
        QVERIFY(!solo->chat->announcer->isRunning());
        QVERIFY(!chat.announcer->isRunning());
        // An announcement is written before the host's first answer could arrive.
        QVERIFY(!discovery.hasPendingDatagrams());
    }
};

// Builds main with an application object and runs the private slots in declaration order.
QTEST_MAIN(TestChatLaunch)
#include "tst_chatlaunch.moc"
