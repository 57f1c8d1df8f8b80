/*
 * Checks the game's bundled pictures and sounds against resources/README.md and against rules the
 * game's drawing relies on. documentedResources parses the README tables into paths with optional
 * sizes; these rows feed the size test and the check that every resource file is listed, and
 * pictureSize measures each picture by its type. The tile-strip tests cut 48-pixel images out of
 * one BMP through tileStrip and stripImage. They then check corners, use a border flood fill to
 * find holes in markers, and measure planet colours in CIE L*a*b* under colour-vision matrices.
 * readWav parses each event sound so that its format, length, peak and end samples can be checked.
 */
#include "jpegimage.h"
#include "sharppicture.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtMath>

#include <array>

namespace {

// Returns an empty array when the file cannot be opened, so callers treat a missing resource and
// an empty one alike.
QByteArray readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Size of one of our resource pictures: JPEG through the game's own decoder,
// SVG by the size its root element declares, the rest through QImage.
QSize pictureSize(const QString &path, QString *error)
{
    const QByteArray data = readResource(path);
    // An empty or unreadable file sets the error and returns an invalid QSize, which never equals
    // a documented size.
    if (data.isEmpty()) {
        *error = QStringLiteral("missing or empty");
        return {};
    }
    // The suffix picks the reader; a name ending in neither .jpg nor .svg falls through to QImage.
    if (path.endsWith(QLatin1String(".jpg")))
        return decodeJpeg(data, error).size();
    if (path.endsWith(QLatin1String(".svg"))) {
        QXmlStreamReader xml(data);
        // readNextStartElement yields the root element first, so an ordinary SVG is answered at
        // once; toInt gives 0 for any width or height that is not a plain integer.
        while (xml.readNextStartElement())
            if (xml.name() == QLatin1String("svg"))
                return QSize(xml.attributes().value(QLatin1String("width")).toInt(),
                             xml.attributes().value(QLatin1String("height")).toInt());
        *error = QStringLiteral("no svg element");
        return {};
    }
    // QImage detects the format from the bytes themselves, so BMP and PNG both land here.
    QImage image;
    if (!image.loadFromData(data))
        *error = QStringLiteral("does not load");
    return image.size();
}

// One README row: the resource path and, for pictures only, the WxH size from the column after it.
struct Documented
{
    QString path;
    QSize size; // invalid for sounds
};

// The resource tables of resources/README.md: a row starts with the path in
// backticks, and pictures give their size as WxH in the next column.
QList<Documented> documentedResources()
{
    // If the README cannot be opened the list is empty, and the count check in the data function
    // then fails.
    QFile f(QStringLiteral(QUENZAR_RESOURCES_README));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The path must start with ":/" and sit in backticks in the first cell. The size group is
    // optional: for "| `:/pictures/board.png` | 312x312 |" captures 2 and 3 are 312 and 312, while
    // a sound row leaves them empty.
    static const QRegularExpression row(QStringLiteral(R"(^\|\s*`(:/[^`]+)`\s*\|\s*(?:(\d+)x(\d+)\s*\|)?)"));
    QList<Documented> out;
    // Lines that do not match, such as headings and separator rows, are skipped.
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const auto m = row.match(line);
        if (!m.hasMatch())
            continue;
        Documented d{m.captured(1), {}};
        if (!m.captured(2).isEmpty())
            d.size = QSize(m.captured(2).toInt(), m.captured(3).toInt());
        out.append(d);
    }
    return out;
}

// Converting to RGB32 makes every pixel opaque, so pixel() always carries alpha 0xff and isBlack
// only has to look at the colour bits.
QImage tileStrip()
{
    return QImage(QStringLiteral(":/tiles/default.bmp")).convertToFormat(QImage::Format_RGB32);
}

// Image index starts at x = index * 48; index 8, for example, is the square from x 384 to 431.
QImage stripImage(int index)
{
    return tileStrip().copy(index * 48, 0, 48, 48);
}

