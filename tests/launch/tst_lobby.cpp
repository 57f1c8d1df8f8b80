/*
 * Drives the lobby window through Qt Test, with each test working in a fresh temporary folder from
 * init whose "game" path is put in QUENZAR_GAME, so Play starts the bash script written by
 * writeGame in place of the game. The script appends one line per start to an "args" file, and the
 * tests read that file back to see what the lobby passed. initTestCase and init keep discovery and
 * the score server on loopback. The final test swaps in the real game, host and score server from
 * QUENZAR_BUILD_DIR and resets the score server and home variables before it ends.
 */
#include "lanannouncer.h"
#include "lobbywindow.h"
#include "scoreserverprocess.h"
#include "screenshots.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTreeWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// The lobby: starting the game with its three parameters, the link that ends
// the game when the lobby closes, the settings it keeps, and the games it lists.
class tst_lobby : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every test; unsetting QUENZAR_PORT keeps a value from the test's own
    // environment from showing up, since the expected rows leave the game-port field empty unless
    // the typed address names a port.
    void initTestCase();
    void init();
    void cleanup();

    void playStartsGameWithThreeParameters_data();
    void playStartsGameWithThreeParameters();
    void playRefusesIncompleteChoices_data();
    void playRefusesIncompleteChoices();
    void gameThatCannotStartIsReported();
    void closingLobbyClosesTheLink();
    void closingLobbyEndsTheGameItStarted();
    void secondLobbyCannotTakeTheLink();
    void announcedGameIsListedAndCanBeJoined();
    void internetGameIsListedAndJoined();

private:
    // A stand-in for the game: notes its parameters and environment, then, when
    // asked, holds the lobby link until the lobby closes it.
    void writeGame(bool holdLink);
    QString file(const QString &name) const { return m_dir->filePath(name); }
    static QByteArray readAll(const QString &path);

    QTemporaryDir *m_dir = nullptr;
};

void tst_lobby::initTestCase()
{
    qputenv("QUENZAR_DISCOVERY_TARGETS", "127.0.0.1");
    qunsetenv("QUENZAR_PORT");
    // No score server here unless a test starts one: port 1 on loopback is closed.
    qputenv("QUENZAR_WEBSERVER", "127.0.0.1:1");
}

void tst_lobby::init()
{
    // A new folder per test means args, link-closed and the settings file never carry over from
    // one test to the next.
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // Set before writeGame has written anything, so a test that never calls it
    // (gameThatCannotStartIsReported replaces the value) would start nothing.
    qputenv("QUENZAR_GAME", file("game").toLocal8Bit());
}

void tst_lobby::cleanup()
{
    qunsetenv("QUENZAR_GAME");
    delete m_dir;
    m_dir = nullptr;
}

void tst_lobby::writeGame(bool holdLink)
{
    // Fields are joined by '|' in the order $1, $2, $3, lobby port, game port, and ">>" appends,
    // so a second start adds a second line instead of overwriting the first.
    QByteArray script = "#!/bin/bash\n"
                        "dir=$(dirname \"$0\")\n"
                        "printf '%s|%s|%s|%s|%s\\n' \"$1\" \"$2\" \"$3\" \"$QUENZAR_LOBBY_PORT\" \"$QUENZAR_PORT\" >> \"$dir/args\"\n";
    // Bash's /dev/tcp opens descriptor 3 to the lobby link, and the script exits 1 if that fails;
    // cat then blocks until the lobby closes the connection, and only after that end of input does
    // link-closed appear.
    if (holdLink)
        script += "exec 3<>/dev/tcp/127.0.0.1/$QUENZAR_LOBBY_PORT || exit 1\n"
                  "cat <&3 >/dev/null\n"
                  "touch \"$dir/link-closed\"\n";
    QFile game(file("game"));
    QVERIFY(game.open(QIODevice::WriteOnly));
    game.write(script);
    game.close();
    // Without the owner's execute bit the lobby could not run the script through its shebang line.
    QVERIFY(game.setPermissions(game.permissions() | QFile::ExeOwner));
}

