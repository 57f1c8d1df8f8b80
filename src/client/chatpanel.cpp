/*
 * Builds and runs the main window's chat widgets on a given client area: a read-only log, a
 * one-line entry, ten phrase buttons, a speech bubble, and one pop-up menu for the log and one for
 * the entry. The panel's own event filter watches the entry's keys and the log viewport's mouse
 * events. It turns Enter into `entered`, Escape into `escapePressed`, and a left click on a link
 * into an opened link. Each phrase button keeps its phrase in its tool tip, which the click
 * handler, `phrasetexts` and `setphrase` all use. Bubble phrases are queued by `phrase` and only
 * appear or vanish as the caller keeps running `bubblestep`.
 */
#include "chatpanel.h"

#include "artwork.h"
#include "chatlines.h"
#include "chatlog.h"
#include "colortext.h"
#include "gamesettings.h"
#include "phrasesform.h"
#include "uicolor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// The chat's texts keep the main window's translation context, where the
// catalogues have them.
QString windowTr(const char *text)
{
    // Qt returns the source text unchanged when no loaded catalogue has an entry for it.
    return QCoreApplication::translate("Tchat", text);
}

// The entry line's text until the player types, in the window's language.
QString enterChatHere()
{
    // The macro only marks the literal for the translation tools; the lookup happens in
    // `windowTr`, so the constructor, `typing` and `eventFilter` all compare against the same
    // translated string.
    return windowTr(QT_TRANSLATE_NOOP("Tchat", "<Enter Chat Here>"));
}

} // namespace

// Parented to `area`, so the panel is destroyed with the client area, as are the widgets it builds
// there.
ChatPanel::ChatPanel(QWidget *area) : QObject(area)
{
    // The mascot's speech bubble, left column.
    image_bubble = new QLabel(area);
    image_bubble->setGeometry(16, 112, 107, 47);
    image_bubble->setPixmap(windowPicture(Artwork::Bubble));
    image_bubble->hide();
    // Same rectangle as the picture and created after it, so the text lies over the bubble.
    label_bubble = new QLabel(area);
    label_bubble->setGeometry(16, 112, 107, 47);
    // Needs `label_bubble` to exist already, because the colour goes into its style sheet.
    setbubblecolour(colortext::black);
    label_bubble->setAlignment(Qt::AlignCenter);
    label_bubble->setWordWrap(true);
    label_bubble->hide();

    for (int k = 0; k < 10; ++k) {
        auto *button = new QPushButton(QString("P%1").arg(k + 1), area);
        button->setObjectName(QString("b_phrase%1").arg(k + 1));
        // Two columns of five: k=0 sits at (10,256), k=1 at (74,256), and k=9 at
        // (74,256+4*17=324).
        button->setGeometry(10 + (k % 2) * 64, 256 + (k / 2) * 17, 60, 16);
        button->setStyleSheet("QPushButton { color: lime; background: #102010; border: 1px solid #2a6a2a;"
                              " font: 7pt; } QPushButton:hover { background: #1f401f; }");
        // The tool tip is the only place the phrase is kept.
        button->setToolTip(defaultPhrases()[k]);
        // The tool tip is read at click time, so a later `setphrase` changes what the button
        // sends.
        connect(button, &QPushButton::clicked, this, [this, button] { emit phrasePressed(button->toolTip()); });
        b_phrase[k] = button;
    }

    // The log and the entry line, under the board.
    panel_chat = new QFrame(area);
    panel_chat->setGeometry(8, 344, 692, 171);
    mainchat = new QTextEdit(panel_chat);
    mainchat->setGeometry(0, 0, 692, 146);
    mainchat->setReadOnly(true);
    mainchat->setTabChangesFocus(true);
    mainchat->setStyleSheet("QTextEdit { background: white; color: black; }");
    // A long evening of chat, or a host that floods it, must not eat memory.
    mainchat->document()->setMaximumBlockCount(MaxLogLines);
    // Starts at 8 points, the smallest size the window's Text Size menu offers.
    setTextSize(8);
    // Without tracking, the viewport gets move events only while a button is held, and the link
    // cursor would not follow the pointer.
    mainchat->viewport()->setMouseTracking(true);
    // A text edit's mouse events arrive at its viewport, not at the edit itself, so the filter
    // goes there.
    mainchat->viewport()->installEventFilter(this);
    mychat = new QLineEdit(panel_chat);
    mychat->setGeometry(0, 148, 692, 23);
    // The prompt is real text, not a placeholder, so `typing` and the key filter must recognise it
    // by comparison.
    mychat->setText(enterChatHere());
    setentrycolour(colortext::black);
    mychat->installEventFilter(this);

    // Must come after `mainchat` and `mychat` exist, since the menus hang on them.
    buildmenus();
}