bool isBlack(QRgb c)
{
    // Masks off the alpha byte, so the opaque black 0xff000000 counts as black.
    return (c & 0xffffff) == 0;
}

// Black pixels that cannot be reached from the image's border through other
// black pixels: holes that would let the tile beneath show inside a marker.
int enclosedBlackPixels(const QImage &img)
{
    // Seeds the search with every border pixel; the corners are pushed twice, which the seen check
    // absorbs.
    const int w = img.width(), h = img.height();
    QList<bool> seen(w * h, false);
    QList<QPoint> todo;
    for (int x = 0; x < w; ++x)
        todo << QPoint(x, 0) << QPoint(x, h - 1);
    for (int y = 0; y < h; ++y)
        todo << QPoint(0, y) << QPoint(w - 1, y);
    // A depth-first fill with an explicit list instead of recursion, so a large black area does
    // not deepen the call stack. Out-of-range and non-black points are dropped when popped rather
    // than when pushed.
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h || seen[p.y() * w + p.x()]
            || !isBlack(img.pixel(p)))
            continue;
        // Marked before its neighbours are pushed, so no pixel is expanded twice.
        seen[p.y() * w + p.x()] = true;
        todo << p + QPoint(1, 0) << p - QPoint(1, 0) << p + QPoint(0, 1) << p - QPoint(0, 1);
    }
    // Whatever the fill never reached is black but walled off by colour. A black centre inside a
    // coloured ring, for example, counts every one of its pixels.
    int enclosed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isBlack(img.pixel(x, y)) && !seen[y * w + x])
                ++enclosed;
    return enclosed;
}

// Undoes the sRGB transfer curve: 10 gives 10 / 255 / 12.92 ≈ 0.0030, while 128 gives ((0.502 +
// 0.055) / 1.055)^2.4 ≈ 0.216.
double toLinear(int v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}

using Matrix = std::array<double, 9>;

// Mean colour of a planet's disc as CIE L*a*b*, seen through \a vision
// (a linear-RGB colour-vision simulation matrix).
std::array<double, 3> discLab(const QImage &tile, const Matrix &vision)
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    // The 28 x 28 box from 10 to 37 bounds a disc of radius 14 about (24, 24), the centre of a
    // 48-pixel tile. n is therefore always positive, and about 600 pixels are averaged.
    for (int y = 10; y < 38; ++y)
        for (int x = 10; x < 38; ++x)
            if ((x - 24) * (x - 24) + (y - 24) * (y - 24) <= 14 * 14) {
                const QRgb c = tile.pixel(x, y);
                const double lr = toLinear(qRed(c)), lg = toLinear(qGreen(c)), lb = toLinear(qBlue(c));
                // The vision matrix is applied to each linear colour before averaging; the
                // identity matrix leaves the colour unchanged.
                r += vision[0] * lr + vision[1] * lg + vision[2] * lb;
                g += vision[3] * lr + vision[4] * lg + vision[5] * lb;
                b += vision[6] * lr + vision[7] * lg + vision[8] * lb;
                ++n;
            }
    r /= n;
    g /= n;
    b /= n;
    // Linear RGB to XYZ with a D65 white; X and Z are divided by the white point, so white gives 1
    // on every axis.
    const double X = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double Z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // CIE cube-root function with a linear segment below 0.008856, which keeps the slope finite
    // near black.
    auto f = [](double t) { return t > 0.008856 ? qPow(t, 1.0 / 3) : 7.787 * t + 16.0 / 116; };
    // L* runs from 0 for black to 100 for white, since f(1) = 1 gives 116 - 16.
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

// Fields from the fmt chunk, where 0 means the chunk was not seen; samples holds the 16-bit data
// in file order, with channels interleaved.
struct Wav
{
    int format = 0, channels = 0, rate = 0, bits = 0;
    QList<qint16> samples;
};

