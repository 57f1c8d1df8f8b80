/*
 * Pins down the block compressor and its container format byte for byte. A container is "WRZL",
 * the text length as four little-endian bytes, then blocks, each a two-byte little-endian size and
 * a body. A body is a flag byte, 0x80 for stored text or 0x40 for compressed items, followed by
 * big-endian 16-bit control words whose set bits, highest first, mark copy or run items among the
 * literals. The helpers build such containers by hand so that the reader's limits and error
 * messages can be driven one case at a time.
 */
#include "lzrw1kh.h"

#include <QList>
#include <QRandomGenerator>
#include <QTest>

#include <string>

namespace {

std::string bytes(const char *hex)
{
    // fromHex skips characters that are not hex digits, so the blanks between bytes in the tables
    // are only for reading.
    return QByteArray::fromHex(hex).toStdString();
}

std::string repeated(char c, int n)
{
    return std::string(n, c);
}

// The tally file of a fresh start: "9", "1", then the nine "0" cells of row 0.
std::string freshTally()
{
    // 3 + 3 + 9 × 3 = 33 bytes, the length 0x21 seen in the container header below.
    std::string text = "9\r\n1\r\n";
    for (int i = 0; i < 9; ++i)
        text += "0\r\n";
    return text;
}

// Runs of 16 bytes each, every run a different letter: each run is one item.
std::string runs(int count)
{
    std::string text;
    // count × 16 bytes; run i is made of letter 'a' + i.
    for (int i = 0; i < count; ++i)
        text += repeated(char('a' + i), 16);
    return text;
}

std::string withLength(std::string container, quint32 length)
{
    // Puts the length into bytes 4 to 7, lowest byte first: 34 becomes 22 00 00 00. The container
    // must already be at least 8 bytes long.
    for (int i = 0; i < 4; ++i)
        container[4 + i] = char((length >> (8 * i)) & 0xFF);
    return container;
}

std::string container(quint32 length, const std::string &blocks)
{
    // The explicit size keeps the four NUL bytes that a C string would stop at.
    return withLength(std::string("WRZL\0\0\0\0", 8), length) + blocks;
}

std::string block(const std::string &body)
{
    std::string out;
    // Two-byte little-endian size in front of the body, the way the reader expects it.
    out.push_back(char(body.size() & 0xFF));
    out.push_back(char(body.size() >> 8));
    return out + body;
}

// The decoded length of each block of a container, in order.
QList<int> decodedBlockLengths(const std::string &data)
{
    QList<int> lengths;
    // Skips the 8-byte header, then decodes each block body on its own, stepping past its size
    // prefix.
    std::size_t pos = 8;
    while (pos + 2 <= data.size()) {
        const std::size_t size = quint8(data[pos]) | (quint8(data[pos + 1]) << 8);
        lengths << int(LZRW1KH::decompressBlock(std::string_view(data).substr(pos + 2, size)).size());
        pos += 2 + size;
    }
    return lengths;
}

std::string randomText(quint32 seed, int size, int alphabet)
{
    QRandomGenerator random(seed);
    std::string text(size, '\0');
    for (char &c : text)
        c = char(alphabet == 256 ? random.bounded(256) : 'a' + random.bounded(alphabet));
    return text;
}

// Text shaped like a tally file: counts and names on CR LF lines.
std::string tallyLikeText(quint32 seed, int size)
{
    static const char *const names[] = {"Zorbak", "Mira", "Quill", "Tessaly", "Ondo", "Pip"};
    QRandomGenerator random(seed);
    std::string text = "9\r\n200\r\n";
    while (int(text.size()) < size) {
        // About one line in four is a name. The rest are numbers below 10 or below 100000.
        if (random.bounded(4) == 0)
            text += names[random.bounded(6)];
        else
            text += std::to_string(random.bounded(random.bounded(2) ? 10 : 100000));
        text += "\r\n";
    }
    // Cut to the exact size, possibly in the middle of a line or of the leading "9\r\n200\r\n".
    text.resize(size);
    return text;
}

// The file name passed to decompress appears in this message.
const char *const NoHeader = "ravizovudede.tld : Lzrw1 decompression : this file has no valid header !";
const char *const SizeMismatch =
    "Lzrw1 (decompression LZRW1/KH) : Original and compressed sizes do not match !";

} // namespace

// Lets std::string serve as a QTest data column.
Q_DECLARE_METATYPE(std::string)

