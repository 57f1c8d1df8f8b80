#pragma once

#include <QPixmap>
#include <QWidget>

// The board's drawing surface (the paint box `board`). Everything is drawn
// into a back buffer first and only that rectangle is refreshed on screen; a
// paint request copies the buffer, so what was drawn stays drawn.
class BoardView : public QWidget {
    Q_OBJECT
public:
    explicit BoardView(QWidget *parent = nullptr);

    /** Copies `source` (or the part `from` of it, in layout units) onto the buffer at `to` and refreshes that area. */
    void drawPixmap(const QPoint &to, const QPixmap &source, const QRect &from = QRect());
    /** The buffer as drawn so far. */
    const QPixmap &buffer() const { return m_buffer; }

signals:
    /** A mouse button was released at `pos` (board pixels; may lie outside the board). */
    void mouseUp(Qt::MouseButton button, const QPoint &pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_buffer;
};
