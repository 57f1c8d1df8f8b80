/*
 * An event filter, parented to the window and so deleted with it, gives a plain QWidget window the
 * keys a dialog has.
 */
#include "dialogkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace {

// Hears the keys no child of the window took: a key a child ignores travels up to the window.
class DialogKeys : public QObject {
public:
    DialogKeys(QWidget *window, QPushButton *defaultButton)
        : QObject(window), m_window(window), m_default(defaultButton)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Any modifier other than the keypad flag, such as Ctrl+Enter or Shift+Escape, is left to
        // others; Enter on the keypad still counts.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (key->key() == Qt::Key_Escape) {
            m_window->close();
            return true;
        }
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
        // A focused push button inside this window wins over the default, and a focused button in
        // another window is ignored; QPointer makes m_default null once that button is deleted.
        QPushButton *button = focused && m_window->isAncestorOf(focused) ? focused : m_default.data();
        // Returning false lets Enter pass on unhandled when the chosen button is hidden or
        // disabled.
        if (!button || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }

private:
    QWidget *m_window;
    QPointer<QPushButton> m_default;
};

} // namespace

void giveDialogKeys(QWidget *window, QPushButton *defaultButton)
{
    if (defaultButton)
        defaultButton->setDefault(true);
    window->installEventFilter(new DialogKeys(window, defaultButton));
}
