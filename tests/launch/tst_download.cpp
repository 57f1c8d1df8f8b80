/*
 * Drives the lobby download window end to end against real servers on 127.0.0.1. Each test gets
 * fresh temporary folders: home, which the window uses for the installer and its part file; a PATH
 * folder that is the only one searched; and a folder the score server serves from. Installers are
 * small shell scripts that write their arguments to a marker file beside themselves, so a test
 * proves a run by reading that file. ProgressLog records the window's two status lines at each
 * HttpGet signal, and signatures come from one key pair made for the whole run and trusted through
 * setTrustedKeys.
 */
#include "downloadform.h"
#include "installersignature.h"
#include "scoreserverprocess.h"
#include "testhttpserver.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The lobby download window: fetching the installer over HTTP/1.0, the
// progress it shows, stopping, failures, running the installer, and handing
// over to an installed lobby. Whole downloads come from the game's own web
// server; servers that stall or misbehave are scripted in the test.
class tst_download : public QObject {
    Q_OBJECT

private slots:
    // Makes the key pair once for the run; every test that serves a signed installer signs with
    // its secret key.
    void initTestCase();
    // Runs before each test and points the window's home and the program search path at fresh
    // folders.
    void init();
    // Undoes init so no later test reads a dead server address, a stale home or the test's PATH.
    void cleanup();

    void windowStartsIdleWithItsTexts();
    void downloadShowsProgressAndRunsInstaller();
    void stopDownloadMidwayKeepsPartialFileAndRunsNothing();
    void secondDownloadReplacesFirst();
    void failedDownloadRunsNothing_data();
    void failedDownloadRunsNothing();
    void installerThatCannotStartSaysSo();
    void serverWithoutInstallerAborts();
    void serverComesFromEnvironmentOrSettingsFile_data();
    void serverComesFromEnvironmentOrSettingsFile();
    void playWithOthersOpensInstalledLobby();
    void playWithOthersWithoutLobbyExplains();
    void playSoloClosesOnlyThisWindow();
    void installerRunsOnlyWithATrustedSignature_data();
    void installerRunsOnlyWithATrustedSignature();
    void signingToolSignsWhatTheWindowTrusts();

private:
    // Writes an executable shell script that notes its arguments in "ran" beside itself.
    static QByteArray recordingScript(const QString &marker);
    // Path of a file in this test's home folder, where the window keeps its installer.
    QString home(const QString &name) const { return m_home->filePath(name); }
    // Puts installer and its signature under m_keys on the server's folder.
    void serveSigned(const QByteArray &installer);
    // Starts server with what serveSigned put there.
    bool startWithSigned(ScoreServerProcess &server) const
    {
        // The signature's file name is the installer's with ".sig" added, the name serveSigned
        // writes.
        return server.start(m_served->path(), m_served->filePath("korvsetup.exe"), m_served->filePath("korvsetup.exe.sig"));
    }
    // Returns the text of the window's first visible message box, prefixed "(modal) " when it is
    // modal, or an empty string when none shows.
    static QString visibleMessage(const Tdownload &window);
    // The QVERIFY and QCOMPARE inside only end this helper on failure; the calling test goes on.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), qint64(content.size()));
    }
    // Returns an empty array when the file cannot be opened, so waiting for a marker file simply
    // keeps retrying.
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Created in init and deleted in cleanup, which removes the folder and everything the test put
    // in it.
    QTemporaryDir *m_home = nullptr;
    QTemporaryDir *m_path = nullptr;
    QTemporaryDir *m_served = nullptr; // what the web server hands out
    // The PATH value from before init, put back in cleanup.
    QByteArray m_savedPath;
    InstallerSignature::KeyPair m_keys; // the publisher's, made for this run
};

// Each step of a download as the window showed it: progress line | status line.
struct ProgressLog {
    QStringList steps;
    // The window is the receiver of each connection, so the notes stop when the window is
    // destroyed.
    void attach(Tdownload &window)
    {
        // Connected after the window's own handlers, so the texts are already set.
        auto note = [this, &window] { steps << window.infolabel->text() + " | " + window.infolabel3->text(); };
        QObject::connect(window.HttpCli1, &HttpGet::headerData, &window, note);
        QObject::connect(window.HttpCli1, &HttpGet::docBegin, &window, note);
        QObject::connect(window.HttpCli1, &HttpGet::docData, &window, note);
        QObject::connect(window.HttpCli1, &HttpGet::finished, &window, note);
    }
};

