#pragma once

#include "tiles.h"

#include <QFrame>
#include <QPixmap>

class BoardView;
class ImageList;
class QLabel;
class TableState;

// The framed board: the board picture with the tiles and bonuses drawn over
// it, and the score of the last blasted tile beside that tile. It draws what
// the TableState holds and reports where a mouse button was released (or
// where the keyboard cursor "clicked").
class BoardPanel : public QFrame {
    Q_OBJECT
public:
    /** Builds the panel; tiles come from `pieces`, bonuses from `bonuses`. */
    BoardPanel(const ImageList &pieces, const ImageList &bonuses, QWidget *parent);

    /** Restores the background of cell (x, y). */
    void fillspace(int x, int y);
    /** Draws a tile into cell (x, y). */
    void drawtile(int x, int y, int tile);
    /** Draws a bonus into cell (x, y). */
    void drawbonus(int x, int y, int bonus);
    /** Redraws the whole board from the mirrors. */
    void paintboard(const TableState &table);
    /** Shows the score of the tile blasted at cell (x, y) over that cell. */
    void showtilescore(const QString &score, int x, int y);
    /** The own player blasted cell (x, y): the keyboard cursor goes on from there once the next Current is known. */
    void ownblast(int x, int y);
    /** A Current has arrived: after an own blast the keyboard cursor moves to the cell after it (see cellAfterBlast). */
    void placecursor(const TableState &table);

    BoardView *board;
    QLabel *label_trailscore;
    QPixmap mainimage;

signals:
    /** A mouse button was released over the board at pixel (X, Y). */
    void mouseUp(int X, int Y);

private:
    const ImageList &m_pieces;
    const ImageList &m_bonuses;
    int m_blastx = -1; // the own blast the cursor has still to go on from; -1: none
    int m_blasty = -1;
};
