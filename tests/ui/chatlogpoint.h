#pragma once

#include <QAbstractTextDocumentLayout>
#include <QPoint>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

// The viewport point over the character at `index` of a chat log, for tests
// that hover or click a word.
inline QPoint pointOf(QTextEdit &log, int index)
{
    const QTextBlock block = log.document()->findBlock(index);
    const QTextLine line = block.layout()->lineForTextPosition(index - block.position());
    const QRectF box = log.document()->documentLayout()->blockBoundingRect(block);
    const qreal x = line.cursorToX(index - block.position()) + 2;
    return QPoint(int(box.left() + x) - log.horizontalScrollBar()->value(),
                  int(box.top() + line.y() + line.height() / 2) - log.verticalScrollBar()->value());
}