// A minimal RIFF/WAVE reader: the fmt chunk and 16-bit data only.
bool readWav(const QByteArray &data, Wav *wav)
{
    // The first twelve bytes hold the RIFF id, its length and the WAVE id; anything shorter or
    // labelled otherwise is refused.
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE")
        return false;
    int at = 12;
    bool haveData = false;
    // Each chunk is an id, a little-endian 32-bit length and a body; the loop stops when no full
    // 8-byte header is left.
    while (at + 8 <= data.size()) {
        const QByteArray id = data.mid(at, 4);
        const quint32 len = qFromLittleEndian<quint32>(data.constData() + at + 4);
        const char *body = data.constData() + at + 8;
        // A chunk whose stated length runs past the data fails the whole file, which keeps the
        // reads below inside the array.
        if (at + 8 + qint64(len) > data.size())
            return false;
        // In the fmt body, the format is at offset 0, channels at 2, rate at 4 and bits per sample
        // at 14. fmt chunks shorter than 16 bytes are ignored.
        if (id == "fmt " && len >= 16) {
            wav->format = qFromLittleEndian<quint16>(body);
            wav->channels = qFromLittleEndian<quint16>(body + 2);
            wav->rate = int(qFromLittleEndian<quint32>(body + 4));
            wav->bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            // Reads whole pairs only: a data length of 5 gives samples from offsets 0 and 2 and
            // drops the last byte.
            for (quint32 i = 0; i + 1 < len; i += 2)
                wav->samples.append(qFromLittleEndian<qint16>(body + i));
            haveData = true;
        }
        // An odd-length chunk carries one pad byte, so a 9-byte chunk moves at on by 8 + 9 + 1 =
        // 18.
        at += 8 + int(len) + int(len & 1);
    }
    // Needs both a data chunk and a non-zero format, which only a fmt chunk that was read can set.
    return haveData && wav->format != 0;
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void documentedResourceHasItsSize_data();
    void documentedResourceHasItsSize();
    void everyResourceIsDocumented();
    void everyPictureHasItsTwinAtTwiceTheSize_data();
    void everyPictureHasItsTwinAtTwiceTheSize();
    void loadPictureTakesTheTwinWhereTheRatioAsks_data();
    void loadPictureTakesTheTwinWhereTheRatioAsks();
    void pictureWithoutTwinKeepsItsPixels();
    void tileStripHoldsTwelveImagesOnBlack();
    void markersKeepBlackOnlyAround_data();
    void markersKeepBlackOnlyAround();
    void noMarkerImageIsAllBlack();
    void planetsStayApartForColourBlindPlayers_data();
    void planetsStayApartForColourBlindPlayers();
    void overlayPicturesHaveTransparentCorners_data();
    void overlayPicturesHaveTransparentCorners();
    void eventSoundIsShortCleanAndAudible_data();
    void eventSoundIsShortCleanAndAudible();
};

void TestArtwork::documentedResourceHasItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    const QList<Documented> docs = documentedResources();
    // Fewer than 20 rows means the README was not found or its table rows no longer match the
    // expression.
    QVERIFY2(docs.size() >= 20, "resources/README.md lists too few resources");
    for (const Documented &d : docs)
        QTest::newRow(qPrintable(d.path)) << d.path << d.size;
}

