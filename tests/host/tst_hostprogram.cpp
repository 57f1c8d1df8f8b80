/*
 * Runs the built quenzar-host executable as a child process and checks what a user sees from
 * outside it. It checks the listening line on standard output, a single error line with exit code
 * 1 or 2 for a taken port or bad options, and exit code 0 with an empty standard error after
 * SIGTERM or SIGINT. Some cases log ProtocolClient connections in to check that removing players
 * needs the operator key, and that a public game with no reachable score server or router still
 * runs. initTestCase must find the executable first, and startHost is how the running cases learn
 * the port when they pass port 0.
 */
#include "commands.h"
#include "protocolclient.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

#include <csignal>

// The headless host program as its users run it: the port it reports, the
// lines and exit codes for bad starts, and a clean end on a stop signal.
class tst_hostprogram : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void takenPortEndsWithOneLineAndCodeOne();
    void badOptionsEndWithOneLineAndCodeTwo_data();
    void badOptionsEndWithOneLineAndCodeTwo();
    void stopSignalEndsCleanly_data();
    void stopSignalEndsCleanly();
    void operatorKeyMakesRemovalTheOperators();
    void publicGameWithoutOperatorKeyRemovesNobody();

private:
    /** Starts the host and returns the port from its first line, or 0. */
    quint16 startHost(QProcess &host, const QStringList &arguments,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    QString m_program;
};

void tst_hostprogram::initTestCase()
{
    // Every case starts the program from this path, so the check below stops the whole run when
    // the build directory variable does not lead to an executable.
    m_program = qEnvironmentVariable("QUENZAR_BUILD_DIR") + "/quenzar-host";
    QVERIFY2(QFileInfo(m_program).isExecutable(), qPrintable(m_program));
}

quint16 tst_hostprogram::startHost(QProcess &host, const QStringList &arguments,
                                   const QProcessEnvironment &environment)
{
    host.setProcessEnvironment(environment);
    host.start(m_program, arguments);
    // Each wait is capped at ten seconds. A start that does not happen, no line, or a first line
    // of another shape all yield 0, which callers reject with QVERIFY(port != 0).
    if (!host.waitForStarted(10000))
        return 0;
    // Only this exact version and wording are accepted, so a changed banner makes every running
    // case fail here rather than later.
    static const QRegularExpression listening("^quenzar-host 1\\.0\\.8 listening on port (\\d+)$");
    // canReadLine is checked first so that a line already buffered is used without waiting, and
    // the loop goes on because readyRead can bring only part of a line.
    while (!host.canReadLine())
        if (!host.waitForReadyRead(10000))
            return 0;
    const QString first = QString::fromUtf8(host.readLine()).trimmed();
    const QRegularExpressionMatch match = listening.match(first);
    // The captured digits are the port the host actually bound, which is how the "--port 0" cases
    // learn where to connect. toUShort gives 0 for digits above 65535.
    return match.hasMatch() ? match.captured(1).toUShort() : 0;
}

void tst_hostprogram::takenPortEndsWithOneLineAndCodeOne()
{
    // Listening on any address with no port given takes a free port, so the host's request for
    // that same port is bound to fail.
    QTcpServer blocker;
    QVERIFY(blocker.listen(QHostAddress::Any));

    QProcess host;
    host.start(m_program, {"--port", QString::number(blocker.serverPort())});
    // The host must exit on its own; the empty standard output checked below shows it never
    // printed its listening line.
    QVERIFY(host.waitForFinished(10000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 1);
    // Empty pieces are skipped so that a trailing newline does not count as a second line.
    const QStringList errors = QString::fromUtf8(host.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QString::number(blocker.serverPort())), qPrintable(errors[0]));
    QVERIFY2(errors[0].contains("Listen - Error Binding Socket"), qPrintable(errors[0]));
    QCOMPARE(host.readAllStandardOutput(), QByteArray());
}

