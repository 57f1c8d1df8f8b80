/*
 * Tests decodeJpeg on the game's own JPEG pictures, on small files encoded on the spot with
 * libjpeg, and on damaged input. encode turns raw samples built by bars into a JPEG in memory, so
 * each of four colour bars can be checked at its centre for greyscale, RGB and inverted Adobe CMYK
 * files. frameHeader finds the frame header so that a good file can be given an oversized picture
 * size. The damaged cases expect a null image and a non-empty error text, and a later success must
 * clear that text.
 */
#include "jpegimage.h"

#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTest>

#include <cstdio>
#include <jpeglib.h>

namespace {

// Returns an empty array when the file cannot be opened.
QByteArray readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Encodes raw samples with libjpeg; components 1 (grey), 3 (RGB) or 4 (CMYK).
QByteArray encode(int w, int h, int components, const QByteArray &samples, int quality = 95)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // libjpeg's standard error manager ends the process on a fatal error, so encode is only given
    // input it can compress.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates and grows buffer itself; its bytes are copied into out and the
    // buffer freed once compression is done.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = w;
    cinfo.image_height = h;
    cinfo.input_components = components;
    // The component count picks the colour space; anything other than 1 or 3 is taken as CMYK.
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&cinfo);
    // TRUE forces baseline-compatible quantisation tables at the given quality.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // samples holds the rows back to back, so row y starts at byte y * w * components; libjpeg
        // only reads through this pointer.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<char *>(samples.constData()))
                       + cinfo.next_scanline * w * components;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    QByteArray out(reinterpret_cast<const char *>(buffer), int(size));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// A 64 x 32 picture of four 16-pixel-wide bars, each of one colour.
QByteArray bars(const QList<QList<int>> &colours)
{
    // The component count comes from the first colour; the assertion checks that the total byte
    // count agrees for all four.
    const int components = int(colours.first().size());
    QByteArray samples;
    // Pixel x takes colour x / 16, so x 0 to 15 is bar 0 and x 48 to 63 is bar 3.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            for (int c : colours[x / 16])
                samples.append(char(c));
    Q_ASSERT(samples.size() == 64 * 32 * components);
    return samples;
}

bool near(QRgb got, QRgb want, int tolerance)
{
    // Each channel must be within the tolerance on its own; alpha is ignored.
    return qAbs(qRed(got) - qRed(want)) <= tolerance && qAbs(qGreen(got) - qGreen(want)) <= tolerance
           && qAbs(qBlue(got) - qBlue(want)) <= tolerance;
}

// Offset of the first frame header (SOF0..SOF2) in a JPEG file, or -1.
int frameHeader(const QByteArray &jpeg)
{
    // Starts after the two-byte start-of-image marker; i + 9 < size guarantees that the bytes up
    // to i + 8, where the width ends, exist.
    for (int i = 2; i + 9 < jpeg.size(); ++i)
        if (uchar(jpeg[i]) == 0xFF && (uchar(jpeg[i + 1]) >= 0xC0 && uchar(jpeg[i + 1]) <= 0xC2))
            return i;
    return -1;
}

} // namespace

class TestJpegImage : public QObject
{
    Q_OBJECT

private slots:
    void decodesTheGamesPictures_data();
    void decodesTheGamesPictures();
    void keepsColoursInPlace_data();
    void keepsColoursInPlace();
    void refusesDamagedData_data();
    void refusesDamagedData();
    void clearsTheErrorAfterSuccess();
};

void TestJpegImage::decodesTheGamesPictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("main window") << ":/pictures/main.jpg" << QSize(705, 522);
    QTest::newRow("download window") << ":/pictures/download.jpg" << QSize(400, 150);
}

void TestJpegImage::decodesTheGamesPictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QByteArray data = readResource(path);
    QVERIFY2(!data.isEmpty(), qPrintable(path));
    // Seeded with text, so the empty check below proves that decodeJpeg cleared it.
    QString error = QStringLiteral("unset");
    const QImage image = decodeJpeg(data, &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), size);
    QVERIFY(error.isEmpty());
    QVERIFY(!image.hasAlphaChannel());

    // Where Qt has its own JPEG reader, both must see the same picture.
    if (QImageReader::supportedImageFormats().contains("jpeg")) {
        const QImage reference = QImage::fromData(data, "JPEG").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(reference.size(), size);
        qint64 diff = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = image.pixel(x, y), b = reference.pixel(x, y);
                diff += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            }
        // The bound w * h * 3 allows an average difference below one step per channel; for the
        // main picture that is 705 * 522 * 3 = 1104030.
        QVERIFY2(diff < qint64(size.width()) * size.height() * 3, "differs from Qt's own reader");
    }
}