QByteArray tst_lobby::readAll(const QString &path)
{
    QFile f(path);
    // Returns an empty array while the file does not exist yet, so the QTRY polls below just keep
    // waiting.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void tst_lobby::playStartsGameWithThreeParameters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("address");
    // The %1 in expected is filled with lobby.link()->port() in the test, because that port is
    // only known once the lobby is running.
    QTest::addColumn<QString>("expected"); // name|address|host|link port|game port

    QTest::newRow("host") << "Ann" << true << "192.0.2.7" << "Ann|127.0.0.1|true|%1|";
    QTest::newRow("join") << "Bob" << false << "192.0.2.7" << "Bob|192.0.2.7|false|%1|";
    QTest::newRow("join a host name") << "Bob" << false << " quenzar.example " << "Bob|quenzar.example|false|%1|";
    // A trailing ":7999" is split off as the fifth field, while a bare IPv6 address keeps its
    // colons; only the bracketed form "[::1]:7999" yields host "::1" and port 7999.
    QTest::newRow("join on another port") << "Cy" << false << "127.0.0.1:7999" << "Cy|127.0.0.1|false|%1|7999";
    QTest::newRow("join IPv6") << "Bob" << false << "2001:db8::7" << "Bob|2001:db8::7|false|%1|";
    QTest::newRow("join IPv6 on another port") << "Bob" << false << "[::1]:7999" << "Bob|::1|false|%1|7999";
    QTest::newRow("name with blanks") << "  Dee   Lee " << true << "" << "Dee Lee|127.0.0.1|true|%1|";
}

void tst_lobby::playStartsGameWithThreeParameters()
{
    QFETCH(QString, name);
    QFETCH(bool, host);
    QFETCH(QString, address);
    QFETCH(QString, expected);
    writeGame(false);

    // The game's own section and a comment must come through untouched.
    const QByteArray gameSection = "; written by hand\r\n[quenzar]\r\nTextsize=12\r\nTiles=a;b\\c\r\n";
    QFile settings(file("daravoduv.ini"));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(gameSection);
    settings.close();

    {
        // The lobby lives in its own block so it is destroyed before the settings are read back
        // and a second lobby opens the same file.
        LobbyWindow lobby(file("daravoduv.ini"), 0, 0);
        QVERIFY(lobby.button_play->isEnabled());
        lobby.edit_name->setText(name);
        (host ? lobby.radio_host : lobby.radio_join)->setChecked(true);
        QCOMPARE(lobby.edit_address->isEnabled(), !host);
        lobby.edit_address->setText(address);
        lobby.button_play->click();

        // Waiting for the newline, not just for the file, avoids comparing a line the script is
        // still writing.
        QTRY_VERIFY_WITH_TIMEOUT(readAll(file("args")).endsWith('\n'), 30000);
        QCOMPARE(QString::fromUtf8(readAll(file("args"))), expected.arg(lobby.link()->port()) + '\n');
        QVERIFY(!lobby.label_status->text().isEmpty());
    }

    const QByteArray written = readAll(file("daravoduv.ini"));
    QVERIFY2(written.startsWith(gameSection), written.constData());
    QVERIFY2(written.contains("[lobby]"), written.constData());
    // The name is stored simplified, so "  Dee   Lee " is saved and restored as "Dee Lee".
    QVERIFY2(written.contains("Name=" + name.simplified().toUtf8()), written.constData());

    // The next start of the lobby offers the same choices again.
    LobbyWindow again(file("daravoduv.ini"), 0, 0);
    QCOMPARE(again.edit_name->text(), name.simplified());
    QCOMPARE(again.radio_host->isChecked(), host);
    // The address comes back trimmed even for host rows, where it was typed into the disabled
    // field.
    QCOMPARE(again.edit_address->text(), address.trimmed());
}

