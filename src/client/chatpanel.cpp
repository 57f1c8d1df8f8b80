// The chat under the board: the log and its links, the entry line, the
// phrase buttons with their editor, the phrase bubble, and their menu commands.

#include "chatform.h"

#include "artwork.h"
#include "chatlines.h"
#include "chatlog.h"
#include "phrasesform.h"
#include "tag.h"
#include "uicolor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The entry line's text until the player types, in the window's language.
QString enterChatHere()
{
    return Tchat::tr("<Enter Chat Here>");
}

} // namespace

void Tchat::mychatplaceholder()
{
    mychat->setText(enterChatHere());
}

void Tchat::setentrycolour(std::int32_t colour)
{
    mychat->setStyleSheet(
        QString("QLineEdit { background: white; color: %1; font: 10pt Arial; }").arg(toQColor(colour).name()));
}

void Tchat::setbubblecolour(std::int32_t colour)
{
    label_bubble->setStyleSheet(
        QString("color: %1; background: transparent; font: bold 8pt Arial;").arg(toQColor(colour).name()));
}

void Tchat::addlinetochat(const QString &text, const QColor &colour)
{
    appendChatLine(mainchat, text, colour, ScrollChatOff2->isChecked());
}

void Tchat::chatrecieved(std::string_view payload)
{
    const ChatLine line = chatLineFromPayload(QString::fromUtf8(payload.data(), qsizetype(payload.size())));
    addlinetochat(line.text, toQColor(line.colour));
}

void Tchat::sendit()
{
    if (!table.loggedin)
        return;
    if (const auto message = chatMessageFor(table.playernumber, mychat->text(), textcolor, actioncolor))
        sendtohost(*message);
    mychat->clear();
}

void Tchat::mychatKeyDown()
{
    if (mychat->text() == enterChatHere())
        mychat->clear();
}

bool Tchat::mychatKeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    sendit();
    return true;
}

void Tchat::b_phrase10Click(QPushButton *button)
{
    if (table.loggedin)
        sendtohost(phraseMessageFor(table.playernumber, button->toolTip(), actioncolor));
}

void Tchat::phrase(std::string_view payload)
{
    phrasebubble.enqueue(QString::fromUtf8(payload.data(), qsizetype(payload.size())));
}

void Tchat::bubblestep()
{
    const PhraseBubble::Step step = phrasebubble.tick();
    if (step.kind == PhraseBubble::Step::Hide) {
        image_bubble->hide();
        label_bubble->hide();
    } else if (step.kind == PhraseBubble::Step::Show) {
        setbubblecolour(step.colour);
        label_bubble->setText(step.text);
        image_bubble->show();
        label_bubble->show();
        image_bubble->raise();
        label_bubble->raise();
    }
}

std::array<QString, 10> Tchat::phrasetexts() const
{
    std::array<QString, 10> texts;
    for (int k = 0; k < 10; ++k)
        texts[k] = b_phrase[k]->toolTip();
    return texts;
}

void Tchat::setphrase(int k, const QString &text)
{
    b_phrase[k]->setToolTip(text);
}

void Tchat::PhraseList1Click()
{
    if (!phraseswindow) {
        phraseswindow = new Tphrases(this);
        phraseswindow->setBackground(windowPicture(Artwork::Background));
        phraseswindow->setSettingsPath(settingsfile);
        connect(phraseswindow, &Tphrases::phrasesDone, this, [this](const QStringList &texts) {
            for (int k = 0; k < 10 && k < texts.size(); ++k)
                setphrase(k, texts[k]);
        });
        connect(phraseswindow, &Tphrases::settingsError, this, &Tchat::reporterror);
    }
    phraseswindow->editphrases(phrasetexts());
}

void Tchat::mainchatMouseMove(const QPoint &viewportPos)
{
    const bool overlink = chatLinkAt(mainchat, viewportPos).has_value();
    mainchat->viewport()->setCursor(overlink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

bool Tchat::mainchatMouseDown(Qt::MouseButton button, const QPoint &viewportPos)
{
    if (button != Qt::LeftButton)
        return false;
    const std::optional<ChatLink> link = chatLinkAt(mainchat, viewportPos);
    if (!link)
        return false;
    selectChatLink(mainchat, *link);
    openChatLink(*link);
    return true;
}

void Tchat::Copy1Click()
{
    QString text = mainchat->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    QApplication::clipboard()->setText(text);
}

void Tchat::Paste1Click()
{
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty())
        mychat->setText(text);
}

void Tchat::ScrollChatOff1Click(bool on)
{
    ScrollChatOff1->setChecked(on);
    ScrollChatOff2->setChecked(on);
}

void Tchat::ClearMainChat1Click()
{
    mainchat->clear();
}

void Tchat::TextColor1Click()
{
    if (!ColorDialog) {
        ColorDialog = new QColorDialog(this);
        ColorDialog->setOption(QColorDialog::DontUseNativeDialog);
        connect(ColorDialog, &QColorDialog::colorSelected, this, [this](const QColor &colour) {
            textcolor = fromQColor(colour);
            setentrycolour(textcolor);
            saveinifile();
        });
    }
    ColorDialog->setCurrentColor(toQColor(textcolor));
    showwindow(ColorDialog);
}

void Tchat::ActionColor1Click()
{
    if (!ColorDialog2) {
        ColorDialog2 = new QColorDialog(this);
        ColorDialog2->setOption(QColorDialog::DontUseNativeDialog);
        connect(ColorDialog2, &QColorDialog::colorSelected, this,
                [this](const QColor &colour) { actioncolor = fromQColor(colour); });
        connect(ColorDialog2, &QDialog::finished, this, &Tchat::saveinifile);
    }
    ColorDialog2->setCurrentColor(toQColor(actioncolor));
    showwindow(ColorDialog2);
}

void Tchat::N14Click(QAction *item)
{
    QFont font = mainchat->font();
    font.setPointSize(tag(item));
    mainchat->setFont(font);
    item->setChecked(true);
    saveinifile();
}

bool Tchat::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mychat && event->type() == QEvent::KeyPress) {
        mychatKeyDown();
        return mychatKeyPress(static_cast<QKeyEvent *>(event)->key());
    }
    if (watched == mainchat->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            mainchatMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A link click selects the link; the log must not move its caret over it again.
            return mainchatMouseDown(mouse->button(), mouse->position().toPoint());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
