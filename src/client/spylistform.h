#pragma once

#include <QWidget>

class QListWidget;
class QMenu;
class QAction;
class QLabel;
class QPushButton;

// The spy-list window "QZ- Spys": everybody watching from a spy slot, listed
// as "7: Ann". The host may remove one through the list's pop-up menu.
class Tspylist : public QWidget {
    Q_OBJECT
public:
    /** Builds the window on the main window's background picture. */
    explicit Tspylist(const QPixmap &background, QWidget *parent = nullptr);

    QListWidget *listbox_spys;
    QMenu *popup_kickhim;
    QAction *popup_kickhimAction;
    QLabel *label_title;
    QPushButton *Button1;

    /** "Ok": closes the window. */
    void Button1Click();
    /** Remembers the entry under the pointer (or -1) as the list's tag. */
    void listbox_spysMouseMove(const QPoint &pos);
    /** "Remove From Game": asks to remove the spy under the pointer, if its number reads. */
    void popup_kickhimClick();

signals:
    /** The host wants the participant with this number removed. */
    void kicking(int number);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPixmap m_background;
};
