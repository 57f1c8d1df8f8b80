#pragma once

#include "tiles.h"

#include <QStringList>

#include <string>

// Boards written the way a reader draws them: six rows of six characters, top
// row (y = 0) first, one character per column (x = 0 at the left).

/** A tile layer from rows: digits are tile codes, '.' (and a missing cell) is `dot`. */
Board boardOf(const QStringList &rows, int dot = tilecode::cleared);

/** A deal's cells as the host sends them, "x+y+code" for every cell, column after column, from rows of digits. */
std::string dealCells(const QStringList &rows);

/** A deal's cells with every cell holding code. */
std::string dealCells(int code);
