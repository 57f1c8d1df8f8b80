/*
 * Works on a QTextEdit used as the chat log: lines are appended at the document's end, and a point
 * in the viewport is mapped to a character index by walking the geometry of blocks and lines.
 * chatLinkAt passes that index to findChatLink over the plain text. The resulting ChatLink can
 * then be selected, or opened once safeChatLinkUrl has produced the same URL again.
 */
#include "chatlog.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

void appendChatLine(QTextEdit *log, const QString &text, const QColor &colour, bool scrollOff)
{
    QScrollBar *bar = log->verticalScrollBar();
    const int keptScroll = bar->value();
    const QTextCursor keptCaret = log->textCursor();

    const qsizetype colon = text.indexOf(u':');
    // The head is everything up to and including the first ':'. For example, "Ann: hi" gives a
    // bold "Ann:" and a regular " hi"; a line without a colon is all regular.
    const QString head = colon < 0 ? QString() : text.left(colon + 1);
    QTextCharFormat bold;
    bold.setForeground(colour);
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat regular;
    regular.setForeground(colour);
    regular.setFontWeight(QFont::Normal);

    QTextCursor end(log->document());
    end.movePosition(QTextCursor::End);
    // A new block is started only after existing text, so the first line does not leave an empty
    // line above it.
    if (!log->document()->isEmpty())
        end.insertBlock();
    end.insertText(head, bold);
    end.insertText(text.mid(head.size()), regular);

    if (scrollOff) {
        log->setTextCursor(keptCaret);
        bar->setValue(keptScroll);
    } else {
        log->moveCursor(QTextCursor::End);
        bar->setValue(bar->maximum());
    }
}

int chatCharAt(const QTextEdit *log, const QPoint &viewportPos)
{
    const QTextDocument *document = log->document();
    // Viewport coordinates are shifted by the scroll bar values into document coordinates, which
    // the block rectangles use.
    const QPointF at(viewportPos.x() + log->horizontalScrollBar()->value(),
                     viewportPos.y() + log->verticalScrollBar()->value());
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        if (at.y() < box.top() || at.y() >= box.bottom())
            continue;
        const QTextLayout *text = block.layout();
        const QPointF inBlock = at - box.topLeft();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            if (inBlock.y() < line.y() || inBlock.y() >= line.y() + line.height())
                continue;
            // Points right of a line's last glyph count as outside, so blank space beside a short
            // line finds no character.
            if (inBlock.x() < line.x() || inBlock.x() >= line.x() + line.naturalTextWidth())
                return -1;
            // xToCursor gives an offset within the block; adding block.position() turns it into an
            // index into the whole document, which lines up with toPlainText() because each block
            // break is one character there.
            return block.position() + line.xToCursor(inBlock.x(), QTextLine::CursorOnCharacter);
        }
        return -1;
    }
    return -1;
}

std::optional<ChatLink> chatLinkAt(const QTextEdit *log, const QPoint &viewportPos)
{
    const int index = chatCharAt(log, viewportPos);
    if (index < 0)
        return std::nullopt;
    return findChatLink(log->document()->toPlainText(), index);
}

void selectChatLink(QTextEdit *log, const ChatLink &link)
{
    QTextCursor cursor(log->document());
    cursor.setPosition(link.start);
    cursor.setPosition(link.start + link.length, QTextCursor::KeepAnchor);
    log->setTextCursor(cursor);
}

bool openChatLink(const ChatLink &link)
{
    // The link was checked when it was found; check again, so that no caller
    // can hand us an unsafe address by building a ChatLink of its own.
    const QUrl url = safeChatLinkUrl(link.text);
    if (url.isEmpty() || url != link.url)
        return false;
    return QDesktopServices::openUrl(url);
}