void tst_lobby::playRefusesIncompleteChoices_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("address");

    // Each row lacks one thing: a name that is empty after trimming, an address when joining, a
    // port within 65535, or a host in front of the port.
    QTest::newRow("no name") << "" << true << "";
    QTest::newRow("blank name") << "   " << false << "192.0.2.7";
    QTest::newRow("join without address") << "Ann" << false << "  ";
    QTest::newRow("join with a bad port") << "Ann" << false << "192.0.2.7:99999";
    QTest::newRow("join with only a port") << "Ann" << false << ":7772";
}

void tst_lobby::playRefusesIncompleteChoices()
{
    QFETCH(QString, name);
    QFETCH(bool, host);
    QFETCH(QString, address);
    writeGame(false);

    LobbyWindow lobby(file("daravoduv.ini"), 0, 0);
    lobby.edit_name->setText(name);
    (host ? lobby.radio_host : lobby.radio_join)->setChecked(true);
    lobby.edit_address->setText(address);
    lobby.button_play->click();

    // Refusal is checked right after the click: a status is shown and no settings file is created,
    // so settings are only written for an accepted Play.
    QVERIFY(!lobby.label_status->text().isEmpty());
    QVERIFY(!QFile::exists(file("daravoduv.ini")));
    // A game started now lands after any the refused choice might have
    // started, so once it is there the log holds every start.
    lobby.edit_name->setText(QStringLiteral("Probe"));
    lobby.radio_host->setChecked(true);
    lobby.button_play->click();
    QTRY_VERIFY_WITH_TIMEOUT(readAll(file("args")).endsWith('\n'), 30000);
    QCOMPARE(readAll(file("args")).left(6), QByteArray("Probe|"));
    // One line in total proves the refused click started no game of its own.
    QCOMPARE(readAll(file("args")).count('\n'), 1);
}

void tst_lobby::gameThatCannotStartIsReported()
{
    // The fresh folder has no such file, so starting fails at once and the lobby must report it
    // and stay usable.
    qputenv("QUENZAR_GAME", file("no-such-game").toLocal8Bit());
    LobbyWindow lobby(file("daravoduv.ini"), 0, 0);
    lobby.edit_name->setText(QStringLiteral("Ann"));
    lobby.radio_host->setChecked(true);
    lobby.button_play->click();
    QVERIFY2(lobby.label_status->text().startsWith(QStringLiteral("Could not start")),
             qPrintable(lobby.label_status->text()));
    QVERIFY(lobby.isEnabled());
}

void tst_lobby::closingLobbyClosesTheLink()
{
    // Created on the heap so close() can be tested before the explicit delete; a plain QTcpSocket
    // plays the game's side of the link.
    auto *lobby = new LobbyWindow(file("daravoduv.ini"), 0, 0);
    lobby->show();
    QSignalSpy linked(lobby->link(), &LobbyLink::gameLinked);

    QTcpSocket game;
    QSignalSpy closed(&game, &QTcpSocket::disconnected);
    game.connectToHost(QHostAddress::LocalHost, lobby->link()->port());
    // gameLinked fires once the connection is accepted, and gameCount must then be 1, while the
    // socket still has no disconnect.
    QTRY_COMPARE_WITH_TIMEOUT(linked.count(), 1, 30000);
    QCOMPARE(lobby->link()->gameCount(), 1);
    QCOMPARE(closed.count(), 0);

    // close() must accept the close, and that alone has to drop the link so the socket sees the
    // disconnect.
    QVERIFY(lobby->close());
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 30000);
    delete lobby;
}

void tst_lobby::closingLobbyEndsTheGameItStarted()
{
    // With holdLink the started script connects to the link and waits, so link-closed appears only
    // if closing the lobby ends that connection.
    writeGame(true);
    auto *lobby = new LobbyWindow(file("daravoduv.ini"), 0, 0);
    lobby->show();
    QSignalSpy linked(lobby->link(), &LobbyLink::gameLinked);
    lobby->edit_name->setText(QStringLiteral("Ann"));
    lobby->radio_host->setChecked(true);
    lobby->button_play->click();
    QTRY_COMPARE_WITH_TIMEOUT(linked.count(), 1, 30000);
    QVERIFY(!QFile::exists(file("link-closed")));

    lobby->close();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file("link-closed")), 30000);
    delete lobby;
}

