#pragma once

class QPushButton;
class QWidget;

/** Makes the small window `window` answer the keys a dialog answers: Escape closes it, and
 *  Enter or Return presses `defaultButton` (or the push button that has the keys) when no
 *  field of the window takes the key itself. `defaultButton` is drawn as the default. */
void giveDialogKeys(QWidget *window, QPushButton *defaultButton);
