/*
 * Turns boards drawn as text rows into a tile layer indexed [x][y], and into a deal's "x+y+code"
 * cell string, written column after column with '.' cells as code 0.
 */
#include "boards.h"

Board boardOf(const QStringList &rows, int dot)
{
    Board board{};
    for (int y = 0; y < boardsize; ++y)
        for (int x = 0; x < boardsize; ++x) {
            const QString row = rows.value(y);
            // Missing rows and short rows read as '.', so a partial drawing fills out to the whole
            // board.
            const QChar cell = x < row.size() ? row[x] : QLatin1Char('.');
            board[x][y] = cell == QLatin1Char('.') ? dot : cell.digitValue();
        }
    return board;
}

std::string dealCells(const QStringList &rows)
{
    const Board board = boardOf(rows, 0);
    std::string cells;
    for (int x = 0; x < boardsize; ++x)
        for (int y = 0; y < boardsize; ++y)
            cells += (cells.empty() ? "" : "+") + std::to_string(x) + "+" + std::to_string(y) + "+" +
                     std::to_string(board[x][y]);
    return cells;
}

std::string dealCells(int code)
{
    const QString row(boardsize, QChar(u'0' + code));
    return dealCells(QStringList(boardsize, row));
}
