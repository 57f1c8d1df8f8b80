/*
 * Checks colortext::colorToText and colortext::textToColor on colours held as signed 32-bit ints.
 * Writing gives a cl name when one is known, and otherwise a dollar sign with eight upper-case hex
 * digits. Reading takes names in any case, dollar hex of up to eight digits, or signed decimal,
 * and returns an empty optional for anything else. The last pair checks that every written text
 * reads back as the same value.
 */
#include "colortext.h"

#include <QTest>

#include <cstdint>
#include <optional>

using colortext::colorToText;
using colortext::textToColor;

Q_DECLARE_METATYPE(std::int32_t)

class TestColorText : public QObject {
    Q_OBJECT

private slots:
    void colourIsWrittenAsNameOrHex_data();
    void colourIsWrittenAsNameOrHex();
    void textIsReadInAnyCase_data();
    void textIsReadInAnyCase();
    void textThatIsNoColourFails_data();
    void textThatIsNoColourFails();
    void writtenTextReadsBack_data();
    void writtenTextReadsBack();
};

void TestColorText::colourIsWrittenAsNameOrHex_data()
{
    QTest::addColumn<std::int32_t>("colour");
    QTest::addColumn<QString>("text");
    QTest::newRow("black") << std::int32_t(0) << "clBlack";
    // Red sits in the lowest byte and blue in the third, so 0x0000FF is clRed, 0xFF0000 is clBlue,
    // 0x800000 navy and 0x000080 maroon.
    QTest::newRow("red is the low byte") << std::int32_t(0x0000FF) << "clRed";
    QTest::newRow("lime") << std::int32_t(0x00FF00) << "clLime";
    QTest::newRow("blue is the high byte") << std::int32_t(0xFF0000) << "clBlue";
    QTest::newRow("navy") << std::int32_t(0x800000) << "clNavy";
    QTest::newRow("maroon") << std::int32_t(0x000080) << "clMaroon";
    QTest::newRow("silver") << std::int32_t(0xC0C0C0) << "clSilver";
    QTest::newRow("white") << std::int32_t(0xFFFFFF) << "clWhite";
    // Values with the top bit set have their own names for some low indices, 0x0F and 0x00 here;
    // index 0x19 has none and falls back to hex.
    QTest::newRow("system button face") << std::int32_t(0x8000000F) << "clBtnFace";
    QTest::newRow("system scroll bar") << std::int32_t(0x80000000) << "clScrollBar";
    QTest::newRow("unnamed system index") << std::int32_t(0x80000019) << "$80000019";
    QTest::newRow("notice grey") << colortext::grey << "$0078989C";
    // Hex is always padded to eight digits and written in upper case.
    QTest::newRow("eight upper-case digits") << std::int32_t(0x00ABCDEF) << "$00ABCDEF";
    // Negative values are written as their bit pattern, never with a minus sign.
    QTest::newRow("all bits") << std::int32_t(-1) << "$FFFFFFFF";
}

void TestColorText::colourIsWrittenAsNameOrHex()
{
    QFETCH(std::int32_t, colour);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(colorToText(colour)), text);
}

void TestColorText::textIsReadInAnyCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::int32_t>("colour");
    QTest::newRow("name as written") << "clBlack" << std::int32_t(0);
    QTest::newRow("lower-case name") << "clred" << std::int32_t(0x0000FF);
    QTest::newRow("upper-case name") << "CLBLUE" << std::int32_t(0xFF0000);
    QTest::newRow("system name") << "clbtnface" << std::int32_t(0x8000000F);
    QTest::newRow("dollar hex") << "$0000FF00" << std::int32_t(0x00FF00);
    QTest::newRow("dollar lower-case hex") << "$00abcdef" << std::int32_t(0x00ABCDEF);
    // Fewer than eight digits are accepted, so $ff reads as 255.
    QTest::newRow("dollar short hex") << "$ff" << std::int32_t(0xFF);
    // Eight digits with the top bit set read as that bit pattern, giving a negative int32.
    QTest::newRow("dollar high bit") << "$80000019" << std::int32_t(0x80000019);
    QTest::newRow("decimal") << "16711680" << std::int32_t(0xFF0000);
    QTest::newRow("decimal zero") << "0" << std::int32_t(0);
    // -2147483633 is -2147483648 + 15, the same bits as 0x8000000F, so decimal reaches the named
    // system values as well.
    QTest::newRow("negative decimal") << "-2147483633" << std::int32_t(0x8000000F);
}

void TestColorText::textIsReadInAnyCase()
{
    QFETCH(QString, text);
    QFETCH(std::int32_t, colour);
    const std::optional<std::int32_t> read = textToColor(text.toStdString());
    QVERIFY(read.has_value());
    QCOMPARE(*read, colour);
}

void TestColorText::textThatIsNoColourFails_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("bare colour word") << "black";
    // A name must match the whole text: extra letters or an inner blank fail.
    QTest::newRow("name with a tail") << "clBlackx";
    QTest::newRow("name with a blank") << "cl Black";
    QTest::newRow("dollar alone") << "$";
    QTest::newRow("nine hex digits") << "$123456789";
    QTest::newRow("not hex") << "$12G";
    // A sign is refused after the dollar; only hex digits may follow it.
    QTest::newRow("negative hex") << "$-1";
    QTest::newRow("digits then letters") << "12a";
    QTest::newRow("leading blank") << " 12";
    QTest::newRow("c-style hex") << "0x12";
    // 2147483648 is one above the int32 maximum, so decimal fails here although the same bits are
    // accepted in dollar hex.
    QTest::newRow("above 32 bits") << "2147483648";
    QTest::newRow("exponent") << "1e3";
    // A longer text that merely contains a name also fails.
    QTest::newRow("rest of a chat line") << "text|clRed";
}

void TestColorText::textThatIsNoColourFails()
{
    QFETCH(QString, text);
    QVERIFY(!textToColor(text.toStdString()).has_value());
}

void TestColorText::writtenTextReadsBack_data()
{
    QTest::addColumn<std::int32_t>("colour");
    // The row name is the written text itself, and the list covers zero, both ends of the int32
    // range, -1 and a value with the top bit set.
    for (std::int32_t colour : {0x000000, 0x00FFFF, 0xFFFF00, int(0x8000001E), 0x00123456, 0x7FFFFFFF, int(0x80000000), -1})
        QTest::newRow(colorToText(colour).c_str()) << colour;
}

void TestColorText::writtenTextReadsBack()
{
    QFETCH(std::int32_t, colour);
    // Both sides are optionals, so a failed read also fails the comparison.
    QCOMPARE(textToColor(colorToText(colour)), std::optional<std::int32_t>(colour));
}

QTEST_APPLESS_MAIN(TestColorText)
#include "tst_colortext.moc"