class TestLzrw1kh : public QObject
{
    Q_OBJECT

private slots:
    void writerProducesTheRuleBytes_data();
    void writerProducesTheRuleBytes();
    void freshTallyContainerMatchesHandWork();
    void containerEndsWithAShortBlock_data();
    void containerEndsWithAShortBlock();
    void readerDecodesEveryAllowedForm_data();
    void readerDecodesEveryAllowedForm();
    void roundTripGivesTheTextBack_data();
    void roundTripGivesTheTextBack();
    void damagedContainerIsRefused_data();
    void damagedContainerIsRefused();
    void mangledContainersNeverEscapeAsAnythingButError();
};

void TestLzrw1kh::writerProducesTheRuleBytes_data()
{
    QTest::addColumn<std::string>("piece");
    QTest::addColumn<std::string>("expected");

    // An empty piece is only the stored flag.
    QTest::newRow("empty piece is stored empty") << std::string() << bytes("80");
    QTest::newRow("one byte does not shrink") << std::string("A") << bytes("80 41");
    QTest::newRow("incompressible piece is stored with 0x80")
        << std::string("abcdefghijklmnop") << bytes("80") + "abcdefghijklmnop";
    // 40 - 16 = 0x18 in the count field, the byte last; one copy bit.
    QTest::newRow("forty equal bytes are one run item") << repeated('a', 40) << bytes("40 8000 00 00 18 61");
    // Each middle trigram shares hash slot 2749 with "abc" (by its key, or by the
    // multiply and shift): the later "abc" meets it there and stays a literal.
    // 20 'x' close the piece as one run.
    QTest::newRow("a hash slot keeps only the latest position")
        << "abcaaSabc" + repeated('x', 20) << bytes("40 0040") + "abcaaSabc" + bytes("00 00 04 78");
    // Nine literals, then the 20 'x' as a run; control word 0x0040 sets only the tenth item's bit.
    QTest::newRow("hash multiplies by 40543")
        << "abcs8Gabc" + repeated('x', 20) << bytes("40 0040") + "abcs8Gabc" + bytes("00 00 04 78");
    QTest::newRow("hash drops four low bits")
        << "abcy0Kabc" + repeated('x', 20) << bytes("40 0040") + "abcy0Kabc" + bytes("00 00 04 78");
    // Eight literals and a copy of 5 from 8 back (8 * 16 + 2 = 0x82): 13 bytes
    // for 13 is not longer, so it stays compressed; one byte less is stored.
    QTest::newRow("block as long as its piece stays compressed")
        << std::string("abcdefghabcde") << bytes("40 0080") + "abcdefgh" + bytes("00 82");
    // The same layout would take 13 bytes for 12, so the piece is stored.
    QTest::newRow("block one longer than its piece is stored")
        << std::string("abcdefghabcd") << bytes("80") + "abcdefghabcd";
    // Runs stop at 4095; the rest is a literal and an overlapping copy of
    // distance 1, length 4 (1 * 16 + 4 - 3 = 0x11).
    QTest::newRow("long run is cut at 4095")
        << repeated('z', 4100) << bytes("40 A000 00 0F EF 7A 7A 00 11");
    // Runs leave the hash table alone, so the first "abc" is still the candidate.
    QTest::newRow("copy from 4095 back")
        << "abc" + repeated('z', 4092) + "abc" << bytes("40 1800 61 62 63 00 0F EC 7A FF F0");
    // One more 'z' puts "abc" 4096 back, past what the distance field holds, so it is written as
    // three literals.
    QTest::newRow("nothing is copied from 4096 back")
        << "abc" + repeated('z', 4093) + "abc" << bytes("40 1000 61 62 63 00 0F ED 7A 61 62 63");
    // Each 16-byte run is a run item with count 0, and the 16 items set all bits of 0xFFFF.
    QTest::newRow("sixteen items fill exactly one control word")
        << runs(16)
        << bytes("40 FFFF 000000 61 000000 62 000000 63 000000 64 000000 65 000000 66 000000 67"
                 "000000 68 000000 69 000000 6A 000000 6B 000000 6C 000000 6D 000000 6E 000000 6F"
                 "000000 70");
    // The new control word, 0x8000, comes right before the item it describes.
    QTest::newRow("seventeenth item opens a second control word")
        << runs(17)
        << bytes("40 FFFF 000000 61 000000 62 000000 63 000000 64 000000 65 000000 66 000000 67"
                 "000000 68 000000 69 000000 6A 000000 6B 000000 6C 000000 6D 000000 6E 000000 6F"
                 "000000 70 8000 000000 71");
}

