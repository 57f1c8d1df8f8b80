// The player's program against a real match host over loopback: start-up
// paths, login, the lobby link, removal, and a whole solo game.

#include "boardview.h"
#include "commands.h"
#include "chatform.h"
#include "chatlognotices.h"
#include "computertable.h"
#include "gamesettings.h"
#include "gamestartform.h"
#include "gamewindows.h"
#include "patience.h"
#include "recordingchat.h"
#include "screenshots.h"
#include "tag.h"
#include "winnerspath.h"
#include "localhost.h"
#include "tserver.h"
#include "tsock.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

} // namespace

// Each test builds full client windows through start(). init gives every test a fresh lobby
// listener on a free loopback port and sets QUENZAR_PORT back to 0. cleanup closes that listener
// and deletes the stored settings file, so a port or option chosen in one test never reaches the
// next.
class TestClientConnection : public QObject {
    Q_OBJECT

private:
    // Temporary directory given to the client as QUENZAR_HOME for the whole run; the daravoduv.ini
    // settings file is written here and read back by computerOpponentsFromTheOptionsMenu.
    QTemporaryDir home;
    // Listener the client's lobby link connects to; init publishes its port through
    // QUENZAR_LOBBY_PORT, and tests inspect its pending connections to tell whether a link was
    // opened.
    QTcpServer lobby;

    // Passes params to createWindows as the start-up parameters and shows the chat window; the
    // caller owns the result, so the windows close when the test's unique_ptr goes out of scope.
    std::unique_ptr<GameWindows> start(const QStringList &params)
    {
        auto windows = createWindows(params);
        windows->chat->show();
        return windows;
    }

    // Waits for a lobby connection and hands it over.
    QTcpSocket *lobbyLink()
    {
        // An already queued connection returns at once; otherwise this waits up to Patience, and a
        // timeout yields nullptr so callers can QVERIFY the result.
        if (!lobby.hasPendingConnections() && !QTest::qWaitFor([&] { return lobby.hasPendingConnections(); }, Patience))
            return nullptr;
        return lobby.nextPendingConnection();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // initTestCase runs once before all tests, so these variables hold for every test in the
        // run.
        qputenv("QUENZAR_HOME", home.path().toUtf8());
        qputenv("QUENZAR_INSTANCE", "tst_clientconnection");
        // Hosted games are announced; these announcements stay on this machine.
        qputenv("QUENZAR_DISCOVERY_TARGETS", "127.0.0.1");
    }

    void init()
    {
        // A zero port makes the hosting client pick a free port, which
        // soloStartHostsAndLogsInAsYou checks is non-zero; joining tests overwrite this with the
        // host's real port, and this line undoes that.
        qputenv("QUENZAR_PORT", "0");
        // Port 0 lets the system choose a free port, which is then handed to the client as its
        // lobby port.
        QVERIFY(lobby.listen(QHostAddress::LocalHost, 0));
        qputenv("QUENZAR_LOBBY_PORT", QByteArray::number(lobby.serverPort()));
    }

    void cleanup()
    {
        lobby.close();
        // Options stored by one test, such as computer opponents or the winner's path setting,
        // would otherwise be loaded by the next window started.
        QFile::remove(QDir(home.path()).filePath("daravoduv.ini"));
    }

