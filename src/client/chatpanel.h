#pragma once

#include "phrasebubble.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class QAction;
class QColor;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class QTextEdit;
class QWidget;

// The chat of the main window: the log with its links, the entry line, the
// ten phrase buttons, the mascot's phrase bubble, and the pop-up menus of the
// log ("Copy", "Scroll Chat Off", "Clear Main Chat") and of the entry
// ("Paste"). Its widgets sit on the window's client area at their places of
// old, the log and the entry under the board, the buttons and the bubble in
// the left column. It sends nothing itself: the window hears `entered` and
// `phrasePressed` and decides what goes to the host.
class ChatPanel : public QObject {
    Q_OBJECT
public:
    /** Most lines the log keeps; the oldest go first. */
    static constexpr int MaxLogLines = 5000;

    /** Builds the chat's widgets on `area`, the window's client area. */
    explicit ChatPanel(QWidget *area);

    /** Appends one line to the log: bold up to the first ":", the rest regular; scroll-off keeps the view. */
    void addlinetochat(const QString &text, const QColor &colour);
    /** The log's last line; empty when the log is. */
    QString lastline() const;
    /** Puts a new line in place of the log's last one. */
    void replacelastline(const QString &text, const QColor &colour);
    /** A chat or action line as the host relays it ("text|colour"). */
    void chatrecieved(const QString &payload);

    /** What the entry line holds. */
    QString entryText() const;
    /** True while the entry line has the keys and holds words being written. */
    bool typing() const;
    /** Empties the entry line. */
    void clearEntry();
    /** Colours the entry line's text. */
    void setentrycolour(std::int32_t colour);

    /** A phrase for the bubble, shown in turn with the others waiting. */
    void phrase(const QString &payload);
    /** One step of the phrase bubble, run by every clock tick. */
    void bubblestep();
    /** A new game: the bubble counts its phrases afresh. */
    void resetbubble() { phrasebubble.resetCounter(); }
    /** The phrases of the ten buttons (their tool tips). */
    std::array<QString, 10> phrasetexts() const;
    /** Gives button `k` (0..9) its phrase. */
    void setphrase(int k, const QString &text);

    /** True while "Scroll Chat Off" is checked: new lines do not move the view. */
    bool scrollOff() const;
    /** Checks or clears "Scroll Chat Off"; `scrollOffChanged` tells the window's menu. */
    void setScrollOff(bool on);
    /** The log's font size in points. */
    int textSize() const;
    void setTextSize(int points);

    /** The pointer moved over the log: the hand over a link. */
    void mainchatMouseMove(const QPoint &viewportPos);
    /** A button went down over the log: the left one opens the link under it. True when a link was opened. */
    bool mainchatMouseDown(Qt::MouseButton button, const QPoint &viewportPos);
    /** Log pop-up "Copy": the selected text goes to the clipboard as plain text. */
    void Copy1Click();
    /** Entry pop-up "Paste" and Ctrl+V in the entry: the clipboard's text becomes the entry line's content. */
    void Paste1Click();
    /** "Clear Main Chat": empties the log. */
    void ClearMainChat1Click();

    // The widgets and menu items, by their names of old.
    QFrame *panel_chat;
    QTextEdit *mainchat;
    QLineEdit *mychat;
    QLabel *image_bubble;
    QLabel *label_bubble;
    std::array<QPushButton *, 10> b_phrase{};
    QMenu *PopupMenu1;
    QAction *Copy1;
    QAction *ScrollChatOff1;
    QAction *ClearMainChat2;
    QMenu *PopupMenu2;
    QAction *Paste1;

signals:
    /** Enter was pressed in the entry line. */
    void entered();
    /** Escape was pressed in the entry line: the player gives the keys back. */
    void escapePressed();
    /** A phrase button was pressed; `phrase` is its text. */
    void phrasePressed(const QString &phrase);
    /** "Scroll Chat Off" changed in the log's menu. */
    void scrollOffChanged(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildmenus();
    void setbubblecolour(std::int32_t colour);

    PhraseBubble phrasebubble;
};