void TestArtwork::documentedResourceHasItsSize()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    // Checked before the size, so that a listed but absent resource is reported as such.
    QVERIFY2(QFile::exists(path), qPrintable(path + QStringLiteral(" is not in the resources")));
    // Rows without a size are sounds; they only need to hold some bytes.
    if (!size.isValid()) {
        QVERIFY(!readResource(path).isEmpty());
        return;
    }
    QString error;
    QCOMPARE(pictureSize(path, &error), size);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestArtwork::everyResourceIsDocumented()
{
    QSet<QString> documented;
    for (const Documented &d : documentedResources())
        documented.insert(d.path);
    // The game's code names these; they must stay documented and present.
    const QStringList required = {
        QStringLiteral(":/tiles/default.bmp"),   QStringLiteral(":/pictures/main.jpg"),
        QStringLiteral(":/pictures/board.png"),  QStringLiteral(":/pictures/download.jpg"),
        QStringLiteral(":/pictures/zibbie.png"), QStringLiteral(":/pictures/bubble.png"),
        QStringLiteral(":/icons/quenzar-48.png"), QStringLiteral(":/icons/quenzar.svg"),
    };
    // These names must appear in the README; documentedResourceHasItsSize checks, for the same
    // rows, that each file exists.
    for (const QString &path : required)
        QVERIFY2(documented.contains(path), qPrintable(path));

    // Iterating ":/folder" yields paths in the same ":/folder/name" form the README uses,
    // subfolders included, so the two sets compare directly.
    for (const char *folder : {":/tiles", ":/pictures", ":/sounds", ":/icons"}) {
        QDirIterator it(QString::fromLatin1(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QVERIFY2(documented.contains(path), qPrintable(path + QStringLiteral(" is not in resources/README.md")));
        }
    }
}

void TestArtwork::everyPictureHasItsTwinAtTwiceTheSize_data()
{
    QTest::addColumn<QString>("path");
    // Only files directly inside each folder are taken, without subfolders; sounds have no twins.
    for (const char *folder : {":/tiles", ":/pictures", ":/icons"}) {
        QDirIterator it(QString::fromLatin1(folder), QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            // The scalable icon has no pixels to double.
            if (!path.contains(QLatin1String("@2x")) && !path.endsWith(QLatin1String(".svg")))
                QTest::newRow(qPrintable(path)) << path;
        }
    }
}

void TestArtwork::everyPictureHasItsTwinAtTwiceTheSize()
{
    QFETCH(QString, path);
    // twinPath names the high-resolution twin; it must exist and measure exactly twice the picture
    // in both directions.
    const QString twin = twinPath(path);
    QVERIFY2(QFile::exists(twin), qPrintable(twin + QStringLiteral(" is missing")));
    QString error;
    const QSize single = pictureSize(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The error string is reused, and the check before this ensured it was still empty going in,
    // since pictureSize never clears it.
    QCOMPARE(pictureSize(twin, &error), single * 2);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestArtwork::loadPictureTakesTheTwinWhereTheRatioAsks_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QSize>("layout");

    // pixels is what the loaded image holds and layout is pixels divided by the ratio; at ratio 2
    // the board's 624 x 624 twin lays out as 312 x 312.
    QTest::newRow("PNG at ratio 1") << ":/pictures/board.png" << 1 << QSize(312, 312) << QSize(312, 312);
    QTest::newRow("PNG at ratio 2") << ":/pictures/board.png" << 2 << QSize(624, 624) << QSize(312, 312);
    QTest::newRow("JPEG at ratio 2") << ":/pictures/main.jpg" << 2 << QSize(1410, 1044) << QSize(705, 522);
    QTest::newRow("tile strip at ratio 2") << ":/tiles/default.bmp" << 2 << QSize(1152, 96) << QSize(576, 48);
}

void TestArtwork::loadPictureTakesTheTwinWhereTheRatioAsks()
{
    QFETCH(QString, path);
    QFETCH(int, ratio);
    QFETCH(QSize, pixels);
    QFETCH(QSize, layout);
    const QImage picture = loadPicture(path, ratio);
    QCOMPARE(picture.size(), pixels);
    // deviceIndependentSize divides by devicePixelRatio, so a twin loaded with ratio 1 fails here
    // even when its pixel count is right.
    QCOMPARE(picture.deviceIndependentSize().toSize(), layout);
    QCOMPARE(picture.devicePixelRatio(), qreal(ratio));
}

void TestArtwork::pictureWithoutTwinKeepsItsPixels()
{
    // A player's own tile set has no twin: at ratio 2 it keeps its pixels and
    // is scaled when drawn.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // 576 x 48 matches the game's strip, so this file differs from a real tile set only in having
    // no twin.
    QImage own(576, 48, QImage::Format_RGB32);
    own.fill(Qt::darkGreen);
    const QString path = dir.filePath(QStringLiteral("mine.bmp"));
    QVERIFY(own.save(path));
    const QImage picture = loadPicture(path, 2);
    QCOMPARE(picture.size(), QSize(576, 48));
    QCOMPARE(picture.devicePixelRatio(), 1.0);
    // A path that does not exist gives a null image.
    QVERIFY(loadPicture(dir.filePath(QStringLiteral("missing.bmp")), 2).isNull());
}

void TestArtwork::tileStripHoldsTwelveImagesOnBlack()
{
    const QImage strip = tileStrip();
    // Twelve 48-pixel images side by side make 576 x 48.
    QCOMPARE(strip.size(), QSize(576, 48));
    for (int i = 0; i < 12; ++i) {
        const QImage tile = stripImage(i);
        const QString which = QStringLiteral("image %1").arg(i);
        for (const QPoint corner : {QPoint(0, 0), QPoint(47, 0), QPoint(0, 47), QPoint(47, 47)})
            QVERIFY2(isBlack(tile.pixel(corner)), qPrintable(which));
        int lit = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                lit += isBlack(tile.pixel(x, y)) ? 0 : 1;
        // Image 7 must have no lit pixel at all; each other image needs more than 150 of its 2304
        // pixels to be non-black.
        if (i == 7)
            QCOMPARE(lit, 0);
        else
            QVERIFY2(lit > 150, qPrintable(which + QStringLiteral(" is nearly empty")));
    }
}

void TestArtwork::markersKeepBlackOnlyAround_data()
{
    // Images 8 to 11 of the strip are the markers.
    QTest::addColumn<int>("index");
    QTest::newRow("transport") << 8;
    QTest::newRow("bomb") << 9;
    QTest::newRow("2x") << 10;
    QTest::newRow("3x") << 11;
}

void TestArtwork::markersKeepBlackOnlyAround()
{
    QFETCH(int, index);
    const QImage marker = stripImage(index);
    // Black is transparent in the marker list: every black pixel must belong
    // to the surrounding background, or the planet would show through a hole.
    QCOMPARE(enclosedBlackPixels(marker), 0);
    // A marker covers part of its cell only, so the planet beneath stays visible.
    int black = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            black += isBlack(marker.pixel(x, y)) ? 1 : 0;
    // More than 1152 of the 2304 pixels must stay black, and so transparent.
    QVERIFY2(black > 48 * 48 / 2, "marker covers more than half of the cell");
}

void TestArtwork::noMarkerImageIsAllBlack()
{
    // Image 7 is drawn for "no marker" over every cell of the replay board.
    const QImage none = stripImage(7);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            QVERIFY(isBlack(none.pixel(x, y)));
}

void TestArtwork::planetsStayApartForColourBlindPlayers_data()
{
    QTest::addColumn<Matrix>("vision");
    QTest::addColumn<double>("minimum");
    // The second column is the minimum CIE76 difference between any two disc colours: 15 with
    // normal vision, 8 under each simulated deficiency.
    QTest::newRow("normal vision") << Matrix{1, 0, 0, 0, 1, 0, 0, 0, 1} << 15.0;
    // Machado et al. (2009) simulations at full severity.
    QTest::newRow("deuteranopia") << Matrix{0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413,
                                            -0.011820, 0.042940, 0.968881} << 8.0;
    QTest::newRow("protanopia") << Matrix{0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216,
                                          -0.003882, -0.048116, 1.051998} << 8.0;
    QTest::newRow("tritanopia") << Matrix{1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602,
                                          0.004733, 0.691367, 0.303900} << 8.0;
}

void TestArtwork::planetsStayApartForColourBlindPlayers()
{
    QFETCH(Matrix, vision);
    QFETCH(double, minimum);
    // Each planet also has its own shape cue; this guards the colours alone.
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b) {
            const auto la = discLab(stripImage(a), vision), lb = discLab(stripImage(b), vision);
            // Euclidean distance in L*a*b*, the CIE76 colour difference.
            const double d = qSqrt(qPow(la[0] - lb[0], 2) + qPow(la[1] - lb[1], 2) + qPow(la[2] - lb[2], 2));
            QVERIFY2(d >= minimum, qPrintable(QStringLiteral("planets %1 and %2 differ by %3").arg(a).arg(b).arg(d)));
        }
}

void TestArtwork::overlayPicturesHaveTransparentCorners_data()
{
    QTest::addColumn<QString>("path");
    // Each of these is drawn over other content, so its corners must be fully transparent.
    for (const char *p : {":/pictures/zibbie.png", ":/pictures/bubble.png", ":/pictures/over.png",
                          ":/pictures/winner.png", ":/pictures/startgame.png", ":/pictures/bonus.png",
                          ":/pictures/turn.png", ":/pictures/eyes.png", ":/icons/quenzar-48.png"})
        QTest::newRow(p) << QString::fromLatin1(p);
}

void TestArtwork::overlayPicturesHaveTransparentCorners()
{
    QFETCH(QString, path);
    const QImage image(path);
    QVERIFY(!image.isNull());
    // Checked first because an image without alpha gives 255 from qAlpha for every pixel.
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
}

void TestArtwork::eventSoundIsShortCleanAndAudible_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<double>("maxSeconds");
    // Sounds heard during play must be over before the next click.
    QTest::newRow("REMOVE") << "REMOVE" << 0.3;
    QTest::newRow("CHAIN") << "CHAIN" << 0.3;
    QTest::newRow("NOMOVE") << "NOMOVE" << 0.3;
    QTest::newRow("BOMB") << "BOMB" << 1.5;
    QTest::newRow("CLEARED") << "CLEARED" << 1.5;
    QTest::newRow("GAMEOVER") << "GAMEOVER" << 1.5;
    QTest::newRow("GAMESTART") << "GAMESTART" << 1.5;
    QTest::newRow("OUTTIME") << "OUTTIME" << 1.5;
    QTest::newRow("TURN") << "TURN" << 1.5;
}