void tst_download::initTestCase()
{
    // The signing tool test does not use this pair; it makes and trusts its own key.
    m_keys = InstallerSignature::newKeyPair();
}

void tst_download::serveSigned(const QByteArray &installer)
{
    writeFile(m_served->filePath("korvsetup.exe"), installer);
    // The server sends this file for the installer's name with ".sig" appended.
    writeFile(m_served->filePath("korvsetup.exe.sig"), InstallerSignature::sign(m_keys.secretKey, installer));
}

void tst_download::init()
{
    m_home = new QTemporaryDir;
    m_path = new QTemporaryDir;
    m_served = new QTemporaryDir;
    QVERIFY(m_home->isValid() && m_path->isValid() && m_served->isValid());
    // The window reads its home folder from this variable, so the installer lands in m_home.
    qputenv("QUENZAR_HOME", m_home->path().toLocal8Bit());
    // Only what a test puts there is found on PATH, even where the game is installed.
    m_savedPath = qgetenv("PATH");
    qputenv("PATH", m_path->path().toLocal8Bit());
}

void tst_download::cleanup()
{
    qputenv("PATH", m_savedPath);
    // Tests set this variable to their own server's address; leaving it would aim the next test at
    // a stopped server.
    qunsetenv("QUENZAR_WEBSERVER");
    qunsetenv("QUENZAR_HOME");
    // Deleting the temporary folders removes their contents too.
    delete m_home;
    delete m_path;
    delete m_served;
    m_home = m_path = m_served = nullptr;
}

