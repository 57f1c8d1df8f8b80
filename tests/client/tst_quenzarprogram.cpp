// The quenzar program itself: what it answers without a window, and the
// single-instance guard between two real processes.

#include "singleinstance.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

namespace {

// The built binary under QUENZAR_BUILD_DIR; if that variable is unset, the path becomes
// "/quenzar".
QString program()
{
    return qEnvironmentVariable("QUENZAR_BUILD_DIR") + "/quenzar";
}

// Copies the test's own environment and sets the instance, port and lobby-port variables seen by
// the child.
QProcessEnvironment environment(const QString &instance)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUENZAR_INSTANCE", instance);
    env.insert("QUENZAR_PORT", "0");
    env.insert("QUENZAR_LOBBY_PORT", "1");
    return env;
}

} // namespace

class TestQuenzarProgram : public QObject {
    Q_OBJECT

private slots:
    void answersWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stdoutStart");
        QTest::addColumn<QString>("stderrLine");
        QTest::newRow("version") << QStringList{"--version"} << "" << 0 << "quenzar 1.0.8" << "";
        QTest::newRow("help") << QStringList{"--help"} << "" << 0 << "Usage: quenzar" << "";
        // An empty platform means no display variable at all; one starting with ':' becomes
        // DISPLAY, and any other becomes QT_QPA_PLATFORM.
        QTest::newRow("no display") << QStringList{} << "" << 1 << ""
                                    << "quenzar: no display: set DISPLAY or run under xvfb-run";
        QTest::newRow("x11 asked, no display") << QStringList{"Ann", "h", "true"} << "xcb" << 1 << ""
                                               << "quenzar: no display: set DISPLAY or run under xvfb-run";
        QTest::newRow("display without a server") << QStringList{} << ":7391" << 1 << ""
                                               << "quenzar: no display: set DISPLAY or run under xvfb-run";
    }
    void answersWithoutAWindow()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, platform);
        QFETCH(int, exitCode);
        QFETCH(QString, stdoutStart);
        QFETCH(QString, stderrLine);
        // A fresh UUID as the instance name, so no other run holds that guard.
        QProcessEnvironment env = environment(QUuid::createUuid().toString(QUuid::Id128));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        // All three are removed, so the machine's own display cannot reach the child.
        env.remove("QT_QPA_PLATFORM");
        if (platform.startsWith(':'))
            env.insert("DISPLAY", platform);
        else if (!platform.isEmpty())
            env.insert("QT_QPA_PLATFORM", platform);
        QProcess quenzar;
        quenzar.setProcessEnvironment(env);
        quenzar.start(program(), args);
        QVERIFY(quenzar.waitForFinished(30000));
        QCOMPARE(quenzar.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quenzar.exitCode(), exitCode);
        // Only the start of stdout is compared, so the version or help text can run on; stderr is
        // compared whole after trimming, and is empty for the rows that succeed.
        QCOMPARE(QString::fromUtf8(quenzar.readAllStandardOutput()).left(stdoutStart.size()), stdoutStart);
        QCOMPARE(QString::fromUtf8(quenzar.readAllStandardError()).trimmed(), stderrLine);
    }

    void secondStartRaisesTheFirstAndEnds()
    {
        const QString instance = QUuid::createUuid().toString(QUuid::Id128);
        // The test process holds the guard itself, so the child started below is the second start.
        SingleInstance first(instance);
        QVERIFY(first.claim());
        QSignalSpy raised(&first, &SingleInstance::activationRequested);

        QProcess second;
        second.setProcessEnvironment(environment(instance));
        second.start(program());
        QVERIFY(second.waitForFinished(30000));
        // The second start ends with code 0 and leaves a request to raise the first.
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(raised.count(), 1, 20000);

        // A second claim from the same process fails too, and it also raises the first, bringing
        // the count to 2.
        SingleInstance sameProcess(instance);
        QVERIFY(!sameProcess.claim());
        QTRY_COMPARE_WITH_TIMEOUT(raised.count(), 2, 20000);
        // A different name is a separate guard, so it can be claimed while the first is held.
        SingleInstance other(instance + "-other");
        QVERIFY(other.claim());
    }

    void guardIsFreedWhenTheFirstEnds()
    {
        const QString instance = QUuid::createUuid().toString(QUuid::Id128);
        {
            // The guard is released when this object goes out of scope, so the next claim
            // succeeds.
            SingleInstance first(instance);
            QVERIFY(first.claim());
        }
        SingleInstance next(instance);
        QVERIFY(next.claim());
    }
};

QTEST_MAIN(TestQuenzarProgram)
#include "tst_quenzarprogram.moc"
