#include "portnumbers.h"

#include <QTest>

// Port numbers from the command line and the environment: one rule for every
// program, and a window that falls back says why.
class tst_portnumbers : public QObject {
    Q_OBJECT

private slots:
    void onlyDigitsUpTo65535_data();
    void onlyDigitsUpTo65535();
    void environmentFallsBackAndSaysWhy_data();
    void environmentFallsBackAndSaysWhy();
};

void tst_portnumbers::onlyDigitsUpTo65535_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zeroAllowed");
    QTest::addColumn<int>("port"); // -1: no port
    QTest::newRow("plain") << "7772" << false << 7772;
    QTest::newRow("blanks around") << " 9001\n" << false << 9001;
    QTest::newRow("highest") << "65535" << false << 65535;
    QTest::newRow("one too many") << "65536" << false << -1;
    QTest::newRow("far too many") << "99999999999" << false << -1;
    QTest::newRow("zero refused") << "0" << false << -1;
    QTest::newRow("zero picks any") << "0" << true << 0;
    QTest::newRow("empty") << "" << true << -1;
    QTest::newRow("letters") << "abc" << false << -1;
    QTest::newRow("trailing letters") << "80x" << false << -1;
    QTest::newRow("plus sign") << "+80" << false << -1;
    QTest::newRow("minus sign") << "-1" << true << -1;
    QTest::newRow("hexadecimal") << "0x50" << false << -1;
    QTest::newRow("blank inside") << "77 72" << false << -1;
}

void tst_portnumbers::onlyDigitsUpTo65535()
{
    QFETCH(QString, text);
    QFETCH(bool, zeroAllowed);
    QFETCH(int, port);
    const auto parsed = ports::parse(text, zeroAllowed ? ports::Zero::Allowed : ports::Zero::Refused);
    QCOMPARE(parsed ? int(*parsed) : -1, port);
}

void tst_portnumbers::environmentFallsBackAndSaysWhy_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("problem");
    QTest::newRow("unset") << QByteArray() << 7772 << false;
    QTest::newRow("good") << QByteArray("7800") << 7800 << false;
    QTest::newRow("bad") << QByteArray("seventy") << 7772 << true;
    QTest::newRow("too large") << QByteArray("70000") << 7772 << true;
}

void tst_portnumbers::environmentFallsBackAndSaysWhy()
{
    QFETCH(QByteArray, value);
    QFETCH(int, port);
    QFETCH(bool, problem);
    const char *variable = "QUENZAR_TEST_PORT";
    if (value.isNull())
        qunsetenv(variable);
    else
        qputenv(variable, value);
    const ports::Choice choice = ports::fromEnvironment(variable, ports::game);
    qunsetenv(variable);
    QCOMPARE(int(choice.port), port);
    QCOMPARE(!choice.problem.isEmpty(), problem);
    if (problem) {
        QVERIFY2(choice.problem.contains(QString::fromLatin1(value)), qPrintable(choice.problem));
        QVERIFY2(choice.problem.contains(u"7772"), qPrintable(choice.problem));
    }
}

QTEST_APPLESS_MAIN(tst_portnumbers)
#include "tst_portnumbers.moc"
