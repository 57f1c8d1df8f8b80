/*
 * Adds keyboard mnemonic markers to the captions of menus, menu bars and dialog widgets.
 * withMnemonic does the core work. It leaves a caption that already has a single "&" marker alone.
 * Otherwise it marks the first free letter or digit at a word start, or failing that any free
 * letter or digit, and appends the chosen lower-case character to the caller's taken string. The
 * giveMnemonics overloads and markItems keep one taken string per menu bar, menu or window, seeded
 * where they can with letters already marked. Menu items are marked on each aboutToShow, so the
 * connection must exist before the menu opens.
 */
#include "mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <optional>

namespace {

// The index of the character a single "&" marks in `caption`, if any ("&&" is a plain "&").
std::optional<qsizetype> markedIndex(const QString &caption)
{
    // The loop stops one short of the end, so a trailing lone "&" marks nothing, and "&&" skips
    // both characters: in "Save && &Quit" the first pair is passed over and the index of Q is
    // returned.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return i + 1;
        ++i;
    }
    return std::nullopt;
}

// True at the caption's start or after any character that is not a letter or digit, so in
// "Load-game" both L and g count as word starts.
bool isWordStart(const QString &caption, qsizetype i)
{
    return i == 0 || !caption[i - 1].isLetterOrNumber();
}

// Gives every visible item of `menu` a mnemonic not used by another item of it, and
// the items of its submenus theirs.
void markItems(QMenu *menu)
{
    // A fresh set for each menu: a submenu's items get their own set in the recursive call, so
    // they may reuse letters of the parent menu.
    QString taken;
    const QList<QAction *> items = menu->actions();
    // Existing markers are counted first, even those of hidden items, so no later item can take a
    // letter an earlier marked item already uses.
    for (QAction *item : items)
        if (const auto marked = markedIndex(item->text()))
            taken += item->text()[*marked].toLower();
    for (QAction *item : items) {
        if (item->isSeparator() || !item->isVisible() || item->text().isEmpty())
            continue;
        // A caption that already has a marker comes back unchanged, so repeating this on every
        // opening keeps each item's letter stable.
        item->setText(withMnemonic(item->text(), taken));
        // Submenus are marked when this menu opens, before they are shown themselves.
        if (item->menu())
            markItems(item->menu());
    }
}

} // namespace

// Makes two passes over the caption: the first accepts only word-start characters, the second any
// letter or digit, and both skip "&&" pairs. For example, with taken = "f", "File Fix" has no free
// word start, so the second pass picks 'i', the result is "F&ile Fix" and taken becomes "fi".
QString withMnemonic(const QString &caption, QString &taken)
{
    // An already marked caption keeps its letter and does not add it to taken; callers that need
    // it counted seed taken themselves.
    if (markedIndex(caption))
        return caption;
    std::optional<qsizetype> best;
    // The !best condition ends the loop at the first hit, so the earliest free character wins.
    for (qsizetype i = 0; i < caption.size() && !best; ++i) {
        const QChar c = caption[i];
        if (c == QLatin1Char('&')) {
            ++i; // "&&", a plain "&"
            continue;
        }
        if (c.isLetterOrNumber() && isWordStart(caption, i) && !taken.contains(c.toLower()))
            best = i;
    }
    // Runs only when the first pass found no free word start.
    for (qsizetype i = 0; i < caption.size() && !best; ++i) {
        const QChar c = caption[i];
        if (c == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (c.isLetterOrNumber() && !taken.contains(c.toLower()))
            best = i;
    }
    if (!best)
        return caption; // every letter taken: reachable by the arrow keys still
    // Stored in lower case, so 'F' and 'f' count as the same key.
    taken += caption[*best].toLower();
    QString marked = caption;
    // Inserting before the chosen character makes it the marked one; the existing "&&" pairs are
    // left as they are.
    marked.insert(*best, QLatin1Char('&'));
    return marked;
}

// Each "&" is dropped and the character after it is kept, so "&&" becomes "&" and "&File" becomes
// "File". A trailing lone "&" has no next character and is kept.
QString withoutMnemonic(const QString &caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        plain += caption[i];
    }
    return plain;
}

void giveMnemonics(QMenu *menu)
{
    // Connected once, with the menu as context, so the connection ends with the menu. Marking runs
    // on every opening, which picks up items added after this call.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { markItems(menu); });
}

void giveMnemonics(QMenuBar *bar)
{
    // Titles are marked in bar order, so earlier menus get first pick of letters.
    QString taken;
    for (QAction *entry : bar->actions()) {
        // Bar entries without a menu are skipped and take no letter.
        if (!entry->menu())
            continue;
        entry->menu()->setTitle(withMnemonic(entry->menu()->title(), taken));
        giveMnemonics(entry->menu());
    }
}

void giveMnemonics(QWidget *window)
{
    QString taken;
    // findChildren searches recursively, so buttons and labels in nested widgets share one set
    // with the window's own.
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    // Those that already carry one are counted first, so no two share a letter.
    for (QAbstractButton *button : buttons)
        if (const auto marked = markedIndex(button->text()))
            taken += button->text()[*marked].toLower();
    // Buttons are marked before labels, so buttons get first pick of the free letters.
    for (QAbstractButton *button : buttons)
        if (!button->text().isEmpty())
            button->setText(withMnemonic(button->text(), taken));
    // Only labels with a buddy are marked, because a label mnemonic moves focus to its buddy.
    // Rich-text labels are left untouched.
    for (QLabel *label : labels)
        if (label->buddy() && label->textFormat() != Qt::RichText && !label->text().isEmpty())
            label->setText(withMnemonic(label->text(), taken));
}
