#pragma once

#include "chatlinks.h"

#include <QColor>
#include <QPoint>
#include <QString>

#include <optional>

class QTextEdit;

// The chat log's own handling: appending lines and finding links in it.

/** Appends one line: the text up to its first ":" in bold, the rest regular, both in colour; with scrollOff the view and caret stay where they were. */
void appendChatLine(QTextEdit *log, const QString &text, const QColor &colour, bool scrollOff);

/** The index of the log's character under a point of its viewport, or -1 where there is none (below the last line, beside a line). */
int chatCharAt(const QTextEdit *log, const QPoint &viewportPos);

/** The safe link under a point of the log's viewport, if any. */
std::optional<ChatLink> chatLinkAt(const QTextEdit *log, const QPoint &viewportPos);

/** Selects the link's characters in the log. */
void selectChatLink(QTextEdit *log, const ChatLink &link);

/** Hands a link to the desktop to open, if its scheme is one we open; true when it was handed over. */
bool openChatLink(const ChatLink &link);