void tst_hostprogram::badOptionsEndWithOneLineAndCodeTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each row must make the host exit with code 2 and exactly one line starting "quenzar-host: ".
    // For example, 70000 is above the 65535 limit of a TCP port, and QString(41, 'x') is a name 41
    // characters long.
    QTest::newRow("port not a number") << QStringList{"--port", "abc"};
    QTest::newRow("port too large") << QStringList{"--port", "70000"};
    QTest::newRow("zero-length clock tick") << QStringList{"--second-ms", "0"};
    QTest::newRow("negative seed") << QStringList{"--seed", "-1"};
    QTest::newRow("unknown option") << QStringList{"--colour"};
    QTest::newRow("stray argument") << QStringList{"7772"};
    QTest::newRow("six computer players") << QStringList{"--computer-players", "6"};
    QTest::newRow("computer players not a number") << QStringList{"--computer-players", "two"};
    QTest::newRow("unknown strength") << QStringList{"--computer-players", "2", "--strength", "expert"};
    QTest::newRow("empty operator key") << QStringList{"--operator-key", ""};
    QTest::newRow("public without a name") << QStringList{"--public", " "};
    QTest::newRow("public name too long") << QStringList{"--public", QString(41, 'x')};
    QTest::newRow("legacy tick not a number") << QStringList{"--legacy-dispatch-tick-ms", "x"};
}

void tst_hostprogram::badOptionsEndWithOneLineAndCodeTwo()
{
    QFETCH(QStringList, arguments);
    QProcess host;
    host.start(m_program, arguments);
    QVERIFY(host.waitForFinished(10000));
    QCOMPARE(host.exitCode(), 2);
    const QStringList errors = QString::fromUtf8(host.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].startsWith("quenzar-host: "));
}

void tst_hostprogram::stopSignalEndsCleanly_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("portFromEnvironment");
    // The two rows also cover both ways of choosing the port: the --port option and the
    // QUENZAR_PORT variable, each set to 0.
    QTest::newRow("SIGTERM, port option") << int(SIGTERM) << false;
    QTest::newRow("SIGINT, port from QUENZAR_PORT") << int(SIGINT) << true;
}

