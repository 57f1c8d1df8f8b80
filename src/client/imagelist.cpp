#include "imagelist.h"

#include "blackastransparent.h"

#include <QPainter>

void ImageList::add(const QImage &image)
{
    // A picture keeps its own pixel density: the built-in @2x tiles stay
    // sharp, a custom 1x set is scaled up when it is drawn.
    const qreal ratio = image.devicePixelRatio();
    const QSize pixels = QSize(Size, Size) * ratio;
    QImage picture = image.size() == pixels
        ? image
        : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (m_blackIsTransparent)
        picture = blackAsTransparent(picture);
    picture.setDevicePixelRatio(ratio);
    m_images.append(QPixmap::fromImage(picture));
}

void ImageList::addStrip(const QImage &strip, int first, int count)
{
    const int cell = qRound(Size * strip.devicePixelRatio());
    for (int i = first; i < first + count; ++i) {
        QImage picture = strip.copy(i * cell, 0, cell, cell);
        picture.setDevicePixelRatio(strip.devicePixelRatio());
        add(picture);
    }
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
