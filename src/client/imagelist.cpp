#include "imagelist.h"

#include "blackastransparent.h"

#include <QPainter>

void ImageList::add(const QImage &image)
{
    QImage picture = image.size() == QSize(Size, Size)
        ? image
        : image.scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (m_blackIsTransparent)
        picture = blackAsTransparent(picture);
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
