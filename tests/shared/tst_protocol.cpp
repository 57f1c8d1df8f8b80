#include "commands.h"
#include "fields.h"
#include "framer.h"
#include "message.h"

#include <QTest>

// Message building, field cutting and stream framing: the text layer every
// side of the game shares.
class tst_protocol : public QObject {
    Q_OBJECT

private slots:
    void strictIntegerConversion_data();
    void strictIntegerConversion();
    void messageWithoutFieldsKeepsItsPlus();
    void lastFieldKeepsItsPlusSigns();
    void splitAtFirstPlus_data();
    void splitAtFirstPlus();
    void framingCutsAtTerminator_data();
    void framingCutsAtTerminator();
    void frameDropsStrayTerminators();
    void unterminatedFloodIsNoticed();
};

void tst_protocol::strictIntegerConversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "12" << true << 12;
    QTest::newRow("negative") << "-1" << true << -1;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("trailing letters") << "12a" << false << 0;
    QTest::newRow("leading blank") << " 3" << false << 0;
    QTest::newRow("trailing blank") << "3 " << false << 0;
    QTest::newRow("plus sign") << "+3" << false << 0;
    QTest::newRow("overflow") << "2147483648" << false << 0;
    QTest::newRow("minus alone") << "-" << false << 0;
}

void tst_protocol::strictIntegerConversion()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::string bytes = text.toStdString();
    if (valid)
        QCOMPARE(toInt(bytes), value);
    else
        QVERIFY_THROWS_EXCEPTION(ConversionError, toInt(bytes));
}

void tst_protocol::messageWithoutFieldsKeepsItsPlus()
{
    QCOMPARE(Message(cmd::full).text(), std::string("CMD_full+"));
    QCOMPARE(Message(cmd::error).add(3).text(), std::string("CMD_error+3"));
    QCOMPARE(Message(cmd::loadstats).add(2).add("").text(), std::string("CMD_loadstats+2+"));
}

void tst_protocol::lastFieldKeepsItsPlusSigns()
{
    const std::string text = Message(cmd::chat).add(3).add("a+b=c|clRed").text();
    const SplitMessage split = splitMessage(text);
    QCOMPARE(split.name, std::string_view("CMD_chat"));
    FieldCutter cut(split.rest);
    QCOMPARE(cut.number(), 3);
    QCOMPARE(cut.remainder(), std::string_view("a+b=c|clRed"));
}

void tst_protocol::splitAtFirstPlus_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("rest");
    QTest::newRow("fields") << "CMD_error+3" << "CMD_error" << "3";
    QTest::newRow("no fields") << "CMD_full+" << "CMD_full" << "";
    QTest::newRow("no plus") << "CMD_full" << "" << "CMD_full";
    QTest::newRow("empty") << "" << "" << "";
}

void tst_protocol::splitAtFirstPlus()
{
    QFETCH(QString, message);
    QFETCH(QString, name);
    QFETCH(QString, rest);
    const std::string bytes = message.toStdString();
    const SplitMessage split = splitMessage(bytes);
    QCOMPARE(QString::fromStdString(std::string(split.name)), name);
    QCOMPARE(QString::fromStdString(std::string(split.rest)), rest);
}

void tst_protocol::framingCutsAtTerminator_data()
{
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("left");
    // "#" stands for the 0xFF terminator.
    QTest::newRow("two in one read") << QStringList{"A+1#B+2#"} << QStringList{"A+1", "B+2"} << "";
    QTest::newRow("split over two reads") << QStringList{"CMD_sel", "ecttile+1+2+3#"}
                                          << QStringList{"CMD_selecttile+1+2+3"} << "";
    QTest::newRow("two terminators in a row") << QStringList{"A+##"} << QStringList{"A+", ""} << "";
    QTest::newRow("end and start") << QStringList{"A+1#B+"} << QStringList{"A+1"} << "B+";
    QTest::newRow("nothing complete") << QStringList{"A+1"} << QStringList{} << "A+1";
}

void tst_protocol::framingCutsAtTerminator()
{
    QFETCH(QStringList, reads);
    QFETCH(QStringList, messages);
    QFETCH(QString, left);
    Framer framer;
    std::deque<std::string> queue;
    for (const QString &read : reads) {
        std::string bytes = read.toStdString();
        for (char &c : bytes)
            if (c == '#')
                c = Framer::Terminator;
        framer.feed(bytes, queue);
    }
    QStringList got;
    for (const std::string &m : queue)
        got << QString::fromStdString(m);
    QCOMPARE(got, messages);
    QCOMPARE(QString::fromStdString(framer.pending()), left);
}

void tst_protocol::frameDropsStrayTerminators()
{
    const std::string typed = std::string("hi") + Framer::Terminator + "there";
    QCOMPARE(Framer::frame(typed), std::string("hithere") + Framer::Terminator);
}

void tst_protocol::unterminatedFloodIsNoticed()
{
    Framer framer;
    std::deque<std::string> queue;
    framer.feed(std::string(Framer::MaxPending, 'x'), queue);
    QVERIFY(!framer.overflowed());
    framer.feed("y", queue);
    QVERIFY(framer.overflowed());
    QVERIFY(queue.empty());
}

QTEST_APPLESS_MAIN(tst_protocol)
#include "tst_protocol.moc"
