#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <vector>

// The bot program against the real host program: whole games played to a
// winner, each honest bot's own score account agreeing with the host's
// table, a misbehaving bot harming nobody, and bad options refused.
class tst_botprogram : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void botsPlayWholeGamesAndAgreeWithTheHost_data();
    void botsPlayWholeGamesAndAgreeWithTheHost();
    void chaosBotLeavesTheOthersUnharmed();
    void latencyReportCoversTheAnsweredClicks();
    void badOptionsEndWithCodeTwo_data();
    void badOptionsEndWithCodeTwo();

private:
    quint16 startHost(QProcess &host);
    QProcess *startBot(quint16 port, const QStringList &arguments);
    /** Waits for every bot; each one's summary line by name. */
    QStringList finishBots();
    /** Waits until the host has logged a line containing `text`. */
    bool waitForLog(QProcess &host, const QString &text);

    /** Milliseconds left of the whole run's patience. */
    int patienceLeft() const { return int(m_patience.remainingTime()); }

    QString m_build;
    QDeadlineTimer m_patience;
    std::vector<std::unique_ptr<QProcess>> m_bots;
};

namespace {

/** Every wait of the whole run together: long enough for a slow, loaded
 *  machine (the bots end far sooner), and shorter than the 300 s that ctest
 *  gives this test (tests/apps/CMakeLists.txt), so a stuck bot fails here with
 *  its output instead of the run being killed without a word. */
constexpr int RunPatience = 270 * 1000;

int figure(const QString &summary, const QString &name)
{
    const QRegularExpression pattern(name + QStringLiteral(" (\\d+)"));
    const auto match = pattern.match(summary);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

void tst_botprogram::initTestCase()
{
    m_patience = QDeadlineTimer(RunPatience);
    m_build = qEnvironmentVariable("QUENZAR_BUILD_DIR");
    QVERIFY(QFileInfo(m_build + "/quenzar-host").isExecutable());
    QVERIFY(QFileInfo(m_build + "/quenzar-bot").isExecutable());
}

quint16 tst_botprogram::startHost(QProcess &host)
{
    host.start(m_build + "/quenzar-host", {"--port", "0", "--second-ms", "10", "--seed", "7"});
    if (!host.waitForStarted())
        return 0;
    while (!host.canReadLine())
        if (!host.waitForReadyRead())
            return 0;
    static const QRegularExpression listening("listening on port (\\d+)$");
    const auto match = listening.match(QString::fromUtf8(host.readLine()).trimmed());
    return match.hasMatch() ? match.captured(1).toUShort() : 0;
}

bool tst_botprogram::waitForLog(QProcess &host, const QString &text)
{
    for (;;) {
        while (host.canReadLine())
            if (QString::fromUtf8(host.readLine()).contains(text))
                return true;
        if (!host.waitForReadyRead(patienceLeft()))
            return false;
    }
}

QProcess *tst_botprogram::startBot(quint16 port, const QStringList &arguments)
{
    auto bot = std::make_unique<QProcess>();
    bot->setProcessChannelMode(QProcess::MergedChannels);
    bot->start(m_build + "/quenzar-bot", QStringList{"--port", QString::number(port), "--deadline-s", "240"} + arguments);
    bot->waitForStarted();
    m_bots.push_back(std::move(bot));
    return m_bots.back().get();
}

QStringList tst_botprogram::finishBots()
{
    QStringList summaries;
    for (const auto &bot : m_bots) {
        // The event loop runs meanwhile, so the host's log keeps flowing out of its pipe.
        const bool ended = QTest::qWaitFor([&] { return bot->state() == QProcess::NotRunning; }, patienceLeft());
        const QString output = QString::fromUtf8(bot->readAll()).trimmed();
        summaries << output.section('\n', -1);
        if (!ended || bot->exitStatus() != QProcess::NormalExit || bot->exitCode() != 0)
            summaries.last() = QStringLiteral("FAILED (%1): %2").arg(bot->exitCode()).arg(output);
    }
    m_bots.clear();
    return summaries;
}

void tst_botprogram::botsPlayWholeGamesAndAgreeWithTheHost_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("rounds");
    // Mixed plays a Normal game, then a Classic one.
    QTest::newRow("classic") << QStringLiteral("classic") << 6;
    QTest::newRow("mixed") << QStringLiteral("mixed") << 3 + 6;
}

void tst_botprogram::botsPlayWholeGamesAndAgreeWithTheHost()
{
    QFETCH(QString, variant);
    QFETCH(int, rounds);
    const int games = variant == QStringLiteral("mixed") ? 2 : 1;
    QProcess host;
    const quint16 port = startHost(host);
    QVERIFY(port != 0);

    // Each bot its own seed: two bots that play alike clear their boards alike,
    // and a host quick enough for both to clear every board would see them tie
    // round after round.
    const QStringList common{"--games", QString::number(games), "--think-ms", "0"};
    startBot(port, common + QStringList{"--name", "Ann", "--seed", "3", "--wait-players", "3", "--variant", variant});
    QVERIFY(waitForLog(host, "slot 1 logged in as Ann")); // slot 1 starts the games
    startBot(port, common + QStringList{"--name", "Bob", "--seed", "4"});
    startBot(port, common + QStringList{"--name", "Cat", "--seed", "5", "--spectator"});
    const QStringList summaries = finishBots();

    for (const QString &summary : summaries) {
        QVERIFY2(summary.startsWith("quenzar-bot "), qPrintable(summary));
        QVERIFY2(summary.endsWith(": ok"), qPrintable(summary));
        QCOMPARE(figure(summary, "mismatches"), 0);
        QVERIFY2(summary.contains(QStringLiteral("games %1/%1").arg(games)), qPrintable(summary));
    }
    // Both players and the watching seat checked every round (more after a tie).
    for (int k = 0; k < 3; ++k)
        QVERIFY2(figure(summaries[k], "score checks") >= rounds, qPrintable(summaries[k]));
    QVERIFY(figure(summaries[0], "moves") > 0);
    QVERIFY(figure(summaries[1], "moves") > 0);
    QCOMPARE(figure(summaries[2], "moves"), 0);
    QCOMPARE(host.state(), QProcess::Running);
    host.terminate();
    QVERIFY(host.waitForFinished());
}

void tst_botprogram::chaosBotLeavesTheOthersUnharmed()
{
    QProcess host;
    const quint16 port = startHost(host);
    QVERIFY(port != 0);
    const QStringList common{"--games", "2", "--think-ms", "0"};
    startBot(port, common + QStringList{"--name", "Ann", "--wait-players", "3", "--seed", "11"});
    QVERIFY(waitForLog(host, "slot 1 logged in as Ann"));
    startBot(port, common + QStringList{"--name", "Bob", "--seed", "12"});
    startBot(port, common + QStringList{"--name", "Mallory", "--chaos", "0.5", "--seed", "13"});
    const QStringList summaries = finishBots();

    for (const QString &summary : summaries)
        QVERIFY2(summary.contains(": ok"), qPrintable(summary));
    QCOMPARE(figure(summaries[0], "mismatches"), 0);
    QCOMPARE(figure(summaries[1], "mismatches"), 0);
    QVERIFY(figure(summaries[0], "score checks") >= 6);
    QVERIFY(figure(summaries[2], "mischief") > 0);
    QCOMPARE(host.state(), QProcess::Running);
    host.terminate();
    QVERIFY(host.waitForFinished());
    QCOMPARE(host.exitCode(), 0);
}

void tst_botprogram::latencyReportCoversTheAnsweredClicks()
{
    QProcess host;
    const quint16 port = startHost(host);
    QVERIFY(port != 0);
    QProcess *bot = startBot(port, {"--name", "Ann", "--games", "1", "--think-ms", "0", "--seed", "5", "--latency-report"});
    const bool ended = QTest::qWaitFor([&] { return bot->state() == QProcess::NotRunning; }, patienceLeft());
    const QStringList lines = QString::fromUtf8(bot->readAll()).trimmed().split('\n');
    const int exitCode = bot->exitCode();
    m_bots.clear();
    QVERIFY(ended);
    QCOMPARE(exitCode, 0);
    QVERIFY(lines.size() >= 2);
    const QString summary = lines[lines.size() - 2];
    QVERIFY2(summary.endsWith(": ok"), qPrintable(summary));

    static const QRegularExpression report(
        "^quenzar-bot Ann slot 1: click to reply over (\\d+) clicks: p50 ([0-9.]+) ms, p99 ([0-9.]+) ms, max ([0-9.]+) ms$");
    const auto match = report.match(lines.last());
    QVERIFY2(match.hasMatch(), qPrintable(lines.last()));
    // A click that ends the round is answered by the round's end instead, so it is not counted.
    const int clicks = match.captured(1).toInt();
    QVERIFY(clicks > 0);
    QVERIFY(clicks <= figure(summary, "moves") + figure(summary, "refused"));
    const double p50 = match.captured(2).toDouble();
    const double p99 = match.captured(3).toDouble();
    const double max = match.captured(4).toDouble();
    QVERIFY(p50 >= 0 && p50 <= p99 && p99 <= max);
    host.terminate();
    QVERIFY(host.waitForFinished());
}

void tst_botprogram::badOptionsEndWithCodeTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("chaos above 1") << QStringList{"--chaos", "1.5"};
    QTest::newRow("no games") << QStringList{"--games", "0"};
    QTest::newRow("unknown variant") << QStringList{"--variant", "speedy"};
    QTest::newRow("port out of range") << QStringList{"--port", "70000"};
    QTest::newRow("stray argument") << QStringList{"extra"};
}

void tst_botprogram::badOptionsEndWithCodeTwo()
{
    QFETCH(QStringList, arguments);
    QProcess bot;
    bot.start(m_build + "/quenzar-bot", arguments);
    QVERIFY(bot.waitForFinished());
    QCOMPARE(bot.exitStatus(), QProcess::NormalExit);
    QCOMPARE(bot.exitCode(), 2);
    QVERIFY(QString::fromUtf8(bot.readAllStandardError()).startsWith("quenzar-bot: "));
}

QTEST_GUILESS_MAIN(tst_botprogram)
#include "tst_botprogram.moc"
