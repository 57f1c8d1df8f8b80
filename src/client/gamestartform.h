#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// The game-options dialog "Quenzar - Game Start" of the hosting player: choose
// the Classic game or not, then "Start Game". Made once and only hidden and
// shown afterwards, so the check box keeps its last state.
class Tgamestart : public QWidget {
    Q_OBJECT
public:
    /** Builds the dialog on the main window's background picture. */
    explicit Tgamestart(const QPixmap &background, QWidget *parent = nullptr);

    QLabel *label_title;
    QCheckBox *checkbox_classic;
    QPushButton *button_start;

    /** "Start Game": asks for the chosen variant and hides the dialog. */
    void button_startClick();

signals:
    /** The host player chose to start a game: variant 2 Classic, 1 Normal. */
    void startgame(int variant);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_background;
};