void tst_lobby::secondLobbyCannotTakeTheLink()
{
    writeGame(false);
    LobbyWindow first(file("daravoduv.ini"), 0, 0);
    // The second lobby is given the port the first already holds, so it cannot take the link: Play
    // is disabled, the status names the port, and even calling play() directly writes no settings.
    LobbyWindow second(file("daravoduv.ini"), first.link()->port(), 0);
    QVERIFY(first.button_play->isEnabled());
    QVERIFY(!second.button_play->isEnabled());
    QVERIFY(second.label_status->text().contains(QString::number(first.link()->port())));
    second.edit_name->setText(QStringLiteral("Ann"));
    second.play();
    QVERIFY(!QFile::exists(file("daravoduv.ini")));
}

void tst_lobby::announcedGameIsListedAndCanBeJoined()
{
    LobbyWindow lobby(file("daravoduv.ini"), 0, 0);
    lobby.show();
    lobby.radio_host->setChecked(true);

    // Ann is on the heap so deleting her mid-test stops her announcements; both announcers send to
    // the lobby's own discovery port.
    auto *ann = new LanAnnouncer;
    ann->setDiscoveryPort(lobby.gameList()->port());
    ann->start(QStringLiteral("Ann"), 7772, 2);
    LanAnnouncer bob;
    bob.setDiscoveryPort(lobby.gameList()->port());
    bob.start(QStringLiteral("Bob"), 7800, 5);

    QTRY_COMPARE_WITH_TIMEOUT(lobby.list_games->topLevelItemCount(), 2, 30000);
    QList<QTreeWidgetItem *> annItems = lobby.list_games->findItems(QStringLiteral("Ann"), Qt::MatchExactly);
    QCOMPARE(annItems.size(), 1);
    QCOMPARE(annItems.first()->text(LobbyWindow::SeatsColumn), QStringLiteral("2 of 6"));
    QCOMPARE(annItems.first()->text(LobbyWindow::FoundOnColumn), QStringLiteral("LAN"));

    const QRect annRect = lobby.list_games->visualItemRect(annItems.first());
    // Clicking a listed game switches the lobby to join and fills in its address.
    QTest::mouseClick(lobby.list_games->viewport(), Qt::LeftButton, {}, annRect.center());
    QVERIFY(lobby.radio_join->isChecked());
    QCOMPARE(lobby.edit_address->text(), QStringLiteral("127.0.0.1"));

    QTreeWidgetItem *bobItem = lobby.list_games->findItems(QStringLiteral("Bob"), Qt::MatchExactly).value(0);
    QVERIFY(bobItem);
    QTest::mouseClick(lobby.list_games->viewport(), Qt::LeftButton, {}, lobby.list_games->visualItemRect(bobItem).center());
    QCOMPARE(lobby.edit_address->text(), QStringLiteral("127.0.0.1:7800"));

    // Ann stops hosting: her game leaves the list, Bob's stays.
    delete ann;
    // After Ann's announcer is deleted the list must shrink to Bob's game alone, within 30
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(lobby.list_games->topLevelItemCount(), 1, 30000);
    QCOMPARE(lobby.list_games->topLevelItem(0)->text(LobbyWindow::GameColumn), QStringLiteral("Bob"));

    // No score server: one line says so beside the list, and no box comes up.
    QTRY_VERIFY_WITH_TIMEOUT(lobby.label_internet->isVisible(), 30000);
    QVERIFY2(lobby.label_internet->text().contains(QStringLiteral("cannot be reached")),
             qPrintable(lobby.label_internet->text()));
    QVERIFY(lobby.findChildren<QMessageBox *>().isEmpty());
    saveShot(lobby, QStringLiteral("lobby-no-score-server"));
}

