/*
 * Converts the image to 32-bit ARGB, then sets any pixel with zero red, green and blue to 0, which
 * clears its alpha too.
 */
#include "blackastransparent.h"

QImage blackAsTransparent(const QImage &image)
{
    QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == 0)
                line[x] = 0;
    }
    return picture;
}
