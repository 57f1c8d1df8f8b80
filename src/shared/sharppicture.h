#pragma once

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

// Pictures as sharp as the screen allows. Every picture of the game also
// exists at twice the size ("board@2x.png" beside "board.png"); on a screen
// with more than one device pixel per layout unit the windows draw that twin,
// so the layout stays the same and the edges stay crisp.

/** 2 when a screen has more than one device pixel per layout unit, else 1. */
int pictureRatio();

/** Where the twice-the-size twin of `path` is: ":/pictures/board@2x.png". */
QString twinPath(const QString &path);

/**
 * The picture at `path` (a resource or a file; JPEG through our own decoder)
 * for `ratio`: at ratio 2 its "@2x" twin when there is one, with the device
 * pixel ratio set so it lays out at the 1x size. A null image when neither
 * can be read.
 */
QImage loadPicture(const QString &path, int ratio = pictureRatio());

/** The part `area` (layout units) of `picture` in the picture's own pixels, for QPainter's source rectangles. */
QRectF pixelsOf(const QPixmap &picture, const QRectF &area);

/** A black drawing buffer of `units` layout units with `ratio` device pixels per unit. */
QPixmap newBackBuffer(const QSize &units, int ratio = pictureRatio());
