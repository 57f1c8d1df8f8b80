/*
 * Loads game pictures at the density the screen calls for and sizes drawing buffers to match. At
 * ratio 2, loadPicture tries the "@2x" twin named by twinPath and falls back to the plain file.
 * JPEG paths go through decodeJpeg, and every other format goes through QImage.
 */
#include "sharppicture.h"

#include "jpegimage.h"

#include <QFile>
#include <QGuiApplication>
#include <QtMath>

namespace {

QImage readPicture(const QString &path)
{
    // The suffix test ignores case, so ".JPG" also goes to the decoder.
    if (!path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        return QImage(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeJpeg(file.readAll());
}

} // namespace

int pictureRatio()
{
    // qApp's ratio is the highest of all screens, so a window moved to the
    // denser screen stays sharp; fractional ratios take the larger picture.
    return qGuiApp && qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
}

QString twinPath(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash)
        return path + QStringLiteral("@2x");
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

QImage loadPicture(const QString &path, int ratio)
{
    if (ratio >= 2) {
        QImage twin = readPicture(twinPath(path));
        if (!twin.isNull()) {
            twin.setDevicePixelRatio(2);
            return twin;
        }
    }
    return readPicture(path);
}

QRectF pixelsOf(const QPixmap &picture, const QRectF &area)
{
    const qreal ratio = picture.devicePixelRatio();
    // For a 2x twin, area (10, 10, 5, 5) becomes (20, 20, 10, 10).
    return QRectF(area.topLeft() * ratio, area.size() * ratio);
}

QPixmap newBackBuffer(const QSize &units, int ratio)
{
    QPixmap buffer(units * ratio);
    buffer.setDevicePixelRatio(ratio);
    buffer.fill(Qt::black);
    return buffer;
}
