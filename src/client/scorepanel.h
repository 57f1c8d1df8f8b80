#pragma once

#include <QFrame>

#include <array>

class ImageList;
class QLabel;
class TableState;

// The score panel right of the board: the status line, the clock and its
// bar, Current and Next with the tile after Next, the finished-trail pop-up,
// and one row per seat (name, total, last trail, the watching eyes) under
// the turn arrow. It keeps nothing of its own: every row is drawn from the
// TableState.
class ScorePanel : public QFrame {
    Q_OBJECT
public:
    /** Top of the first seat row, and the distance between rows. */
    static constexpr int RowTop = 196;
    static constexpr int RowStep = 19;

    /** Builds the panel; `pieces` draws Current, Next and the tile after Next. */
    ScorePanel(const ImageList &pieces, QWidget *parent);

    /** Draws one seat's row as the state holds it. */
    void drawrow(const TableState &table, int seat);
    /** Draws every row, in the state's score order; the turn arrow stays with its player. */
    void drawrows(const TableState &table);
    /** Marks `seat` as the one whose turn it is: the arrow on its row, its name in bold. */
    void showturn(int seat);
    /** The clock bar's width in pixels. */
    void setclockbar(int width);
    /** Shows Current and Next; blank between turns. */
    void drawtiles(const TableState &table);
    /** Shows the tile after Next, small. */
    void drawnntile(int tile);
    /** Shows the finished trail's pop-up with `value`. */
    void showpopup(int value);
    /** Takes the finished trail's pop-up down. */
    void hidepopup();

    QLabel *label_status;
    QLabel *label_timer;
    QLabel *image_timer;
    QLabel *image_turn;
    QLabel *image_current;
    QLabel *image_next;
    QLabel *image_nntile;
    QLabel *image_bonus;
    QLabel *label_bonus;
    QLabel *label_numround;
    std::array<QLabel *, 7> label_playername{};
    std::array<QLabel *, 7> label_score{};
    std::array<QLabel *, 7> label_bonusn{};
    std::array<QLabel *, 7> image_eyes{};

signals:
    /** The context menu was asked for over the name of `seat`, at `global`. */
    void namePopupRequested(int seat, const QPoint &global);

private:
    void placerow(int seat, int row);
    void setbox(QLabel *box, int tile);

    const ImageList &m_pieces;
};
