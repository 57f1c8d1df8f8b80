/*
 * Checks the port number rules shared by the programs and the host-and-port text a player types to
 * join. ports::parse turns text into an optional port under a Zero policy. ports::fromEnvironment
 * reads a variable, falls back to the given default, here 7772, and fills problem with a message
 * only when a set value is unusable. JoinAddress::parse splits text into a host and an optional
 * port, and JoinAddress::text writes them back so that parse reads the same host and port again.
 */
#include "hostaddress.h"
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
    void joinAddresses_data();
    void joinAddresses();
};

void tst_portnumbers::onlyDigitsUpTo65535_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zeroAllowed");
    QTest::addColumn<int>("port"); // -1: no port
    QTest::newRow("plain") << "7772" << false << 7772;
    // Blanks and a newline around the digits are trimmed, but a blank between digits fails.
    QTest::newRow("blanks around") << " 9001\n" << false << 9001;
    QTest::newRow("highest") << "65535" << false << 65535;
    QTest::newRow("one too many") << "65536" << false << -1;
    // Digit strings far past 65535 fail rather than wrapping into range.
    QTest::newRow("far too many") << "99999999999" << false << -1;
    // Zero is a port only under Zero::Allowed; empty text fails under either policy.
    QTest::newRow("zero refused") << "0" << false << -1;
    QTest::newRow("zero picks any") << "0" << true << 0;
    QTest::newRow("empty") << "" << true << -1;
    QTest::newRow("letters") << "abc" << false << -1;
    QTest::newRow("trailing letters") << "80x" << false << -1;
    // Any sign, plus or minus, fails.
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
    // The bool column picks the Zero policy; -1 in the port column stands for no port.
    const auto parsed = ports::parse(text, zeroAllowed ? ports::Zero::Allowed : ports::Zero::Refused);
    QCOMPARE(parsed ? int(*parsed) : -1, port);
}

void tst_portnumbers::environmentFallsBackAndSaysWhy_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("problem");
    // A null QByteArray marks the unset case, so the variable is removed instead of being set to
    // an empty value.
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
    // The variable is removed before any QCOMPARE, since a failed comparison returns early and
    // would otherwise leave it set for later rows.
    qunsetenv(variable);
    QCOMPARE(int(choice.port), port);
    // An unset variable falls back silently; only a set value that does not parse, as in seventy
    // or 70000, counts as a problem.
    QCOMPARE(!choice.problem.isEmpty(), problem);
    if (problem) {
        // The message must name both the rejected value and the fallback port.
        QVERIFY2(choice.problem.contains(QString::fromLatin1(value)), qPrintable(choice.problem));
        QVERIFY2(choice.problem.contains(u"7772"), qPrintable(choice.problem));
    }
}

QTEST_APPLESS_MAIN(tst_portnumbers)
#include "tst_portnumbers.moc"

void tst_portnumbers::joinAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port"); // -1: none written
    QTest::newRow("name") << "games.example.org" << true << "games.example.org" << -1;
    QTest::newRow("name and port") << "games.example.org:7800" << true << "games.example.org" << 7800;
    QTest::newRow("IPv4") << "192.168.1.20" << true << "192.168.1.20" << -1;
    QTest::newRow("IPv4 and port") << " 192.168.1.20:7773 " << true << "192.168.1.20" << 7773;
    // A bare IPv6 address is taken whole as the host, since its colons cannot be told from a port
    // separator.
    QTest::newRow("bare IPv6") << "2001:db8::7" << true << "2001:db8::7" << -1;
    QTest::newRow("IPv6 loopback") << "::1" << true << "::1" << -1;
    QTest::newRow("bracketed IPv6") << "[2001:db8::7]" << true << "2001:db8::7" << -1;
    QTest::newRow("bracketed IPv6 and port") << "[::1]:7800" << true << "::1" << 7800;
    QTest::newRow("empty") << "" << false << "" << -1;
    QTest::newRow("port alone") << ":7772" << false << "" << -1;
    QTest::newRow("bad port") << "host:77x" << false << "" << -1;
    QTest::newRow("port too large") << "host:70000" << false << "" << -1;
    // Port zero fails in an address, unlike ports::parse under Zero::Allowed.
    QTest::newRow("port zero") << "host:0" << false << "" << -1;
    QTest::newRow("unclosed bracket") << "[::1:7800" << false << "" << -1;
    // Brackets are accepted only around an IPv6 address, and only a colon may follow the closing
    // one.
    QTest::newRow("name in brackets") << "[host]:7800" << false << "" << -1;
    QTest::newRow("junk after bracket") << "[::1]x7800" << false << "" << -1;
    // Colons in text that is not an IPv6 address fail instead of being split into host and port.
    QTest::newRow("not an IPv6 address") << "a:b:c" << false << "" << -1;
    QTest::newRow("blank inside") << "my host" << false << "" << -1;
}

void tst_portnumbers::joinAddresses()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, host);
    QFETCH(int, port);
    const auto parsed = JoinAddress::parse(text);
    QCOMPARE(parsed.has_value(), valid);
    if (!parsed)
        return;
    QCOMPARE(parsed->host, host);
    // -1 stands for text that named no port.
    QCOMPARE(parsed->port ? int(*parsed->port) : -1, port);
    // What the lobby hands the window reads back the same.
    const QString passed = JoinAddress::text(parsed->host, parsed->port.value_or(7772), 7772);
    const auto again = JoinAddress::parse(passed);
    QVERIFY(again);
    QCOMPARE(again->host, host);
    // With no port written, 7772 goes into text as both port and default, so the reread port, or
    // 7772 if text leaves it out, must equal 7772.
    QCOMPARE(int(again->port.value_or(7772)), parsed->port ? port : 7772);
}