void TestLzrw1kh::writerProducesTheRuleBytes()
{
    QFETCH(std::string, piece);
    QFETCH(std::string, expected);

    const std::string actual = LZRW1KH::compressBlock(piece);
    // Compared as spaced hex so that a mismatch shows which byte differs; the block must also
    // decode back to the piece.
    QCOMPARE(QByteArray::fromStdString(actual).toHex(' '), QByteArray::fromStdString(expected).toHex(' '));
    QCOMPARE(LZRW1KH::decompressBlock(actual), piece);
}

void TestLzrw1kh::freshTallyContainerMatchesHandWork()
{
    // Seven literals "9\r\n1\r\n0"; then "\r\n0" is found 3 back and matches
    // 18 bytes (3 * 16 + 15 = 0x003F); at 25 it is found 18 back and matches the
    // last 8 (18 * 16 + 5 = 0x0125). Control bits 0000000 11 -> 0x0180.
    const std::string expected = bytes("57 52 5A 4C 21 00 00 00 0E 00"
                                       "40 01 80 39 0D 0A 31 0D 0A 30 00 3F 01 25");
    const std::string actual = LZRW1KH::compress(freshTally());
    QCOMPARE(QByteArray::fromStdString(actual).toHex(' '), QByteArray::fromStdString(expected).toHex(' '));
    // Decoding the hand-made bytes gives the text back.
    QCOMPARE(LZRW1KH::decompress(expected, "ravizovudede.tld"), freshTally());
}

void TestLzrw1kh::containerEndsWithAShortBlock_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("blockLengths");

    // A container always ends with a block shorter than 32768 bytes, so a text that is an exact
    // multiple gets an empty block at its end.
    QTest::newRow("empty text") << 0 << QList<int>{0};
    QTest::newRow("one byte") << 1 << QList<int>{1};
    QTest::newRow("32767 bytes") << 32767 << QList<int>{32767};
    QTest::newRow("32768 bytes") << 32768 << QList<int>{32768, 0};
    QTest::newRow("32769 bytes") << 32769 << QList<int>{32768, 1};
    QTest::newRow("two full pieces") << 65536 << QList<int>{32768, 32768, 0};
}

void TestLzrw1kh::containerEndsWithAShortBlock()
{
    QFETCH(int, size);
    QFETCH(QList<int>, blockLengths);

    const std::string text = tallyLikeText(7, size);
    const std::string data = LZRW1KH::compress(text);
    // The header is the signature followed by the text length.
    QCOMPARE(data.substr(0, 8), withLength(std::string("WRZL\0\0\0\0", 8), quint32(size)));
    QCOMPARE(decodedBlockLengths(data), blockLengths);
    QCOMPARE(LZRW1KH::decompress(data), text);
    if (size == 0)
        QCOMPARE(QByteArray::fromStdString(data).toHex(' '), QByteArray("57 52 5a 4c 00 00 00 00 01 00 80"));
}

void TestLzrw1kh::readerDecodesEveryAllowedForm_data()
{
    QTest::addColumn<std::string>("blockBytes");
    QTest::addColumn<std::string>("expected");

    // Forms the reader must accept even when they decode to nothing: no bytes, a lone flag, or a
    // control word with no items.
    QTest::newRow("block of no bytes") << std::string() << std::string();
    QTest::newRow("block of one byte") << bytes("40") << std::string();
    QTest::newRow("control word and nothing else") << bytes("40 0000") << std::string();
    QTest::newRow("stored text") << bytes("80 41 42") << std::string("AB");
    // 0x0012 is distance 1, length 2 + 3 = 5, so after one 'a' the copy reads bytes it has just
    // written: six 'a' in all.
    QTest::newRow("overlapping copy repeats what it writes") << bytes("40 4000 61 0012") << repeated('a', 6);
    // 0x0024 is distance 2, length 7, so "ab" grows to nine characters.
    QTest::newRow("copy of period two") << bytes("40 2000 61 62 0024") << std::string("ababababa");
    QTest::newRow("copy reaching exactly the start") << bytes("40 2000 61 62 0020") << std::string("ababa");
    // A length field of 15 gives 18 copied bytes, plus the literal: 19.
    QTest::newRow("longest copy") << bytes("40 4000 63 001F") << repeated('c', 19);
    // A count of 0xFFF gives 4095 + 16 = 4111 bytes.
    QTest::newRow("longest run a reader can meet") << bytes("40 8000 00 0F FF 2A") << repeated('*', 4111);
    QTest::newRow("short run the writer never makes") << bytes("40 8000 00 00 00 2B") << repeated('+', 16);
    // Seven runs of 4111 make 28777 bytes. The last count, 0xF87 = 3975, adds 3991 more, exactly
    // 32768 in all.
    QTest::newRow("runs filling a whole block")
        << bytes("40 FF00 00 0F FF 71 00 0F FF 71 00 0F FF 71 00 0F FF 71"
                 "00 0F FF 71 00 0F FF 71 00 0F FF 71 00 0F 87 71")
        << repeated('q', 32768);
}

