/*
 * Reads a chat log's plain text for tests: its lines, a substring anywhere in it, or an exact
 * connected-notice line.
 */
#include "chatlognotices.h"

#include <QTextEdit>

QStringList logLines(const QTextEdit &log)
{
    const QString text = log.toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

bool logShows(const QTextEdit &log, const QString &text)
{
    return log.toPlainText().contains(text);
}

bool connectedNotice(const QTextEdit &log)
{
    return logLines(log).contains(QStringLiteral("You are Connected."));
}
