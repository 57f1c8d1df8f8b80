/*
 * Converts between colour values packed as 0x00BBGGRR and QColor, mapping system colours onto the
 * current application palette.
 */
#include "uicolor.h"

#include "colortext.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Maps a system colour index to a palette role; any index not listed, including 0, falls back to
// the Window colour.
QColor systemColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 1: case 12: return palette.color(QPalette::Dark);       // desktop, workspace
    case 2: case 13: case 29: return palette.color(QPalette::Highlight);
    case 9: case 14: return palette.color(QPalette::HighlightedText);
    case 4: case 5: case 30: return palette.color(QPalette::Base); // menu, window
    case 7: case 8: return palette.color(QPalette::Text);
    case 15: case 22: return palette.color(QPalette::Button);
    case 16: case 21: return palette.color(QPalette::Shadow);
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    case 26: return palette.color(QPalette::Link);
    default: return palette.color(QPalette::Window);
    }
}

} // namespace

QColor toQColor(std::int32_t colour)
{
    if (colortext::isSystemColor(colour))
        return systemColor(colour & 0xFF);
    // Red sits in the low byte: 0x0000FF00 yields QColor(0, 255, 0).
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::int32_t fromQColor(const QColor &colour)
{
    // Only red, green and blue are passed to colortext::rgb, so a colour that came from a system
    // colour comes back as a plain one.
    return colortext::rgb(colour.red(), colour.green(), colour.blue());
}