void TestLzrw1kh::readerDecodesEveryAllowedForm()
{
    QFETCH(std::string, blockBytes);
    QFETCH(std::string, expected);

    QCOMPARE(QByteArray::fromStdString(LZRW1KH::decompressBlock(blockBytes)), QByteArray::fromStdString(expected));
}

void TestLzrw1kh::roundTripGivesTheTextBack_data()
{
    QTest::addColumn<std::string>("text");

    // Sizes sit on and around 4096 and 32768. The seed size × 31 + alphabet gives each row its own
    // fixed text.
    for (int size : {1, 2, 3, 17, 100, 4097, 32767, 32768, 32769, 100000}) {
        for (int alphabet : {2, 26, 256}) {
            const QByteArray name = QByteArray::number(size) + " bytes of " + QByteArray::number(alphabet);
            QTest::newRow(name.constData()) << randomText(size * 31 + alphabet, size, alphabet);
        }
    }
    QTest::newRow("tally-like 200000") << tallyLikeText(11, 200000);
    QTest::newRow("runs around the 4095 limit") << repeated('r', 4094) + repeated('s', 4095) + repeated('t', 4096)
                                                       + repeated('u', 8200);
}

void TestLzrw1kh::roundTripGivesTheTextBack()
{
    QFETCH(std::string, text);

    const std::string data = LZRW1KH::compress(text);
    QCOMPARE(QByteArray::fromStdString(LZRW1KH::decompress(data)), QByteArray::fromStdString(text));
    // A piece never grows by more than its stored flag byte.
    const std::size_t pieces = text.size() / LZRW1KH::BlockSize + 1;
    QVERIFY(data.size() <= 8 + text.size() + 3 * pieces);
}