void ChatPanel::buildmenus()
{
    // Parented to the top-level window, so the menu outlives neither it nor its items.
    PopupMenu1 = new QMenu(mainchat->window());
    Copy1 = PopupMenu1->addAction(windowTr(QT_TRANSLATE_NOOP("Tchat", "Copy")), this, &ChatPanel::Copy1Click);
    Copy1->setShortcut(QKeySequence("Ctrl+C"));
    // This item has no slot; `scrollOff` reads its check state on each new line.
    ScrollChatOff1 = PopupMenu1->addAction(windowTr(QT_TRANSLATE_NOOP("Tchat", "Scroll Chat Off")));
    ScrollChatOff1->setShortcut(QKeySequence("Ctrl+S"));
    ScrollChatOff1->setCheckable(true);
    // QAction emits `toggled` only on a real change, so the window's mirrored item can set this
    // one back without looping.
    connect(ScrollChatOff1, &QAction::toggled, this, &ChatPanel::scrollOffChanged);
    ClearMainChat2 = PopupMenu1->addAction(windowTr(QT_TRANSLATE_NOOP("Tchat", "Clear Main Chat")), this, &ChatPanel::ClearMainChat1Click);
    mainchat->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the request in viewport coordinates, so the mapping goes through the
    // viewport.
    connect(mainchat, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(mainchat->viewport()->mapToGlobal(pos)); });

    PopupMenu2 = new QMenu(mychat->window());
    Paste1 = PopupMenu2->addAction(windowTr(QT_TRANSLATE_NOOP("Tchat", "Paste")), this, &ChatPanel::Paste1Click);
    Paste1->setShortcut(QKeySequence("Ctrl+V"));
    mychat->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mychat, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu2->popup(mychat->mapToGlobal(pos)); });
}

void ChatPanel::setentrycolour(std::int32_t colour)
{
    // The whole sheet is replaced each time, so background and font are repeated alongside the
    // colour; `name()` yields the "#rrggbb" form.
    mychat->setStyleSheet(
        QString("QLineEdit { background: white; color: %1; font: 10pt Arial; }").arg(toQColor(colour).name()));
}

void ChatPanel::setbubblecolour(std::int32_t colour)
{
    label_bubble->setStyleSheet(
        QString("color: %1; background: transparent; font: bold 8pt Arial;").arg(toQColor(colour).name()));
}

void ChatPanel::addlinetochat(const QString &text, const QColor &colour)
{
    // Passing the scroll-off state lets the append keep the view still when the item is checked.
    appendChatLine(mainchat, text, colour, scrollOff());
}

QString ChatPanel::lastline() const
{
    // A null string when the document is empty; otherwise only the text of the last block.
    return mainchat->document()->isEmpty() ? QString() : mainchat->document()->lastBlock().text();
}

void ChatPanel::replacelastline(const QString &text, const QColor &colour)
{
    QTextCursor last(mainchat->document()->lastBlock());
    // With the line break before it, so the new line takes its place.
    last.select(QTextCursor::BlockUnderCursor);
    // Any text removed here also leaves the last-line content out of later `lastline` calls until
    // the replacement is appended.
    last.removeSelectedText();
    addlinetochat(text, colour);
}

void ChatPanel::chatrecieved(const QString &payload)
{
    const ChatLine line = chatLineFromPayload(payload);
    // The payload's colour comes as a packed integer and goes through the same conversion the
    // style sheets use.
    addlinetochat(line.text, toQColor(line.colour));
}

QString ChatPanel::entryText() const
{
    return mychat->text();
}

void ChatPanel::clearEntry()
{
    mychat->clear();
}

void ChatPanel::phrase(const QString &payload)
{
    // Only queues it; nothing appears until a later `bubblestep`.
    phrasebubble.enqueue(payload);
}