    // With no parameters the window hosts a solo game: it logs in as "You", becomes player 1 and
    // host, may start the game, and opens no lobby link.
    void soloStartHostsAndLogsInAsYou()
    {
        auto game = start({});
        Tchat &chat = *game->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*chat.chatPanel().mainchat), Patience);
        QCOMPARE(chatLines(chat).first(), QString("Loading Solo Game..Please wait."));
        QCOMPARE(chatLineColour(chat, "Loading Solo Game..Please wait."), QColor(0, 0, 255));
        QCOMPARE(chat.playername, QString("You"));
        QCOMPARE(chat.state().playernumber, 1);
        QVERIFY(chat.state().loggedin && chat.ishost);
        QVERIFY(chat.StartGame1->isEnabled());
        QVERIFY(chat.button_startgame->isVisible());
        QCOMPARE(chat.scorePanel().label_playername[1]->text(), QString("You"));
        QVERIFY(game->localhost->port() != 0);
        QVERIFY(!lobby.hasPendingConnections());
        saveShot(chat, "waiting");
    }

    // With "true" as the third parameter the window hosts and logs in as player 1 even though the
    // second parameter names another address; the fourth parameter changes nothing, and the lobby
    // link is opened.
    void hostParametersHostAndOpenTheLobbyLink()
    {
        auto game = start({"Ann", "192.0.2.7", "true", "ignored"});
        Tchat &chat = *game->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*chat.chatPanel().mainchat), Patience);
        QCOMPARE(chatLines(chat).first(), QString("Loading Multi-player Game.. Please Wait."));
        QCOMPARE(chat.state().playernumber, 1);
        QCOMPARE(chat.scorePanel().label_playername[1]->text(), QString("Ann"));
        QVERIFY(chat.StartGame1->isEnabled());
        QVERIFY(lobbyLink() != nullptr);
    }

    // Only the exact lowercase "true" makes a window host; "True" and "1" take the joining path
    // like "false".
    void joinParametersJoinTheHost_data()
    {
        QTest::addColumn<QString>("third");
        QTest::newRow("false") << "false";
        QTest::newRow("True is not true") << "True";
        QTest::newRow("1 is not true") << "1";
    }
    void joinParametersJoinTheHost()
    {
        QFETCH(QString, third);
        // The host must be listening before the guest starts, because the guest reads QUENZAR_PORT
        // at start-up and the host's port is only known once it listens.
        auto host = start({});
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*host->chat->chatPanel().mainchat), Patience);
        qputenv("QUENZAR_PORT", QByteArray::number(host->localhost->port()));
        auto guest = start({"Bo", "127.0.0.1", third});
        Tchat &chat = *guest->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*chat.chatPanel().mainchat), Patience);
        QCOMPARE(chat.state().playernumber, 2);
        QVERIFY(!chat.ishost);
        QVERIFY(!chat.StartGame1->isEnabled());
        QVERIFY(chat.button_startgame->isHidden());
        // A joining window opens no listener of its own, so its port stays 0.
        QCOMPARE(guest->localhost->port(), quint16(0));
        // Each side names itself "You" in its own window, while the host labels the guest's slot
        // with the name the guest sent, "Bo".
        QTRY_VERIFY_WITH_TIMEOUT(chatLines(chat).contains("You is Connected."), Patience);
        QCOMPARE(chat.scorePanel().label_playername[1]->text(), QString("You"));
        QTRY_VERIFY_WITH_TIMEOUT(chatLines(*host->chat).contains("Bo is Connected."), Patience);
        QCOMPARE(host->chat->scorePanel().label_playername[2]->text(), QString("Bo"));
        QVERIFY(lobbyLink() != nullptr);
    }

    void oneOrTwoParametersConnectNothing_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::newRow("name") << QStringList{"Ann"};
        QTest::newRow("name and host") << QStringList{"Ann", "127.0.0.1"};
    }
    // One or two parameters show the multi-player loading line but neither host nor join, and no
    // lobby link is opened.
    void oneOrTwoParametersConnectNothing()
    {
        QFETCH(QStringList, params);
        auto game = start(params);
        Tchat &chat = *game->chat;
        // The whole list is compared, so no further line, such as a connection notice, may appear.
        QTRY_COMPARE_WITH_TIMEOUT(chatLines(chat), QStringList({"Loading Multi-player Game.. Please Wait."}), Patience);
        // Runs pending events once more so that a queued connection attempt would show up before
        // the checks below.
        QCoreApplication::processEvents();
        QCOMPARE(game->localhost->port(), quint16(0));
        QVERIFY(!chat.link().hostSocket()->connected());
        QVERIFY(!chat.StartGame1->isEnabled());
        QVERIFY(!lobby.hasPendingConnections());
        QVERIFY(chat.isVisible());
    }

    void lobbyMessagesAreDispatchedAndItsCloseEndsTheGame()
    {
        auto game = start({"Ann", "127.0.0.1", "true"});
        Tchat &chat = *game->chat;
        QSignalSpy closed(&chat, &Tchat::closed);
        QTcpSocket *link = lobbyLink();
        QVERIFY(link);
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*chat.chatPanel().mainchat), Patience);

        // Two whole messages and half a third in one write; the rest later.
        const std::string notice(cmd::havewrongversion);
        link->write((notice + "+Bo\xff\xff" + notice + "+Cy\xff" + notice.substr(0, 16)).c_str());
        QTRY_VERIFY_WITH_TIMEOUT(chatLines(chat).contains("Cy has a different version of the game then you."),
                                 Patience);
        QVERIFY(chatLines(chat).contains("Bo has a different version of the game then you."));
        link->write((notice.substr(16) + "+Di\xff").c_str());
        QTRY_VERIFY_WITH_TIMEOUT(chatLines(chat).contains("Di has a different version of the game then you."),
                                 Patience);
        // Lobby messages alone must not end the game; only the lobby closing its end does.
        QCOMPARE(closed.count(), 0);

        link->close();
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, Patience);
    }

    // With the lobby listener closed the link attempt fails, and the window must carry on without
    // a message box and without emitting closed.
    void noLobbyIsNoError()
    {
        lobby.close();
        auto game = start({"Ann", "127.0.0.1", "true"});
        Tchat &chat = *game->chat;
        QSignalSpy closed(&chat, &Tchat::closed);
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*chat.chatPanel().mainchat), Patience);
        QCoreApplication::processEvents();
        QCOMPARE(closed.count(), 0);
        QVERIFY(chat.findChildren<QMessageBox *>().isEmpty());
        QVERIFY(chat.isVisible());
    }

    void floodOfMalformedMessagesOpensOneBox()
    {
        // A bare listener takes the host's place so the test can write arbitrary bytes to the
        // joining client.
        QTcpServer fakeHost;
        QVERIFY(fakeHost.listen(QHostAddress::LocalHost, 0));
        qputenv("QUENZAR_PORT", QByteArray::number(fakeHost.serverPort()));
        auto game = start({"Ann", "127.0.0.1", "false"});
        Tchat &chat = *game->chat;
        QTRY_VERIFY_WITH_TIMEOUT(fakeHost.hasPendingConnections(), Patience);
        QTcpSocket *link = fakeHost.nextPendingConnection();

        QByteArray flood;
        // Builds 500 newplayerinfo messages whose second field runs from x0 to x499; the client
        // reports each one as an error.
        for (int k = 0; k < 500; ++k)
            flood += QByteArray(cmd::newplayerinfo.data(), qsizetype(cmd::newplayerinfo.size())) + "+x" +
                     QByteArray::number(k) + "+Bo\xff";
        link->write(flood);
        // Of the 500 failures, the first opens the message box and the remaining 499 are counted
        // in one chat line that shows the latest, x499.
        QTRY_VERIFY_WITH_TIMEOUT(chatLines(chat).last().startsWith("499 more errors: "), Patience);
        QVERIFY2(chatLines(chat).last().contains("x499"), qPrintable(chatLines(chat).last()));
        QCOMPARE(chatLineColour(chat, chatLines(chat).last()), QColor(156, 152, 120));
        // The first went into the box, the second into a line the later ones took over.
        QCOMPARE(chatLines(chat).filter("x").size(), 1);
        QCOMPARE(chat.findChildren<QMessageBox *>().size(), 1);
        QVERIFY(chat.findChildren<QMessageBox *>().first()->text().contains("x0"));

        // Once the box is closed, the next failure opens one again.
        chat.findChildren<QMessageBox *>().first()->close();
        QTRY_VERIFY_WITH_TIMEOUT(chat.findChildren<QMessageBox *>().isEmpty(), Patience);
        link->write(QByteArray(cmd::newplayerinfo.data(), qsizetype(cmd::newplayerinfo.size())) + "+y+Bo\xff");
        QTRY_COMPARE_WITH_TIMEOUT(chat.findChildren<QMessageBox *>().size(), 1, Patience);
        QVERIFY(chat.findChildren<QMessageBox *>().first()->text().contains("y"));
    }

    void removedPlayerWindowEnds()
    {
        auto host = start({});
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*host->chat->chatPanel().mainchat), Patience);
        qputenv("QUENZAR_PORT", QByteArray::number(host->localhost->port()));
        auto guest = start({"Bo", "127.0.0.1", "false"});
        QSignalSpy guestClosed(guest->chat.get(), &Tchat::closed);
        QTRY_VERIFY_WITH_TIMEOUT(chatLines(*host->chat).contains("Bo is Connected."), Patience);

        // Opening the popup for slot 2, Bo's slot, comes before the menu item is checked and
        // triggered, because the item is expected to be enabled by that popup.
        host->chat->label_playername1ContextPopup(2);
        QVERIFY(host->chat->RemoveFromGame1->isEnabled());
        host->chat->RemoveFromGame1->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(guestClosed.count(), 1, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(chatLines(*host->chat).contains("Bo disconnected."), Patience);
        // A removed player's slot goes back to the "<Waiting>" placeholder.
        QCOMPARE(host->chat->scorePanel().label_playername[2]->text(), QString("<Waiting>"));
    }

    void portInUseIsReportedAndNothingConnects()
    {
        QTcpServer squatter;
        // Listening on every address blocks the port the host then tries to bind, so the bind
        // fails.
        QVERIFY(squatter.listen(QHostAddress::Any, 0));
        qputenv("QUENZAR_PORT", QByteArray::number(squatter.serverPort()));
        auto game = start({});
        Tchat &chat = *game->chat;
        QTRY_VERIFY_WITH_TIMEOUT(!chat.findChildren<QMessageBox *>().isEmpty(), Patience);
        QCOMPARE(chat.findChildren<QMessageBox *>().first()->text(), QString("Listen - Error Binding Socket"));
        const QString detail = chat.findChildren<QMessageBox *>().first()->informativeText();
        QVERIFY2(detail.contains(QString::number(squatter.serverPort())) && detail.contains("another program already uses it"),
                 qPrintable(detail));
        // After the failed bind the window is not host and offers no way to start a game.
        QVERIFY(!chat.ishost);
        QVERIFY(!chat.StartGame1->isEnabled());
        QVERIFY(chat.button_startgame->isHidden());
    }

    void soloGamePlaysToTheWinner()
    {
        auto game = start({});
        Tchat &chat = *game->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*chat.chatPanel().mainchat), Patience);

        chat.StartGame1->trigger();
        QVERIFY(game->gamestart->isVisible());
        game->gamestart->button_start->click();
        QVERIFY(game->gamestart->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(chatLines(chat).contains("You has started a game."), Patience);
        QTRY_VERIFY_WITH_TIMEOUT(chat.state().canclick, Patience);
        QVERIFY(chat.button_startgame->isHidden());
        QCOMPARE(chat.label_roundnum->text(), QString("Mission: 1  You's turn"));
        QCOMPARE(chat.scorePanel().label_numround->text(), QString("Missions Per Game: 3"));
        QCOMPARE(chat.state().clockseconds, 90);

        // Blast one tile that matches the Current box.
        const int current = tag(chat.scorePanel().image_current);
        // Scans the 6×6 board for the first tile that can be blasted: one equal to the Current
        // box, or where either that tile or Current is 6; a blasted tile reads 0.
        int cx = -1, cy = -1;
        for (int x = 0; x < 6 && cx < 0; ++x)
            for (int y = 0; y < 6 && cx < 0; ++y)
                if (chat.state().boardtiles[x][y] == current || chat.state().boardtiles[x][y] == 6 || current == 6)
                    cx = x, cy = y;
        QVERIFY(cx >= 0);
        // Cells are 52 pixels apart, so the offset of 20 lands inside cell (cx, cy); for example,
        // cell (2, 3) is clicked at (124, 176).
        QTest::mouseClick(chat.boardPanel().board, Qt::LeftButton, {}, QPoint(cx * 52 + 20, cy * 52 + 20));
        QTRY_COMPARE_WITH_TIMEOUT(chat.state().boardtiles[cx][cy], 0, Patience);
        QVERIFY(chat.scorePanel().label_status->text().startsWith("Trail Score: ") || chat.scorePanel().label_status->text() == "Transport!");
        QVERIFY(!chat.boardPanel().label_trailscore->text().isEmpty());
        saveShot(chat, "midround");

        // At 10 ms per second, the 90-second mission clock runs out in about a second of real
        // time.
        game->localhost->server().setSecondLength(std::chrono::milliseconds(10));
        QTRY_VERIFY_WITH_TIMEOUT(chat.panel_Over->isVisible(), Patience);
        QCOMPARE(chat.label_over->text(), QString("Out of Time!"));
        QTRY_VERIFY_WITH_TIMEOUT(chat.scorePanel().label_bonusn[1]->text().startsWith("+"), Patience);
        saveShot(chat, "roundend");

        // The longer wait covers all three missions, each running its clock down and then pausing
        // before the next.
        QTRY_VERIFY_WITH_TIMEOUT(chat.panel_winner->isVisible(), 60000);
        QVERIFY(chatLines(chat).contains("You has Won the Game!"));
        QCOMPARE(chat.label_winner[2]->text(), QString("You"));
        QVERIFY(chat.button_startgame->isVisible());
        QVERIFY(chat.StartGame1->isEnabled());
        saveShot(chat, "winner");
    }
    void hostFollowsTheWinnersPathOption_data()
    {
        QTest::addColumn<bool>("show");
        QTest::newRow("shown") << true;
        QTest::newRow("not shown") << false;
    }

    void hostFollowsTheWinnersPathOption()
    {
        QFETCH(bool, show);
        auto game = start({});
        Tchat &chat = *game->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*chat.chatPanel().mainchat), Patience);
        // The option starts ticked, so one trigger turns it off; the comparison below confirms
        // both states.
        if (!show)
            chat.checkbox_winnerspath->trigger();
        QCOMPARE(chat.checkbox_winnerspath->isChecked(), show);

        // The round clock runs only when this test ticks it.
        game->localhost->server().setSecondLength(std::chrono::hours(1));
        chat.StartGame1->trigger();
        game->gamestart->button_start->click();
        QTRY_VERIFY_WITH_TIMEOUT(chat.state().canclick, Patience);
        const int current = tag(chat.scorePanel().image_current);
        int cx = -1, cy = -1;
        for (int x = 0; x < 6 && cx < 0; ++x)
            for (int y = 0; y < 6 && cx < 0; ++y)
                if (chat.state().boardtiles[x][y] == current || chat.state().boardtiles[x][y] == 6 || current == 6)
                    cx = x, cy = y;
        QTest::mouseClick(chat.boardPanel().board, Qt::LeftButton, {}, QPoint(cx * 52 + 20, cy * 52 + 20));
        QTRY_COMPARE_WITH_TIMEOUT(chat.state().boardtiles[cx][cy], 0, Patience);

        Match &match = game->localhost->server().match;
        // Ticking Timer1Timer directly ends the running phase (1) at once; the pause length then
        // left in seconds depends on the winner's path option.
        while (match.roundphase == 1)
            match.Timer1Timer();
        QCOMPARE(match.seconds, show ? Match::pathpause : Match::shortpause);
        // Run the pause out: the next mission's start comes after anything the round end sent.
        while (match.roundphase == 2)
            match.Timer1Timer();
        QTRY_VERIFY_WITH_TIMEOUT(chat.label_roundnum->text().startsWith("Mission: 2"), Patience);
        // With the path off the panel is never filled and keeps its "Name" caption.
        QCOMPARE(chat.panel_winnerspath->label_name->text(), show ? QString("You") : QString("Name"));
        QVERIFY(!chatLines(chat).contains("Your options are not set to view the winner's path."));
    }

    void computerOpponentsFromTheOptionsMenu()
    {
        auto game = start({});
        Tchat &chat = *game->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*chat.chatPanel().mainchat), Patience);
        // The new items come after the menu's own.
        const QList<QAction *> items = chat.Options1->actions();
        // The last four entries are expected to be the two submenus, a separator, and "List Game
        // on the Internet".
        QCOMPARE(items.at(items.size() - 4)->menu(), chat.ComputerOpponents1);
        QCOMPARE(items.at(items.size() - 3)->menu(), chat.Strength1);
        // and "List Game on the Internet" after them
        QVERIFY(items.at(items.size() - 2)->isSeparator());
        QCOMPARE(items.last(), chat.ListGame1);
        QVERIFY(chat.ComputerOpponents1->isEnabled());
        QStringList captions;
        for (QAction *item : chat.ComputerOpponents1->actions())
            captions << item->text();
        QCOMPARE(captions, (QStringList{"None", "1", "2", "3", "4", "5"}));

        chat.Strength1->actions().at(2)->trigger(); // "Hard"
        chat.ComputerOpponents1->actions().at(2)->trigger(); // "2"
        // The two computer players fill slots 2 and 3 on the host's scoreboard, replacing the
        // placeholder.
        QTRY_COMPARE_WITH_TIMEOUT(game->computers->seated(), 2, Patience);
        QTRY_VERIFY_WITH_TIMEOUT(!chat.scorePanel().label_playername[2]->text().isEmpty() && !chat.scorePanel().label_playername[3]->text().isEmpty()
                                     && chat.scorePanel().label_playername[2]->text() != "<Waiting>"
                                     && chat.scorePanel().label_playername[3]->text() != "<Waiting>",
                                 Patience);
        saveShot(chat, "computer-opponents");
        // The chosen count and strength are written to the settings file in the temporary home,
        // with the strength stored in lowercase.
        const GameSettings stored = readSettings(QDir(home.path()).filePath("daravoduv.ini")).settings;
        QCOMPARE(stored.computerOpponents, 2);
        QCOMPARE(stored.computerStrength, QString("hard"));

        // A window that joins another's game seats none.
        qputenv("QUENZAR_PORT", QByteArray::number(game->localhost->port()));
        auto guest = start({"Bo", "127.0.0.1", "false"});
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*guest->chat->chatPanel().mainchat), Patience);
        QVERIFY(!guest->chat->ComputerOpponents1->isEnabled());
        // The guest becomes player 4 because the computer players hold slots 2 and 3.
        QCOMPARE(guest->chat->state().playernumber, 4);

        chat.ComputerOpponents1->actions().at(0)->trigger(); // "None"
        // Choosing "None" removes every computer, and the match then marks their slots as no
        // longer connected.
        QTRY_COMPARE_WITH_TIMEOUT(int(game->computers->opponents().size()), 0, Patience);
        const Match &match = game->localhost->server().match;
        QTRY_VERIFY_WITH_TIMEOUT(match.players[2].connected != 1 && match.players[3].connected != 1, Patience);
        QTest::qWait(50); // the host lets go of the closed connections on the next turns of the loop
    }
};

QTEST_MAIN(TestClientConnection)
#include "tst_clientconnection.moc"
