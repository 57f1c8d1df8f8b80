#pragma once

#include <QString>

class QMenu;
class QMenuBar;
class QWidget;

// Keyboard mnemonics (the underlined letter: Alt+F opens "File"), given to
// captions after they are translated, so every language gets letters of its
// own words without the catalogues carrying them. The caption's text stays
// as written; only the marker is added.

/** Gives each menu of `bar` a mnemonic now and each item of those menus (and of their submenus) one whenever the menu opens, so items added later get theirs too. */
void giveMnemonics(QMenuBar *bar);
/** Gives the items of `menu` (and of its submenus) mnemonics whenever it opens (a pop-up menu). */
void giveMnemonics(QMenu *menu);
/** Gives mnemonics to the buttons of `window` and to the labels that name a field (labels with a buddy). */
void giveMnemonics(QWidget *window);

/** `caption` with a mnemonic on the first free letter (of a word start first, else any), not one of `taken` (lower case); `taken` gains it. A caption that has one keeps it. */
QString withMnemonic(const QString &caption, QString &taken);
/** `caption` as the player reads it: the mnemonic marker removed, "&&" back to "&". */
QString withoutMnemonic(const QString &caption);