void TestArtwork::eventSoundIsShortCleanAndAudible()
{
    QFETCH(QString, event);
    QFETCH(double, maxSeconds);
    // The event BOMB, for example, reads :/sounds/bomb.wav.
    const QString path = QStringLiteral(":/sounds/%1.wav").arg(event.toLower());
    Wav wav;
    QVERIFY2(readWav(readResource(path), &wav), qPrintable(path));
    QCOMPARE(wav.format, 1); // PCM
    QCOMPARE(wav.channels, 1);
    QCOMPARE(wav.bits, 16);
    QVERIFY(wav.rate == 22050 || wav.rate == 44100);

    // This is a duration only because channels was checked to be 1; at 22050 Hz the 0.3 s limit is
    // 6615 samples.
    const double seconds = double(wav.samples.size()) / wav.rate;
    // The 0.05 s minimum also guarantees that samples is non-empty for first() and last() below.
    QVERIFY2(seconds >= 0.05 && seconds <= maxSeconds, qPrintable(QString::number(seconds)));

    int peak = 0;
    for (qint16 s : wav.samples)
        peak = qMax(peak, qAbs(int(s)));
    // The absolute peak must lie between 8000 and 32000 on the 16-bit scale.
    QVERIFY2(peak < 32000, "clipped");
    QVERIFY2(peak > 8000, "too quiet");
    // Starting or ending away from zero clicks in the speaker.
    QVERIFY(qAbs(wav.samples.first()) < 330);
    QVERIFY(qAbs(wav.samples.last()) < 330);
}

QTEST_GUILESS_MAIN(TestArtwork)
#include "tst_artwork.moc"
