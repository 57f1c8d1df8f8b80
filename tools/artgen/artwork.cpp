/*
 * Collects every generated picture with its resource path, encodes each one in the format its file
 * extension names, and writes them together with the SVG icon under an output folder. allArtwork
 * runs the drawing list twice; the second run happens under a DrawingScale of 2, so every canvas
 * comes out at double size, and those copies are renamed by twinPath. writeArtwork encodes each
 * entry through encodeArtwork and stops at the first file it cannot write.
 */
#include "artwork.h"

#include "paint.h"
#include "pictures.h"
#include "sharppicture.h"
#include "tiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Returns true at once when the image has no alpha channel. Otherwise it reads every pixel and
// stops at the first one whose alpha isn't 255.
bool isOpaque(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return true;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

// Each call runs every drawing function again, so the scale in force at the call sets the size of
// every canvas.
QList<Artwork> picturesAtDrawingScale()
{
    return {
        {QStringLiteral("tiles/default.bmp"), tileStrip()},
        {QStringLiteral("pictures/board.png"), boardBackground()},
        {QStringLiteral("pictures/main.jpg"), mainBackground()},
        {QStringLiteral("pictures/download.jpg"), downloadPicture()},
        {QStringLiteral("pictures/turn.png"), turnArrow()},
        {QStringLiteral("pictures/eyes.png"), eyesIcon()},
        {QStringLiteral("pictures/clock.png"), clockBar()},
        {QStringLiteral("pictures/over.png"), overPanel()},
        {QStringLiteral("pictures/winner.png"), winnerPanel()},
        {QStringLiteral("pictures/zibbie.png"), zibbo()},
        {QStringLiteral("pictures/bubble.png"), speechBubble()},
        {QStringLiteral("pictures/startgame.png"), startButton()},
        {QStringLiteral("pictures/bonus.png"), trailPopup()},
        {QStringLiteral("icons/quenzar-48.png"), appIcon(48)},
        {QStringLiteral("icons/quenzar-128.png"), appIcon(128)},
    };
}

} // namespace

QList<Artwork> allArtwork()
{
    QList<Artwork> all = picturesAtDrawingScale();
    // The same drawings at twice the pixels, for high-density screens.
    const DrawingScale twice(2);
    // art is a copy, so renaming its path changes only the entry that gets appended.
    for (Artwork art : picturesAtDrawingScale()) {
        art.path = twinPath(art.path);
        all.append(art);
    }
    return all;
}

QByteArray encodeArtwork(const Artwork &art)
{
    // The suffix chooses the writer and is lowercased, so "Board.PNG" still gives "png".
    const QByteArray format = QFileInfo(art.path).suffix().toLower().toLatin1();
    // Tile strips and JPEGs are opaque; BMP must come out as plain 24-bit.
    const QImage image = format != "png" || isOpaque(art.image)
                             ? art.image.convertToFormat(QImage::Format_RGB32)
                             : art.image.convertToFormat(QImage::Format_ARGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (format == "jpg")
        writer.setQuality(90);
    // An empty result means failure; writeArtwork treats empty bytes as an error.
    if (!writer.write(image))
        return {};
    return bytes;
}

bool writeArtwork(const QString &outDir)
{
    QTextStream err(stderr);
    const QDir root(outDir);
    for (const Artwork &art : allArtwork()) {
        const QString file = root.filePath(art.path);
        QDir().mkpath(QFileInfo(file).path());
        const QByteArray bytes = encodeArtwork(art);
        // QSaveFile replaces the target only on commit, so a failed write leaves any earlier file
        // there intact.
        QSaveFile out(file);
        if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()
            || !out.commit()) {
            err << "cannot write " << file << "\n";
            // Files written before the failing one stay on disk.
            return false;
        }
    }
    QSaveFile svg(root.filePath(QStringLiteral("icons/quenzar.svg")));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(iconSvg()) < 0 || !svg.commit()) {
        err << "cannot write the SVG icon\n";
        return false;
    }
    return true;
}
