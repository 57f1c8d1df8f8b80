#include "boardview.h"

#include "rules.h"
#include "sharppicture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int CellPixels = rules::cellPixels;
} // namespace

BoardView::BoardView(QWidget *parent) : QWidget(parent), m_buffer(newBackBuffer(QSize(312, 312)))
{
    setFixedSize(312, 312);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Movement without a button only hides the cursor; it costs nothing while the mouse rests.
    setMouseTracking(true);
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

void BoardView::setCursorCell(BoardCursor cell)
{
    if (cell.x == m_cursor.x && cell.y == m_cursor.y)
        return;
    update(cursorRect());
    m_cursor.place(cell.x, cell.y);
    update(cursorRect());
}

QRect BoardView::cursorRect() const
{
    return QRect(m_cursor.x * CellPixels, m_cursor.y * CellPixels, CellPixels, CellPixels);
}

void BoardView::setKeyboardInUse(bool inUse)
{
    if (m_keyboardInUse == inUse)
        return;
    m_keyboardInUse = inUse;
    update(cursorRect());
}

void BoardView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawPixmap(event->rect(), m_buffer, pixelsOf(m_buffer, event->rect()));
    if (!cursorShown())
        return;
    // Four one-pixel rings from the cell's edge inwards, dark, light, light, dark: the
    // light or the dark one stands out on any tile of any set.
    // Filled strips rather than pen lines, so the rings keep their width at any pixel ratio.
    const QColor rings[] = {Qt::black, Qt::white, Qt::white, Qt::black};
    for (int inset = 0; inset < 4; ++inset) {
        const QRect ring = cursorRect().adjusted(inset, inset, -inset, -inset);
        painter.fillRect(QRect(ring.left(), ring.top(), ring.width(), 1), rings[inset]);
        painter.fillRect(QRect(ring.left(), ring.bottom(), ring.width(), 1), rings[inset]);
        painter.fillRect(QRect(ring.left(), ring.top(), 1, ring.height()), rings[inset]);
        painter.fillRect(QRect(ring.right(), ring.top(), 1, ring.height()), rings[inset]);
    }
}

void BoardView::mouseMoveEvent(QMouseEvent *event)
{
    setKeyboardInUse(false);
    QWidget::mouseMoveEvent(event);
}

void BoardView::mousePressEvent(QMouseEvent *event)
{
    setKeyboardInUse(false);
    QWidget::mousePressEvent(event);
}

void BoardView::mouseReleaseEvent(QMouseEvent *event)
{
    setKeyboardInUse(false);
    emit mouseUp(event->button(), event->position().toPoint());
}

void BoardView::keyPressEvent(QKeyEvent *event)
{
    int dx = 0;
    int dy = 0;
    bool blast = false;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: blast = true; break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
    // The first key after the mouse only brings the cursor back: the player sees the cell before acting on it.
    if (!m_keyboardInUse) {
        setKeyboardInUse(true);
        return;
    }
    if (blast) {
        // A held key blasts once; its repeats are not further clicks.
        if (!event->isAutoRepeat())
            emit mouseUp(Qt::NoButton, cursorRect().center());
        return;
    }
    BoardCursor moved = m_cursor;
    moved.step(dx, dy);
    setCursorCell(moved);
}

void BoardView::focusInEvent(QFocusEvent *event)
{
    update(cursorRect());
    QWidget::focusInEvent(event);
}

void BoardView::focusOutEvent(QFocusEvent *event)
{
    update(cursorRect());
    QWidget::focusOutEvent(event);
}
