#pragma once

#include "boardcursor.h"

#include <QPixmap>
#include <QWidget>

// The board's drawing surface (the paint box `board`). Everything is drawn
// into a back buffer first and only that rectangle is refreshed on screen; a
// paint request copies the buffer, so what was drawn stays drawn.
//
// It also carries the keyboard cursor: arrow keys move a cell outline over
// the board, Space or Enter releases a "click" in the middle of that cell, so
// a key goes exactly the road a mouse click goes. The outline shows while the
// board has the keys and hides while the mouse is used.
class BoardView : public QWidget {
    Q_OBJECT
public:
    explicit BoardView(QWidget *parent = nullptr);

    /** Copies `source` (or the part `from` of it, in layout units) onto the buffer at `to` and refreshes that area. */
    void drawPixmap(const QPoint &to, const QPixmap &source, const QRect &from = QRect());
    /** The buffer as drawn so far. */
    const QPixmap &buffer() const { return m_buffer; }

    /** The keyboard cursor's cell. */
    BoardCursor cursorCell() const { return m_cursor; }
    /** Moves the keyboard cursor to `cell` without showing it. */
    void setCursorCell(BoardCursor cell);
    /** True while the cursor's outline is drawn: the board has the keys and the mouse was not used since the last key. */
    bool cursorShown() const { return m_keyboardInUse && hasFocus(); }

signals:
    /** A mouse button was released at `pos` (board pixels; may lie outside the board); Space and Enter release Qt::NoButton in the cursor's cell. */
    void mouseUp(Qt::MouseButton button, const QPoint &pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QRect cursorRect() const;
    void setKeyboardInUse(bool inUse);

    QPixmap m_buffer;
    BoardCursor m_cursor;
    bool m_keyboardInUse = true;
};
