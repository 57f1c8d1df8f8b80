#include "artwork.h"
#include "jpegimage.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>

namespace {

QByteArray readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace

// The pictures in resources/ must be exactly what tools/artgen draws: nobody
// edits them by hand, and a changed generator comes with its new output.
class TestArtgen : public QObject
{
    Q_OBJECT

private slots:
    void committedPictureMatchesGenerator_data();
    void committedPictureMatchesGenerator();
    void committedSvgIconMatchesGenerator();
};

void TestArtgen::committedPictureMatchesGenerator_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QImage>("drawn");
    for (const Artwork &art : allArtwork())
        QTest::newRow(qPrintable(art.path)) << art.path << art.image;
}

void TestArtgen::committedPictureMatchesGenerator()
{
    QFETCH(QString, path);
    QFETCH(QImage, drawn);
    const QString resource = QStringLiteral(":/") + path;
    const QByteArray committed = readResource(resource);
    QVERIFY2(!committed.isEmpty(), qPrintable(resource + QStringLiteral(" is missing")));
    const QByteArray fresh = encodeArtwork({path, drawn});
    QVERIFY(!fresh.isEmpty());
    if (committed == fresh)
        return;

    // Another build of the image libraries may encode the same pixels into
    // other bytes, and another processor's blending code may round a shade
    // differently; then the decoded pictures must still agree closely.
    const bool jpeg = path.endsWith(QLatin1String(".jpg"));
    auto decode = [&](const QByteArray &bytes) {
        QString error;
        const QImage img = jpeg ? decodeJpeg(bytes, &error) : QImage::fromData(bytes);
        return img.convertToFormat(QImage::Format_ARGB32);
    };
    const QImage a = decode(committed), b = decode(fresh);
    QCOMPARE(a.size(), b.size());
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)),
                          qAbs(qAlpha(p) - qAlpha(q))});
        }
    QVERIFY2(worst <= (jpeg ? 12 : 3),
             qPrintable(QStringLiteral("%1 differs from the generator's drawing by up to %2; run quenzar-artgen")
                            .arg(path).arg(worst)));
}

void TestArtgen::committedSvgIconMatchesGenerator()
{
    QCOMPARE(readResource(QStringLiteral(":/icons/quenzar.svg")), iconSvg());
}

// The generator draws text, which needs a QGuiApplication (offscreen here).
QTEST_MAIN(TestArtgen)
#include "tst_artgen.moc"
