#pragma once

#include <QImage>

/** A copy of image in which every pure black pixel is see-through. */
QImage blackAsTransparent(const QImage &image);
