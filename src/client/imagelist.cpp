#include "imagelist.h"

#include <QPainter>

void ImageList::add(const QImage &image)
{
    QImage picture = image.size() == QSize(Size, Size)
        ? image
        : image.scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (m_blackIsTransparent) {
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if ((line[x] & 0x00FFFFFF) == 0)
                    line[x] = 0;
        }
    }
    m_images.append(QPixmap::fromImage(picture));
}

void ImageList::addStrip(const QImage &strip, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        add(strip.copy(i * Size, 0, Size, Size));
}

QPixmap ImageList::pixmap(int index) const
{
    if (index < 0 || index >= m_images.size())
        return {};
    return m_images.at(index);
}

void ImageList::draw(QPainter &painter, int x, int y, int index) const
{
    if (index < 0 || index >= m_images.size())
        return;
    painter.drawPixmap(x, y, m_images.at(index));
}