void TestJpegImage::keepsColoursInPlace_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QList<QRgb>>("expected");

    QTest::newRow("rgb") << encode(64, 32, 3, bars({{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}))
                         << QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    QTest::newRow("greyscale") << encode(64, 32, 1, bars({{0}, {64}, {160}, {255}}))
                               << QList<QRgb>{qRgb(0, 0, 0), qRgb(64, 64, 64), qRgb(160, 160, 160),
                                              qRgb(255, 255, 255)};
    // libjpeg marks CMYK files as Adobe's, which store every ink inverted.
    auto adobe = [](int c, int m, int y, int k) { return QList<int>{255 - c, 255 - m, 255 - y, 255 - k}; };
    // Each single ink comes back as its complementary colour, cyan as 0, 255, 255; adobe(0, 0, 0,
    // 128) stores 255, 255, 255, 127 and must decode as the grey 127.
    QTest::newRow("adobe cmyk") << encode(64, 32, 4, bars({adobe(255, 0, 0, 0), adobe(0, 255, 0, 0),
                                                            adobe(0, 0, 255, 0), adobe(0, 0, 0, 128)}))
                                << QList<QRgb>{qRgb(0, 255, 255), qRgb(255, 0, 255), qRgb(255, 255, 0),
                                               qRgb(127, 127, 127)};
}

void TestJpegImage::keepsColoursInPlace()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(QList<QRgb>, expected);
    QString error;
    const QImage image = decodeJpeg(jpeg, &error);
    QVERIFY2(!image.isNull(), qPrintable(error));
    QCOMPARE(image.size(), QSize(64, 32));
    for (int bar = 0; bar < 4; ++bar) {
        // Sampled at the bar's centre, 8 pixels from each edge and away from where compression
        // blends neighbouring bars; the tolerance of 12 allows for the lossy encoding.
        const QRgb got = image.pixel(bar * 16 + 8, 16);
        QVERIFY2(near(got, expected[bar], 12),
                 qPrintable(QStringLiteral("bar %1: got #%2").arg(bar).arg(got & 0xffffff, 6, 16, QLatin1Char('0'))));
    }
}

void TestJpegImage::refusesDamagedData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("errorPart");

    const QByteArray good = readResource(QStringLiteral(":/pictures/main.jpg"));
    QVERIFY(good.size() > 2000);

    QByteArray garbage(4096, '\0');
    // A fixed seed gives the same garbage bytes on every run.
    QRandomGenerator rng(44);
    for (char &c : garbage)
        c = char(rng.bounded(256));

    const int sof = frameHeader(good);
    QVERIFY(sof > 0);
    QByteArray huge = good;
    // Frame header: FF Cx, length(2), precision(1), height(2), width(2).
    huge[sof + 5] = char(0xEA);
    huge[sof + 6] = char(0x60);
    huge[sof + 7] = char(0xEA);
    huge[sof + 8] = char(0x60);

    // An empty errorPart matches any error text, so most rows only require some message. The empty
    // input must mention Empty and the huge header large, in any case.
    QTest::newRow("empty") << QByteArray() << "Empty";
    QTest::newRow("garbage") << garbage << "";
    QTest::newRow("text") << QByteArray("this is not a picture at all") << "";
    QTest::newRow("start marker only") << QByteArray("\xFF\xD8", 2) << "";
    QTest::newRow("cut inside the headers") << good.left(300) << "";
    QTest::newRow("cut in the middle") << good.left(good.size() / 2) << "";
    QTest::newRow("last bytes missing") << good.left(good.size() - 40) << "";
    QTest::newRow("60000 x 60000 header") << huge << "large";
    // A CMYK file cut short exercises the four-component path as well.
    const QByteArray cmyk = encode(64, 32, 4, bars({{0, 0, 0, 0}, {9, 9, 9, 9}, {90, 90, 90, 90}, {255, 0, 0, 0}}));
    QTest::newRow("cmyk cut in the middle") << cmyk.left(cmyk.size() * 2 / 3) << "";
}

void TestJpegImage::refusesDamagedData()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, errorPart);
    QString error;
    const QImage image = decodeJpeg(data, &error);
    QVERIFY(image.isNull());
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(errorPart, Qt::CaseInsensitive), qPrintable(error));
    // Without an error text wanted, the result is the same.
    QVERIFY(decodeJpeg(data).isNull());
}

// A failure followed by a success on the same string must leave it empty, so callers can rely on
// the text as well as the image.
void TestJpegImage::clearsTheErrorAfterSuccess()
{
    QString error;
    QVERIFY(decodeJpeg(QByteArray("nonsense"), &error).isNull());
    QVERIFY(!error.isEmpty());
    QVERIFY(!decodeJpeg(readResource(QStringLiteral(":/pictures/download.jpg")), &error).isNull());
    QVERIFY(error.isEmpty());
}

QTEST_GUILESS_MAIN(TestJpegImage)
#include "tst_jpegimage.moc"
