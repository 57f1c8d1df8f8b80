#pragma once

#include "boardpanel.h"
#include "chatform.h"
#include "chatlognotices.h"
#include "chatpanel.h"
#include "recordingsoundplayer.h"
#include "scorepanel.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <string>
#include <vector>

// The main window with its outward calls written down: sounds played,
// messages to the host, tally refills and error reports. Everything else is
// the real window, the "Play Sounds" switch included.
class RecordingChat : public Tchat {
public:
    explicit RecordingChat(const QStringList &params = {}) : Tchat(params) { setsoundplayer(&recorder); }

    RecordingSoundPlayer recorder;
    QStringList &sounds = recorder.played;
    std::vector<std::string> sent;
    int checklistRefills = 0;
    QStringList errors;

    void sendtohost(const std::string &text) override
    {
        sent.push_back(text);
        Tchat::sendtohost(text);
    }
    void loadchecklist() override { ++checklistRefills; }
    void showerror(const QString &text, const QString &detail) override
    {
        errors << text;
        Tchat::showerror(text, detail);
    }
};

/** The lines of the chat log. */
inline QStringList chatLines(const Tchat &chat)
{
    return logLines(*chat.chatPanel().mainchat);
}

/** The colour of the chat line that reads `line` exactly; invalid when there is none. */
inline QColor chatLineColour(const Tchat &chat, const QString &line)
{
    for (QTextBlock block = chat.chatPanel().mainchat->document()->begin(); block.isValid(); block = block.next())
        if (block.text() == line)
            return block.begin().fragment().charFormat().foreground().color();
    return {};
}
