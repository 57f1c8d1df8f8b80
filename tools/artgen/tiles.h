#pragma once

#include <QImage>

// The default tile set: twelve 48 x 48 images side by side.
constexpr int TileSize = 48;
constexpr int TileCount = 12;

/// One image of the strip, 0..11 in strip order (blasted, yellow, green,
/// orange, purple, red, multicolor, no marker, transport, bomb, 2x, 3x), as an
/// opaque RGB32 picture on black.
QImage tileImage(int index);

/// The whole 576 x 48 strip.
QImage tileStrip();
