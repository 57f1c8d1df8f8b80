#pragma once

#include <QString>
#include <QStringList>

class QTextEdit;

// What the chat log of a player's window shows, for tests that wait for a
// notice with QTRY_VERIFY_WITH_TIMEOUT(logShows(...), Patience).

/** The lines of the log, top first; none for an empty log. */
QStringList logLines(const QTextEdit &log);

/** Whether some line of the log contains text. */
bool logShows(const QTextEdit &log, const QString &text);

/** Whether a line of the log is the notice a window gets once its login is taken. */
bool connectedNotice(const QTextEdit &log);