void tst_hostprogram::stopSignalEndsCleanly()
{
    QFETCH(int, signal);
    QFETCH(bool, portFromEnvironment);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The signal is sent only once a client is logged in, so the shutdown has to deal with an open
    // connection.
    QStringList arguments{"--second-ms", "5", "--seed", "42"};
    if (portFromEnvironment)
        environment.insert("QUENZAR_PORT", "0");
    else
        arguments << "--port" << "0";
    QProcess host;
    const quint16 port = startHost(host, arguments, environment);
    QVERIFY(port != 0);

    ProtocolClient ann;
    // login returns the slot the host assigned; Ann, the first to join, is expected in slot 1.
    QCOMPARE(ann.login(port, "Ann"), 1);
    QByteArray output;
    // readAllStandardOutput drains what it returns, so output accumulates across retries and the
    // login line is found even when it arrives split over several reads.
    QTRY_VERIFY2_WITH_TIMEOUT((output += host.readAllStandardOutput()).contains("logged in as Ann"),
                              output.constData(), 10000);

    // The signal goes straight to the child's process id, so the host's own handling runs. Here a
    // clean stop means a NormalExit with code 0, a closed client connection and an empty standard
    // error.
    QCOMPARE(::kill(static_cast<pid_t>(host.processId()), signal), 0);
    QVERIFY(host.waitForFinished(10000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
    QVERIFY(ann.waitForClosed());
    QCOMPARE(host.readAllStandardError(), QByteArray());
}

void tst_hostprogram::operatorKeyMakesRemovalTheOperators()
{
    QProcess host;
    const quint16 port = startHost(host, {"--port", "0", "--operator-key", "sesame"});
    QVERIFY(port != 0);
    ProtocolClient stranger;
    ProtocolClient bob;
    // Slots are handed out in the order of login, so Stranger holds 1 and Bob holds 2.
    QCOMPARE(stranger.login(port, "Stranger"), 1);
    QCOMPARE(bob.login(port, "Bob"), 2);

    // Slot 1 without the key removes nobody; its next holder with the key does.
    stranger.send(Message(cmd::kickhim).add(1).add(2).add(""));
    // The chat follows the removal request on the same connection. Once Bob sees the chat, the
    // host has already handled the kickhim, and Bob still being connected shows the request was
    // refused.
    stranger.send(Message(cmd::chat).add(1).add("done|0"));
    QVERIFY(bob.waitFor(cmd::chat));
    QVERIFY(bob.isConnected());
    stranger.close();
    // Waiting for the disconnect notice makes sure slot 1 is free before the next login, which is
    // expected to get that same slot.
    QVERIFY(bob.waitFor(cmd::playerdisconnected));

    ProtocolClient operatorWindow;
    QCOMPARE(operatorWindow.login(port, "Operator"), 1);
    // The key is presented before the kickhim is sent, and with it the same request from slot 1
    // now closes Bob's connection.
    operatorWindow.presentOperatorKey("sesame");
    operatorWindow.send(Message(cmd::kickhim).add(1).add(2).add(""));
    QVERIFY(bob.waitForClosed());
    // The host is killed rather than signalled, since this case checks nothing about shutdown.
    host.kill();
    host.waitForFinished(10000);
}

void tst_hostprogram::publicGameWithoutOperatorKeyRemovesNobody()
{
    // A score server that is not there: the game is not listed, and says so once.
    QTcpServer closed;
    // Listening and then closing leaves a loopback port with nobody on it, so connections to the
    // score server and the gateway there are refused at once.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 nobody = closed.serverPort();
    closed.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUENZAR_WEBSERVER", QStringLiteral("127.0.0.1:%1").arg(nobody));
    environment.insert("QUENZAR_HOME", QDir::tempPath() + "/quenzar-hostprogram-public");

    QProcess host;
    // Nor a router: the gateway's address is a closed port on loopback, so nothing is looked for on the network.
    const QString noGateway = QStringLiteral("http://127.0.0.1:%1/rootDesc.xml").arg(nobody);
    const quint16 port =
        startHost(host, {"--port", "0", "--public", "Open table", "--upnp-igd-url", noGateway}, environment);
    QVERIFY(port != 0);
    // The warning is the line after the listening line, and it may already be buffered;
    // canReadLine covers that case, where waiting for new data would fail.
    QVERIFY(host.waitForReadyRead(10000) || host.canReadLine());
    QCOMPARE(QString::fromUtf8(host.readLine()).trimmed(),
             QStringLiteral("public game without --operator-key: removing players is off; slot 1 still starts games"));

    ProtocolClient first;
    ProtocolClient bob;
    QCOMPARE(first.login(port, "First"), 1);
    QCOMPARE(bob.login(port, "Bob"), 2);
    // The kickhim is ignored, but slot 1 can still start a game. Bob receiving startgame while
    // staying connected shows both.
    first.send(Message(cmd::kickhim).add(1).add(2).add(""));
    first.send(Message(cmd::startgame).add("First").add(1).add(""));
    QVERIFY(bob.waitFor(cmd::startgame));
    QVERIFY(bob.isConnected());

    QByteArray output;
    QTRY_VERIFY2_WITH_TIMEOUT((output += host.readAllStandardOutput()).contains("cannot be reached"), output.constData(),
                              10000);
    // Each warning must appear exactly once, although the output was gathered over several
    // retries.
    QCOMPARE(output.count("cannot be reached"), 1);
    QCOMPARE(output.count("UPnP: no router that forwards ports answered"), 1);
    QVERIFY(output.contains("removing players is off on this public game"));
    // SIGTERM checks that a public game also ends with exit code 0.
    QCOMPARE(::kill(static_cast<pid_t>(host.processId()), SIGTERM), 0);
    QVERIFY(host.waitForFinished(10000));
    QCOMPARE(host.exitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_hostprogram)
#include "tst_hostprogram.moc"
