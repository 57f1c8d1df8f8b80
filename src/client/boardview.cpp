#include "boardview.h"

#include <QMouseEvent>
#include <QPainter>

BoardView::BoardView(QWidget *parent) : QWidget(parent), m_buffer(312, 312)
{
    m_buffer.fill(Qt::black);
    setFixedSize(312, 312);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardView::drawPixmap(const QPoint &to, const QPixmap &source, const QRect &from)
{
    if (source.isNull())
        return;
    const QRect part = from.isNull() ? source.rect() : from;
    {
        QPainter painter(&m_buffer);
        painter.drawPixmap(to, source, part);
    }
    update(QRect(to, part.size()));
}

void BoardView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawPixmap(event->rect(), m_buffer, event->rect());
}

void BoardView::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(event->button(), event->position().toPoint());
}
