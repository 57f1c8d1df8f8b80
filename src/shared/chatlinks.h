#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Links in the chat log. A link is found around a character of the log's text
// by its prefix ("http://", "www.", ...); only links a stranger may safely
// make us open count: http, https, ftp, mailto, and "www." opened as http.
// Anything else typed into the chat (file://, telnet://, news:, ...) stays
// plain text, because opening whatever another player typed is not safe.

// One link found in the log: where it lies and what to open.
struct ChatLink {
    int start = 0;   // index of its first character in the log's text
    int length = 0;  // number of characters
    QString text;    // as typed, letter case kept
    QUrl url;        // what is opened: the text, or http:// + text for "www."
};

/** The safe link around the character at index in the log's plain text; nothing when none (index at or past the end included). */
std::optional<ChatLink> findChatLink(const QString &logText, int index);

/** The address to open for a link text, or an empty QUrl when its scheme is not one we open. */
QUrl safeChatLinkUrl(const QString &linkText);