// Builds the script text only; callers write it to a file and make it runnable.
QByteArray tst_download::recordingScript(const QString &marker)
{
    // No program from PATH: the tests leave only their own folder on it.
    return "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"${0%/*}/" + marker.toUtf8() + "\"\n";
}

QString tst_download::visibleMessage(const Tdownload &window)
{
    // Only children of the window are searched, so message boxes must be parented to it to be seen
    // here.
    const auto boxes = window.findChildren<QMessageBox *>();
    for (const QMessageBox *box : boxes)
        if (box->isVisible()) {
            if (box->isModal())
                return QStringLiteral("(modal) ") + box->text();
            return box->text();
        }
    return QString();
}

void tst_download::windowStartsIdleWithItsTexts()
{
    Tdownload window;
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Download The Korv44 Lobby"));
    QVERIFY(window.windowFlags() & Qt::Tool);
    QCOMPARE(window.label_download->text(),
             QStringLiteral("Download The Korv44 Lobby Now to play this  and other exciting games online with other players!"));
    QCOMPARE(window.label_solo->text(),
             QStringLiteral("To proceed to the game without the ability to play against others click the button below."));
    QCOMPARE(window.label_lobby->text(),
             QStringLiteral("If you already have The Korv44 Lobby and you wish to play with others then click the button below to close this game and open The Korv44 Lobby."));
    QCOMPARE(window.getbutton->text(), QStringLiteral("Download And Install The Korv44 Lobby Now"));
    QCOMPARE(window.abortbutton->text(), QStringLiteral("Stop Download"));
    QCOMPARE(window.Button1->text(), QStringLiteral("Play Solo Game"));
    QCOMPARE(window.Button2->text(), QStringLiteral("Play with Others"));
    QVERIFY(window.getbutton->isEnabled());
    QVERIFY(!window.abortbutton->isEnabled());
    QVERIFY(window.infolabel->text().isEmpty());
    QVERIFY(window.infolabel3->text().isEmpty());
    QVERIFY(!window.image_lobby->pixmap().isNull());
    // The installer's path is fixed under the home folder set in init.
    QCOMPARE(window.installerFile(), home("korvsetup.exe"));
}

void tst_download::downloadShowsProgressAndRunsInstaller()
{
    // The padding follows the script as a comment line, so the file stays a runnable script of
    // over 200,000 bytes.
    const QByteArray installer = recordingScript("ran") + QByteArray(200000, '#') + "\n";
    serveSigned(installer);
    ScoreServerProcess server;
    QVERIFY(startWithSigned(server));
    // The window takes its server address from this variable.
    qputenv("QUENZAR_WEBSERVER", server.address().toLatin1());

    Tdownload window;
    window.setTrustedKeys({m_keys.publicKey});
    ProgressLog log;
    log.attach(window);
    QSignalSpy exits(&window, &Tdownload::exitRequested);
    QSignalSpy finished(window.HttpCli1, &HttpGet::finished);

    // The call starts the request and sets the texts checked below before any reply arrives.
    window.getbuttonClick();
    QCOMPARE(window.infolabel->text(), QStringLiteral("Loading"));
    QVERIFY(!window.getbutton->isEnabled());
    QVERIFY(window.abortbutton->isEnabled());
    QCOMPARE(window.state(), Tdownload::State::Downloading);
    // finished carries true for a successful download.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(finished.first().at(0).toBool(), true);

    // The head: one dot per line (status line and fields); then the file's
    // name; the body: growing byte counts; the end: the size on disk, then the
    // installer runs.
    int lines = 0;
    // Counts the leading head steps: "Loading" plus dots and an empty status.
    while (lines < log.steps.size() && log.steps.at(lines).startsWith("Loading") && log.steps.at(lines).endsWith(" | ")) {
        // Each head line adds one dot: the first step has one, the second two, and so on.
        QCOMPARE(log.steps.at(lines), "Loading" + QString(lines + 1, '.') + " | ");
        ++lines;
    }
    // At least a status line and one header field arrive.
    QVERIFY(lines >= 2);
    // The step that starts the body keeps the head's dot count and names the file, for example
    // "Loading... | Downloading: korvsetup.exe" after three head lines.
    QCOMPARE(log.steps.value(lines), "Loading" + QString(lines, '.') + " | Downloading: korvsetup.exe");
    qint64 last = 0;
    // Stops before the last step, which is the finished one checked separately.
    for (int i = lines + 1; i < log.steps.size() - 1; ++i) {
        QVERIFY2(log.steps.at(i).endsWith(" bytes | Downloading: korvsetup.exe"), qPrintable(log.steps.at(i)));
        // The byte count is the first space-separated word of the progress line.
        const qint64 count = log.steps.at(i).section(' ', 0, 0).toLongLong();
        QVERIFY(count > last);
        last = count;
    }
    // The last body step must show the whole file received.
    QCOMPARE(last, qint64(installer.size()));
    QCOMPARE(log.steps.last(), QStringLiteral("Received %1 bytes | Installing").arg(installer.size()));

    QCOMPARE(window.state(), Tdownload::State::Finished);
    QVERIFY(window.getbutton->isEnabled());
    QVERIFY(!window.abortbutton->isEnabled());
    QCOMPARE(readAll(home("korvsetup.exe")), installer);
    // The installer is made runnable by its owner before it is started.
    QVERIFY(QFile::permissions(home("korvsetup.exe")) & QFile::ExeOwner);
    // The download goes to a ".part" file first; after success it must be gone.
    QVERIFY(!QFile::exists(home("korvsetup.exe.part")));

    // The window asks to exit once it has started the installer.
    QCOMPARE(exits.count(), 1);
    QVERIFY(visibleMessage(window).isEmpty());
    // The installer runs on its own, so its marker is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(readAll(home("ran")), QByteArray("/SP-\n/silent\n/noicons\n"), 30000);
}

void tst_download::stopDownloadMidwayKeepsPartialFileAndRunsNothing()
{
    // A complete installer from before must survive a download that is stopped.
    QFile earlier(home("korvsetup.exe"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier, complete installer");
    earlier.close();

    // The server sends exactly half of this body and then stalls with the connection open.
    const QByteArray installer = recordingScript("ran") + QByteArray(100000, '#');
    TestHttpServer server;
    server.serve(installer, TestHttpServer::Behaviour::StallAfterHalf);
    qputenv("QUENZAR_WEBSERVER", server.address().toLatin1());

    Tdownload window;
    QSignalSpy exits(&window, &Tdownload::exitRequested);
    QSignalSpy pieces(window.HttpCli1, &HttpGet::docData);
    QSignalSpy finished(window.HttpCli1, &HttpGet::finished);
    window.getbutton->click();
    // Waits until half has arrived, so the stop below comes mid-download, not at the end.
    QTRY_VERIFY_WITH_TIMEOUT(window.HttpCli1->received() == installer.size() / 2, 60000);
    QCOMPARE(finished.count(), 0);

    window.abortbutton->click();
    // Stopping emits finished synchronously, before the check.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(window.state(), Tdownload::State::Aborted);
    QCOMPARE(window.infolabel->text(), QStringLiteral("Download Aborted"));
    QCOMPARE(window.infolabel3->text(), QStringLiteral("Download Aborted"));
    QVERIFY(window.getbutton->isEnabled());
    QVERIFY(!window.abortbutton->isEnabled());
    QCOMPARE(exits.count(), 0);
    QVERIFY(visibleMessage(window).isEmpty());

    // What arrived stays on disk; the earlier installer is not overwritten by a half.
    QFile part(home("korvsetup.exe.part"));
    QVERIFY(part.open(QIODevice::ReadOnly));
    QCOMPARE(part.readAll(), installer.left(installer.size() / 2));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("an earlier, complete installer"));
    QVERIFY(!QFile::exists(home("ran")));

    // The signature beside it is asked for first.
    QCOMPARE(server.requests.size(), 2);
    QVERIFY2(server.requests.first().startsWith("GET /lobby/korvsetup.exe.sig HTTP/1.0\r\n"),
             server.requests.first().constData());
    const QByteArray request = server.requests.last();
    QVERIFY2(request.startsWith("GET /lobby/korvsetup.exe HTTP/1.0\r\n"), request.constData());
    // Checks the request header the window sends with the installer request.
    QVERIFY2(request.contains("\r\nUser-Agent: Mozilla/3.0 (compatible)\r\n"), request.constData());
}

void tst_download::secondDownloadReplacesFirst()
{
    // The extra '#' starts a comment line, so the padding does not break the script.
    const QByteArray first = recordingScript("ran-first") + '#' + QByteArray(50000, 'a') + '\n';
    serveSigned(first);
    ScoreServerProcess server;
    QVERIFY(startWithSigned(server));
    qputenv("QUENZAR_WEBSERVER", server.address().toLatin1());
    Tdownload window;
    window.setTrustedKeys({m_keys.publicKey});
    QSignalSpy finished(window.HttpCli1, &HttpGet::finished);
    QSignalSpy exits(&window, &Tdownload::exitRequested);

    window.getbuttonClick();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    QCOMPARE(readAll(home("korvsetup.exe")), first);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home("ran-first")), 30000);

    const QByteArray second = recordingScript("ran-second") + '#' + QByteArray(20000, 'b') + '\n';
    // The running server reads from its folder, so rewriting the files makes it hand out the
    // second installer.
    serveSigned(second);
    // The same window is used again.
    window.getbuttonClick();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 60000);
    // The progress line of the second download shows the second file's size, not the first's.
    QCOMPARE(window.infolabel->text(), QStringLiteral("Received %1 bytes").arg(second.size()));
    QCOMPARE(readAll(home("korvsetup.exe")), second);
    // Each completed download asks once to exit.
    QCOMPARE(exits.count(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home("ran-second")), 30000);
}

void tst_download::failedDownloadRunsNothing_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("body");
    // The behaviour is stored as an int and cast back to the enum in the test.
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("serverListens");

    const QByteArray script = recordingScript("ran") + QByteArray(4000, '#');
    const int whole = int(TestHttpServer::Behaviour::Whole);
    QTest::newRow("not found") << QByteArray("HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\n")
                               << QByteArray("not found") << whole << true;
    // The status is 500 even though a full body follows.
    QTest::newRow("server error") << QByteArray("HTTP/1.1 500 Internal Server Error\r\n\r\n") << script << whole << true;
    // Content-Length announces the whole script but only half is sent before the connection
    // closes.
    QTest::newRow("connection cut short")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(script.size()) + "\r\n\r\n") << script
        << int(TestHttpServer::Behaviour::CloseAfterHalf) << true;
    // A chunked body is given as a failure case here.
    QTest::newRow("chunked body") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
                                  << QByteArray("10\r\n" + script.left(16) + "\r\n0\r\n\r\n") << whole << true;
    QTest::newRow("not http") << QByteArray("SSH-2.0-something\r\n\r\n") << script << whole << true;
    // An empty head and body: the server writes nothing and disconnects.
    QTest::newRow("closed before answering") << QByteArray() << QByteArray() << whole << true;
    // The port is closed before the window connects.
    QTest::newRow("nobody listening") << QByteArray() << QByteArray() << whole << false;
}

void tst_download::failedDownloadRunsNothing()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, body);
    QFETCH(int, behaviour);
    QFETCH(bool, serverListens);

    QFile earlier(home("korvsetup.exe"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier, complete installer");
    earlier.close();

    quint16 port = 0;
    // Made on the heap so it can be deleted before the download in the "nobody listening" row.
    auto *server = new TestHttpServer;
    server->answer(head, body, TestHttpServer::Behaviour(behaviour));
    // The port is read first because it is still needed after the server may be deleted.
    port = server->port();
    if (!serverListens)
        delete server; // the port is closed again: connecting is refused
    qputenv("QUENZAR_WEBSERVER", QByteArray("127.0.0.1:") + QByteArray::number(port));

    Tdownload window;
    QSignalSpy exits(&window, &Tdownload::exitRequested);
    QSignalSpy finished(window.HttpCli1, &HttpGet::finished);
    window.getbuttonClick();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);

    // finished carries false for a failed download.
    QCOMPARE(finished.first().at(0).toBool(), false);
    QCOMPARE(window.state(), Tdownload::State::Aborted);
    QCOMPARE(window.infolabel->text(), QStringLiteral("Download Aborted"));
    // The status line holds some explanation; its exact text varies by row.
    QVERIFY(!window.infolabel3->text().isEmpty());
    QVERIFY(window.getbutton->isEnabled());
    QVERIFY(!window.abortbutton->isEnabled());
    QCOMPARE(exits.count(), 0);
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("an earlier, complete installer"));
    // Unlike a stop, a failure leaves no part behind.
    QVERIFY(!QFile::exists(home("korvsetup.exe.part")));
    // The server lives until the end when it was kept listening.
    if (serverListens)
        delete server;
}

void tst_download::installerThatCannotStartSaysSo()
{
    // Neither a program nor a script: the system refuses to run it.
    QByteArray notAProgram(30000, '\0');
    // A fixed byte pattern with the first two bytes set, which the system will not start.
    for (int i = 0; i < notAProgram.size(); ++i)
        notAProgram[i] = char(i * 7 + 3);
    notAProgram[0] = 'M';
    notAProgram[1] = 'Z';
    serveSigned(notAProgram);
    ScoreServerProcess server;
    QVERIFY(startWithSigned(server));
    qputenv("QUENZAR_WEBSERVER", server.address().toLatin1());

    Tdownload window;
    window.setTrustedKeys({m_keys.publicKey});
    // The window is shown so its message box can become visible.
    window.show();
    QSignalSpy exits(&window, &Tdownload::exitRequested);
    QSignalSpy finished(window.HttpCli1, &HttpGet::finished);
    window.getbuttonClick();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);

    QCOMPARE(window.infolabel->text(), QStringLiteral("Received %1 bytes").arg(notAProgram.size()));
    QCOMPARE(window.infolabel3->text(), QStringLiteral("Installing"));
    // No "(modal) " prefix is expected, so the box is non-modal and the test goes on without it
    // being closed.
    QCOMPARE(visibleMessage(window), QStringLiteral("An Error has Occurred."));
    QCOMPARE(exits.count(), 0);
    // A failed start leaves the window open for another try.
    QVERIFY(window.isVisible());
    QVERIFY(window.getbutton->isEnabled());
}

void tst_download::serverWithoutInstallerAborts()
{
    ScoreServerProcess server;
    // Started with no installer to serve, so the installer request gets a 404.
    QVERIFY(server.start(m_served->path()));
    qputenv("QUENZAR_WEBSERVER", server.address().toLatin1());

    Tdownload window;
    QSignalSpy exits(&window, &Tdownload::exitRequested);
    QSignalSpy finished(window.HttpCli1, &HttpGet::finished);
    window.getbuttonClick();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);

    QCOMPARE(window.HttpCli1->statusCode(), 404);
    QCOMPARE(window.state(), Tdownload::State::Aborted);
    QCOMPARE(window.infolabel->text(), QStringLiteral("Download Aborted"));
    QVERIFY(window.getbutton->isEnabled());
    QVERIFY(!window.abortbutton->isEnabled());
    // Nothing is written at the installer's path after a 404.
    QVERIFY(!QFile::exists(home("korvsetup.exe")));
    QCOMPARE(exits.count(), 0);
}

void tst_download::serverComesFromEnvironmentOrSettingsFile_data()
{
    QTest::addColumn<bool>("fromEnvironment");
    QTest::newRow("settings file") << false;
    QTest::newRow("environment before the settings file") << true;
}

void tst_download::serverComesFromEnvironmentOrSettingsFile()
{
    QFETCH(bool, fromEnvironment);
    ScoreServerProcess server;
    QVERIFY(server.start(m_served->path()));
    // Port 1 answers nothing: only the chosen server can say "404".
    const QString inFile = fromEnvironment ? QStringLiteral("127.0.0.1:1") : server.address();
    // The settings file in home has a [quenzar] section with a Webserver key.
    writeFile(home("daravoduv.ini"), "[quenzar]\r\nWebserver=" + inFile.toLatin1() + "\r\n");
    // With both set, the variable must win, since the file's address answers nothing.
    if (fromEnvironment)
        qputenv("QUENZAR_WEBSERVER", server.address().toLatin1());

    Tdownload window;
    QSignalSpy finished(window.HttpCli1, &HttpGet::finished);
    window.getbuttonClick();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    // Only the running score server can answer 404, so this proves which address the window used.
    QCOMPARE(window.HttpCli1->statusCode(), 404);
    QCOMPARE(window.state(), Tdownload::State::Aborted);
}

void tst_download::playWithOthersOpensInstalledLobby()
{
    // The only folder on PATH, so this script is the only lobby the window can find.
    QFile lobby(m_path->filePath("quenzar-lobby"));
    QVERIFY(lobby.open(QIODevice::WriteOnly));
    lobby.write(recordingScript("lobby-ran"));
    lobby.close();
    // Without the owner's execute bit the file would not count as a program to start.
    lobby.setPermissions(lobby.permissions() | QFile::ExeOwner);
    // installedLobby returns the full path of the program it found on PATH.
    QCOMPARE(Tdownload::installedLobby(), lobby.fileName());

    Tdownload window;
    QSignalSpy exits(&window, &Tdownload::exitRequested);
    window.Button2->click();
    // Opening the lobby asks the game to exit once.
    QCOMPARE(exits.count(), 1);
    QVERIFY(visibleMessage(window).isEmpty());
    // The script writes its marker beside itself, in the PATH folder.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_path->filePath("lobby-ran")), 30000);
}

void tst_download::playWithOthersWithoutLobbyExplains()
{
    // PATH holds only the empty test folder, so no lobby is found.
    QVERIFY(Tdownload::installedLobby().isEmpty());
    QWidget game;
    game.show();
    // Owned by game, which destroys it when the test ends.
    auto *window = new Tdownload(&game);
    window->show();
    window->Button2->click();

    QCOMPARE(visibleMessage(*window),
             QStringLiteral("Please close the game and open the Korv44 Lobby using the icon on your desktop or using the your Window's start-up menu."));
    // Neither window closes when the lobby is missing; the message explains instead.
    QVERIFY(game.isVisible());
    QVERIFY(window->isVisible());
}

void tst_download::playSoloClosesOnlyThisWindow()
{
    QWidget game;
    game.show();
    auto *window = new Tdownload(&game);
    window->show();
    window->Button1->click();
    // Playing solo hides the download window but leaves its parent visible.
    QVERIFY(!window->isVisible());
    QVERIFY(game.isVisible());
}

void tst_download::installerRunsOnlyWithATrustedSignature_data()
{
    QTest::addColumn<QString>("served");   // what the server hands out beside the installer
    QTest::addColumn<bool>("trustsAKey");  // false: the game trusts no key at all
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QString>("reason");   // part of the window's explanation when it does not run

    QTest::newRow("signed with a trusted key") << "signed" << true << true << "";
    QTest::newRow("no signature on the server") << "none" << true << false << "could not be fetched";
    QTest::newRow("installer changed after signing") << "tampered" << true << false << "does not match";
    QTest::newRow("signed with an unknown key") << "stranger" << true << false << "does not match";
    QTest::newRow("signature of the wrong length") << "short" << true << false << "is not a signature";
    // The signature is valid, but an empty trusted list refuses every installer.
    QTest::newRow("signed, but no key trusted") << "signed" << false << false << "trusts no key";
}

void tst_download::installerRunsOnlyWithATrustedSignature()
{
    QFETCH(QString, served);
    QFETCH(bool, trustsAKey);
    QFETCH(bool, runs);
    QFETCH(QString, reason);

    const QByteArray installer = recordingScript("ran") + QByteArray(30000, '#') + "\n";
    serveSigned(installer);
    const QString signature = m_served->filePath("korvsetup.exe.sig");
    // Each row changes the served files after a correct signing, before the server starts.
    if (served == "none")
        QVERIFY(QFile::remove(signature));
    else if (served == "tampered")
        writeFile(m_served->filePath("korvsetup.exe"), installer + "echo tampered\n");
    else if (served == "stranger")
        writeFile(signature, InstallerSignature::sign(InstallerSignature::newKeyPair().secretKey, installer));
    else if (served == "short")
        writeFile(signature, InstallerSignature::sign(m_keys.secretKey, installer).left(40));
    ScoreServerProcess server;
    QVERIFY(startWithSigned(server));
    qputenv("QUENZAR_WEBSERVER", server.address().toLatin1());

    Tdownload window;
    window.setTrustedKeys(trustsAKey ? QList<QByteArray>{m_keys.publicKey} : QList<QByteArray>{});
    QSignalSpy exits(&window, &Tdownload::exitRequested);
    QSignalSpy finished(window.HttpCli1, &HttpGet::finished);
    window.getbuttonClick();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
    // No row leaves a part file, whether the installer runs or not.
    QVERIFY(!QFile::exists(home("korvsetup.exe.part")));

    if (runs) {
        QCOMPARE(window.state(), Tdownload::State::Finished);
        QTRY_COMPARE_WITH_TIMEOUT(readAll(home("ran")), QByteArray("/SP-\n/silent\n/noicons\n"), 30000);
        QCOMPARE(exits.count(), 1);
        return;
    }
    // A refused installer ends in its own state, not Aborted.
    QCOMPARE(window.state(), Tdownload::State::Refused);
    QCOMPARE(exits.count(), 0);
    QVERIFY(window.getbutton->isEnabled());
    const QString why = window.infolabel3->text();
    // The explanation names the reason and the lobby program to look for.
    QVERIFY2(why.startsWith("The installer was not run: ") && why.contains(reason) && why.contains("quenzar-lobby"),
             qPrintable(why));
    // Kept aside where nothing starts it, and never made a program.
    QVERIFY(!QFile::exists(home("korvsetup.exe")));
    // The file is kept at the path unverifiedFile reports, and the message names that path.
    QVERIFY2(why.contains(window.unverifiedFile()), qPrintable(why));
    QVERIFY(QFile::exists(window.unverifiedFile()));
    QVERIFY(!(QFile::permissions(window.unverifiedFile()) & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
    // Gives a wrongly started installer time to write its marker, so its absence means nothing ran
    // rather than nothing yet.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(home("ran")));
}

void tst_download::signingToolSignsWhatTheWindowTrusts()
{
    const QString tool = qEnvironmentVariable("QUENZAR_BUILD_DIR") + "/quenzar-installer-sign";
    const QString secret = m_served->filePath("publisher.key");
    QProcess newKey;
    // --new-key writes the secret key to the given file and prints the public key as text.
    newKey.start(tool, {"--new-key", secret});
    QVERIFY(newKey.waitForFinished(30000));
    QCOMPARE(newKey.exitCode(), 0);
    const QByteArray publicKey = InstallerSignature::keyFromText(newKey.readAllStandardOutput());
    // Parsing the printed text must give a key of the expected length.
    QCOMPARE(publicKey.size(), InstallerSignature::PublicKeySize);
    // The secret key must be readable by neither group nor others.
    QCOMPARE(QFile::permissions(secret) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // A second --new-key never overwrites the secret key.
    QCOMPARE(QProcess::execute(tool, {"--new-key", secret}), 1);

    const QByteArray installer = recordingScript("ran") + "# signed by the tool\n";
    writeFile(m_served->filePath("korvsetup.exe"), installer);
    // startWithSigned expects the tool to write the signature as korvsetup.exe.sig beside the
    // installer.
    QCOMPARE(QProcess::execute(tool, {"--sign", secret, m_served->filePath("korvsetup.exe")}), 0);
    ScoreServerProcess server;
    QVERIFY(startWithSigned(server));
    qputenv("QUENZAR_WEBSERVER", server.address().toLatin1());

    Tdownload window;
    // Trusts only the tool's public key, so a run proves the tool's signature matches what the
    // window checks.
    window.setTrustedKeys({publicKey});
    window.getbuttonClick();
    QTRY_COMPARE_WITH_TIMEOUT(readAll(home("ran")), QByteArray("/SP-\n/silent\n/noicons\n"), 60000);
}

// The window is a widget, so the test needs a full application, unlike the socket test's GUI-less
// main.
QTEST_MAIN(tst_download)
#include "tst_download.moc"
