#include "boardview.h"

#include "sharppicture.h"

#include <QMouseEvent>
#include <QPainter>

BoardView::BoardView(QWidget *parent) : QWidget(parent), m_buffer(newBackBuffer(QSize(312, 312)))
{
    setFixedSize(312, 312);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardView::drawPixmap(const QPoint &to, const QPixmap &source, const QRect &from)
{
    if (source.isNull())
        return;
    const QRect part = from.isNull() ? QRect(QPoint(0, 0), source.deviceIndependentSize().toSize()) : from;
    {
        QPainter painter(&m_buffer);
        // A custom tile set drawn on a high-density buffer is scaled up smoothly.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRectF(to, part.size()), source, pixelsOf(source, part));
    }
    update(QRect(to, part.size()));
}

void BoardView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawPixmap(event->rect(), m_buffer, pixelsOf(m_buffer, event->rect()));
}

void BoardView::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(event->button(), event->position().toPoint());
}