void tst_lobby::internetGameIsListedAndJoined()
{
    // A real score server and a real public host on loopback; the lobby lists
    // the game and a double-click starts the real game window, which joins.
    ScoreServerProcess scores;
    // The score server keeps its data in the test folder; the lobby is then pointed at it, at that
    // folder as home, and at the real game program.
    QVERIFY(scores.start(m_dir->path()));
    qputenv("QUENZAR_WEBSERVER", scores.address().toLatin1());
    qputenv("QUENZAR_HOME", m_dir->path().toLocal8Bit());
    const QString build = qEnvironmentVariable("QUENZAR_BUILD_DIR");
    qputenv("QUENZAR_GAME", (build + "/quenzar").toLocal8Bit());

    QProcess host;
    // The router is a closed port on loopback: no discovery goes out to the network.
    host.start(build + "/quenzar-host", {"--port", "0", "--public", "Night owls", "--upnp-igd-url", "http://127.0.0.1:1/"});
    QVERIFY(host.waitForStarted(30000));
    QVERIFY(host.waitForReadyRead(30000));
    // The host was asked for port 0 and prints the port it got as the last word of its first line,
    // e.g. "... 41234" gives 41234; toUShort yields 0 on an unreadable line, which the next check
    // catches.
    const quint16 port = QString::fromUtf8(host.readLine()).trimmed().section(' ', -1).toUShort();
    QVERIFY(port != 0);

    {
        LobbyWindow lobby(file("daravoduv.ini"), 0, 0);
        // A 200 ms refresh lets the host's listing show up well inside the wait.
        lobby.internetGames()->setRefreshInterval(std::chrono::milliseconds(200));
        lobby.edit_name->setText(QStringLiteral("Bob"));
        lobby.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lobby));
        QTreeWidgetItem *game = nullptr;
        // The assignment sits inside the poll so game holds the found item when it ends; value(0)
        // gives null while the row is absent.
        QTRY_VERIFY_WITH_TIMEOUT(
            (game = lobby.list_games->findItems(QStringLiteral("Night owls (quenzar-host)"), Qt::MatchExactly).value(0)),
            30000);
        QCOMPARE(game->text(LobbyWindow::FoundOnColumn), QStringLiteral("Internet"));
        QCOMPARE(game->text(LobbyWindow::SeatsColumn), QStringLiteral("0 of 6"));
        QCOMPARE(game->text(LobbyWindow::StateColumn), QStringLiteral("waiting"));
        QCOMPARE(game->text(LobbyWindow::AddressColumn), QStringLiteral("127.0.0.1:%1").arg(port));
        QVERIFY(lobby.label_internet->isHidden());
        saveShot(lobby, QStringLiteral("lobby-internet-game"));

        const QRect rect = lobby.list_games->visualItemRect(game);
        // A double-click as the view sees one: the first click, then the second as a double.
        QTest::mouseClick(lobby.list_games->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(lobby.edit_address->text(), QStringLiteral("127.0.0.1:%1").arg(port));
        QTest::mouseDClick(lobby.list_games->viewport(), Qt::LeftButton, {}, rect.center());
        QByteArray log;
        // readAllStandardOutput consumes what it returns, so the output is gathered across polls
        // until the host reports Bob logged in; on failure the message shows the lobby status and
        // the log.
        QTRY_VERIFY2_WITH_TIMEOUT((log += host.readAllStandardOutput()).contains("logged in as Bob"),
                                  qPrintable(lobby.label_status->text() + QString::fromUtf8(log)),
                                  30000);
        lobby.close(); // ends the game it started
    }
    // kill returning 0 only says the signal was sent; waitForFinished then checks the host
    // actually exited.
    QCOMPARE(::kill(pid_t(host.processId()), SIGTERM), 0);
    QVERIFY(host.waitForFinished(30000));
    // Puts the score server and home variables back as initTestCase left them; cleanup resets
    // QUENZAR_GAME.
    qputenv("QUENZAR_WEBSERVER", "127.0.0.1:1");
    qunsetenv("QUENZAR_HOME");
}

QTEST_MAIN(tst_lobby)
#include "tst_lobby.moc"
