/*
 * Draws the framed board into BoardView's back buffer and keeps track of where the keyboard cursor
 * should go after the player's own blast. Each cell is first restored from the board picture, then
 * a tile or bonus is drawn two pixels inside it, and a floating label shows a blasted tile's
 * score. paintboard redraws every cell from the TableState mirrors, while the other drawing
 * methods touch single cells. ownblast and placecursor share m_blastx and m_blasty: the blast is
 * stored until the next Current arrives, the cursor then moves once, and the stored cell is
 * cleared.
 */
#include "boardpanel.h"

#include "artwork.h"
#include "boardview.h"
#include "imagelist.h"
#include "rules.h"
#include "tablestate.h"

#include <QLabel>

namespace {
constexpr int CellPixels = rules::cellPixels;
// A tile sits two pixels inside its cell, the tile score four.
constexpr int TileInset = 2;
constexpr int ScoreInset = 4;
} // namespace

// The panel keeps references to both image lists, so they must outlive it.
BoardPanel::BoardPanel(const ImageList &pieces, const ImageList &bonuses, QWidget *parent)
    : QFrame(parent), m_pieces(pieces), m_bonuses(bonuses)
{
    setObjectName("panel_board");
    setStyleSheet("QFrame#panel_board { background: black; border: 1px solid #3c6e3c; }");
    mainimage = windowPicture(Artwork::Board);
    board = new BoardView(this);
    board->move(1, 1);
    // Only the position is passed on and the button is dropped, so a mouse release and a keyboard
    // "click" (Qt::NoButton) reach mouseUp the same way.
    connect(board, &BoardView::mouseUp, this,
            [this](Qt::MouseButton, const QPoint &pos) { emit mouseUp(pos.x(), pos.y()); });
    label_trailscore = new QLabel(board);
    // The label is a child of the board, so it lies over the tiles; showtilescore later only moves
    // it, keeping this 44 by 18 size.
    label_trailscore->setGeometry(ScoreInset, ScoreInset, 44, 18);
    label_trailscore->setStyleSheet("color: white; background: transparent; font: bold 13px Arial;");
}

void BoardPanel::fillspace(int x, int y)
{
    // The same rectangle is the source in mainimage and the target on the buffer, so the board
    // picture must be laid out cell for cell like the board.
    const QRect cell(x * CellPixels, y * CellPixels, CellPixels, CellPixels);
    board->drawPixmap(cell.topLeft(), mainimage, cell);
}

void BoardPanel::drawtile(int x, int y, int tile)
{
    board->drawPixmap(QPoint(x * CellPixels + TileInset, y * CellPixels + TileInset), m_pieces.pixmap(tile));
}

void BoardPanel::drawbonus(int x, int y, int bonus)
{
    board->drawPixmap(QPoint(x * CellPixels + TileInset, y * CellPixels + TileInset), m_bonuses.pixmap(bonus));
}

void BoardPanel::paintboard(const TableState &table)
{
    for (int x = 0; x < boardsize; ++x) {
        for (int y = 0; y < boardsize; ++y) {
            fillspace(x, y);
            // A negative tile code leaves the cell empty, and a bonus of zero or less draws
            // nothing; the background is restored first in either case.
            if (table.boardtiles[x][y] >= 0)
                drawtile(x, y, table.boardtiles[x][y]);
            if (table.boardbonus[x][y] > 0)
                drawbonus(x, y, table.boardbonus[x][y]);
        }
    }
}

void BoardPanel::showtilescore(const QString &score, int x, int y)
{
    label_trailscore->setText(score);
    label_trailscore->move(x * CellPixels + ScoreInset, y * CellPixels + ScoreInset);
    // raise keeps the score above any later-drawn sibling.
    label_trailscore->raise();
}

void BoardPanel::ownblast(int x, int y)
{
    m_blastx = x;
    m_blasty = y;
}

void BoardPanel::placecursor(const TableState &table)
{
    // The Current after a blast comes after any bomb's blasts, so the cell chosen is one still holding a tile.
    if (m_blastx < 0)
        return;
    // Only reached after ownblast stored a cell; the Current in the table must already be the new
    // one.
    board->setCursorCell(cellAfterBlast(table.boardtiles, table.current, m_blastx, m_blasty));
    // Clearing the stored cell means that a later Current not caused by an own blast leaves the
    // cursor where it is.
    m_blastx = m_blasty = -1;
}
