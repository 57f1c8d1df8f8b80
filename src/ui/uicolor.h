#pragma once

#include <QColor>

#include <cstdint>

/** The screen colour of a colour value (0x00BBGGRR; system colours from the palette). */
QColor toQColor(std::int32_t colour);

/** The colour value of a screen colour. */
std::int32_t fromQColor(const QColor &colour);