void TestLzrw1kh::damagedContainerIsRefused_data()
{
    QTest::addColumn<std::string>("data");
    QTest::addColumn<QString>("message");

    // fresh holds 33 bytes of text. full holds exactly 32768 (256 + 32512), so it ends in a 3-byte
    // empty block that one row cuts off.
    const std::string fresh = LZRW1KH::compress(freshTally());
    const std::string full = LZRW1KH::compress(runs(16) + repeated('q', 32768 - 256));
    const auto damaged = [](const char *what) {
        return QStringLiteral("Lzrw1 (decompression LZRW1/KH) : %1 !").arg(QLatin1String(what));
    };

    // Too short for a header, or not starting with "WRZL", gives the message that names the file.
    QTest::newRow("empty file") << std::string() << QString(NoHeader);
    QTest::newRow("foreign signature") << "WRZX" + fresh.substr(4) << QString(NoHeader);
    QTest::newRow("signature only") << std::string("WRZL") << QString(NoHeader);
    QTest::newRow("length cut short") << fresh.substr(0, 7) << QString(NoHeader);
    QTest::newRow("slower method")
        << "!HZL" + fresh.substr(4)
        << QStringLiteral("ravizovudede.tld : Lzrw1 decompression : this file was written with the slower"
                          " \"!HZL\" method, which the game does not read !");
    // The text is 33 bytes, so 34, 32 and 0xFFFFFFFF all disagree with what the blocks decode to.
    QTest::newRow("length one too many") << withLength(fresh, 34) << QString(SizeMismatch);
    QTest::newRow("length one too few") << withLength(fresh, 32) << QString(SizeMismatch);
    QTest::newRow("length of 4 GiB") << withLength(fresh, 0xFFFFFFFFu) << QString(SizeMismatch);
    QTest::newRow("no blocks") << fresh.substr(0, 8) << damaged("the file ends before its last block");
    QTest::newRow("trailing empty block missing")
        << full.substr(0, full.size() - 3) << damaged("the file ends before its last block");
    QTest::newRow("block cut short") << fresh.substr(0, fresh.size() - 1) << damaged("the file ends in the middle of a block");
    // A flag byte other than 0x40 or 0x80.
    QTest::newRow("unknown flag") << container(1, block(bytes("41 00 00 61"))) << damaged("a block has an unknown type");
    // A copy item needs two bytes; only one is left.
    QTest::newRow("copy item cut short") << container(3, block(bytes("40 8000 00"))) << damaged("a block ends in the middle of an item");
    QTest::newRow("run item cut short") << container(40, block(bytes("40 8000 00 00 18"))) << damaged("a block ends in the middle of an item");
    // The 16 literals use up the first control word, and a single byte cannot hold the next one.
    QTest::newRow("control word cut short")
        << container(17, block(bytes("40 0000") + repeated('l', 16) + bytes("00")))
        << damaged("a block ends in the middle of a control word");
    // A copy as the very first item has no output to copy from.
    QTest::newRow("copy from an empty output") << container(3, block(bytes("40 8000 00 10"))) << damaged("a copy reaches before the start of its block");
    // After one literal, distance 2 reaches one byte before the start.
    QTest::newRow("copy reaching one byte too far") << container(4, block(bytes("40 4000 61 00 20"))) << damaged("a copy reaches before the start of its block");
    QTest::newRow("runs decoding past 32768")
        << container(32769, block(bytes("40 FF00 00 0F FF 71 00 0F FF 71 00 0F FF 71 00 0F FF 71"
                                         "00 0F FF 71 00 0F FF 71 00 0F FF 71 00 0F 88 71")))
        << damaged("a block decodes to more than 32768 bytes");
    QTest::newRow("copy decoding past 32768")
        << container(32771, block(bytes("40 FF80 00 0F FF 71 00 0F FF 71 00 0F FF 71 00 0F FF 71"
                                         "00 0F FF 71 00 0F FF 71 00 0F FF 71 00 0F 87 71 0010")))
        << damaged("a block decodes to more than 32768 bytes");
    // A stored body longer than a piece may be.
    QTest::newRow("stored block over 32768") << container(32769, block(bytes("80") + repeated('s', 32769)))
                                             << damaged("a block holds more than 32768 bytes");
}

void TestLzrw1kh::damagedContainerIsRefused()
{
    QFETCH(std::string, data);
    QFETCH(QString, message);

    try {
        // Every row must throw LZRW1KH::Error with exactly the expected text; any result at all
        // fails the row.
        const std::string text = LZRW1KH::decompress(data, "ravizovudede.tld");
        QFAIL(qPrintable(QStringLiteral("decoded %1 bytes instead of failing").arg(text.size())));
    } catch (const LZRW1KH::Error &error) {
        QCOMPARE(QString::fromStdString(error.what()), message);
    }
}

void TestLzrw1kh::mangledContainersNeverEscapeAsAnythingButError()
{
    // One container of about 40000 bytes, mangled anew in each round.
    const std::string original = LZRW1KH::compress(tallyLikeText(3, 40000) + repeated('m', 300));
    // A fixed seed makes every run mangle the same bytes.
    QRandomGenerator random(2024);
    int decoded = 0;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string data = original;
        const int changes = 1 + random.bounded(4);
        // One to four random bytes are overwritten, and about one round in three is also cut to a
        // random length.
        for (int i = 0; i < changes; ++i)
            data[random.bounded(int(data.size()))] = char(random.bounded(256));
        if (random.bounded(3) == 0)
            data.resize(random.bounded(int(data.size())));
        try {
            LZRW1KH::decompress(data);
            ++decoded;
        } catch (const LZRW1KH::Error &) {
            ++refused;
        }
    }
    // Each round either decoded or threw Error; any other exception would escape the catch and
    // fail the test.
    QCOMPARE(decoded + refused, 3000);
    // At least some damage must be caught, or the checks never ran.
    QVERIFY(refused > 0);
}

// No application object: the code under test needs no GUI or event loop.
QTEST_APPLESS_MAIN(TestLzrw1kh)
#include "tst_lzrw1kh.moc"