void ChatPanel::bubblestep()
{
    const PhraseBubble::Step step = phrasebubble.tick();
    // A step of any other kind leaves the bubble exactly as it is.
    if (step.kind == PhraseBubble::Step::Hide) {
        image_bubble->hide();
        label_bubble->hide();
    } else if (step.kind == PhraseBubble::Step::Show) {
        setbubblecolour(step.colour);
        label_bubble->setText(step.text);
        image_bubble->show();
        label_bubble->show();
        // Picture first, then label, so the text stays above the picture and both sit above
        // siblings created after them.
        image_bubble->raise();
        label_bubble->raise();
    }
}

std::array<QString, 10> ChatPanel::phrasetexts() const
{
    std::array<QString, 10> texts;
    for (int k = 0; k < 10; ++k)
        texts[k] = b_phrase[k]->toolTip();
    return texts;
}

void ChatPanel::setphrase(int k, const QString &text)
{
    // The next click sends the new text, since the button's handler reads the tool tip then.
    b_phrase[k]->setToolTip(text);
}

bool ChatPanel::scrollOff() const
{
    // The log menu's item is the only store of this state.
    return ScrollChatOff1->isChecked();
}

void ChatPanel::setScrollOff(bool on)
{
    ScrollChatOff1->setChecked(on);
}

int ChatPanel::textSize() const
{
    return mainchat->font().pointSize();
}

void ChatPanel::setTextSize(int points)
{
    // Starts from the current font so that only the size changes and the family and style stay.
    QFont font = mainchat->font();
    font.setPointSize(points);
    mainchat->setFont(font);
}

void ChatPanel::mainchatMouseMove(const QPoint &viewportPos)
{
    const bool overlink = chatLinkAt(mainchat, viewportPos).has_value();
    // Switching back to the I-beam when no link is under the pointer restores the cursor after
    // leaving a link.
    mainchat->viewport()->setCursor(overlink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

bool ChatPanel::mainchatMouseDown(Qt::MouseButton button, const QPoint &viewportPos)
{
    // False hands every other button back to the text edit, so selecting and the context menu
    // still work.
    if (button != Qt::LeftButton)
        return false;
    const std::optional<ChatLink> link = chatLinkAt(mainchat, viewportPos);
    if (!link)
        return false;
    // The link is selected before it is opened, so the log shows what was clicked.
    selectChatLink(mainchat, *link);
    openChatLink(*link);
    return true;
}

void ChatPanel::Copy1Click()
{
    QString text = mainchat->textCursor().selectedText();
    // `selectedText` marks line breaks with U+2029, which other programs would not read as new
    // lines.
    text.replace(QChar::ParagraphSeparator, u'\n');
    QApplication::clipboard()->setText(text);
}

void ChatPanel::Paste1Click()
{
    const QString text = QApplication::clipboard()->text();
    // An empty clipboard leaves the entry alone; any other text replaces the whole line rather
    // than inserting at the cursor.
    if (!text.isEmpty())
        mychat->setText(text);
}

bool ChatPanel::typing() const
{
    // Focus alone is not enough: an empty line or one that still shows the prompt counts as not
    // typing.
    return mychat->hasFocus() && !mychat->text().isEmpty() && mychat->text() != enterChatHere();
}

void ChatPanel::ClearMainChat1Click()
{
    // Removes every line and ignores the scroll-off state.
    mainchat->clear();
}

bool ChatPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mychat && event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        // Escape leaves the entry as it is and hands the keys on.
        if (key == Qt::Key_Escape) {
            emit escapePressed();
            return true;
        }
        // Tab and Shift+Tab only walk through: the placeholder stays for the next visit.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return false;
        // Any other key first takes the placeholder away; Enter sends the line.
        if (mychat->text() == enterChatHere())
            mychat->clear();
        // Ctrl+V does what the "Paste" item does: the clipboard replaces the line.
        if (press->matches(QKeySequence::Paste)) {
            // Consumed, so the line edit does not paste a second time at its cursor.
            Paste1Click();
            return true;
        }
        // Ordinary keys go on to the line edit, which now types into a line cleared of the prompt.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        emit entered();
        return true;
    }
    if (watched == mainchat->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            // Not consumed, so the text edit still updates its own hover and selection.
            mainchatMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A link click selects the link; the log must not move its caret over it again.
            return mainchatMouseDown(mouse->button(), mouse->position().toPoint());
        }
    }
    // Everything else, including other objects' events, takes the base class's path.
    return QObject::eventFilter(watched, event);
}
