#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <functional>

// Drawing helpers shared by the artwork generators. Everything is drawn with
// antialiasing into ARGB32 premultiplied canvases; random placement always
// comes from a seeded generator so every run writes the same files.

/// How many pixels each drawing unit gets: 1 for the pictures as the window
/// lays them out, 2 for their "@2x" twins on high-density screens.
int drawingScale();

/// Sets drawingScale() for as long as it lives.
class DrawingScale
{
public:
    explicit DrawingScale(int scale);
    ~DrawingScale();
    DrawingScale(const DrawingScale &) = delete;
    DrawingScale &operator=(const DrawingScale &) = delete;

private:
    int m_previous;
};

/// A canvas of w x h drawing units filled with \a fill (transparent by
/// default): drawingScale() times as many pixels each way, with that device
/// pixel ratio, so a painter on it draws in units and every edge stays sharp.
QImage newCanvas(int w, int h, const QColor &fill = Qt::transparent);

/// The whole of \a canvas in drawing units.
QRectF canvasArea(const QImage &canvas);

/// Turns on antialiasing and smooth scaling.
void prepare(QPainter &p);

/// The bold sans-serif face used for every caption, at a pixel size.
QFont boldFont(double pixelSize);

/// Sprinkles \a count stars over \a area; a few large ones get a soft glow.
void drawStars(QPainter &p, const QRectF &area, int count, QRandomGenerator &rng,
               double brightness = 1.0);

/// A soft nebula blob: a radial gradient of \a color fading to nothing at \a radius.
void drawNebula(QPainter &p, const QPointF &centre, double radius, const QColor &color);

/// A soft halo of \a color from radius \a inner fading out at \a outer.
void drawHalo(QPainter &p, const QPointF &centre, double inner, double outer, const QColor &color);

/// A lit sphere: base gradient, then \a pattern clipped to the disc, then the
/// terminator shadow, a specular glint and a thin rim that keeps the dark
/// side apart from a black background.
void drawSphere(QPainter &p, const QPointF &centre, double r, const QColor &light,
                const QColor &base, const QColor &dark,
                const std::function<void(QPainter &)> &pattern = {});

/// A four-pointed sparkle.
void drawSparkle(QPainter &p, const QPointF &centre, double r, const QColor &color);

/// A star polygon with \a points tips between radii \a inner and \a outer.
QPainterPath starPath(const QPointF &centre, int points, double outer, double inner,
                      double rotationDegrees = -90);

/// Text drawn as a path with a dark outline under it, centred in \a box.
void drawOutlinedText(QPainter &p, const QRectF &box, const QString &text, const QFont &font,
                      const QBrush &fill, const QColor &outline, double outlineWidth);

/// Flattens a transparent sprite for a list whose black pixels are
/// transparent: faint edge pixels become pure black, the rest are blended onto
/// \a edge so the rim reads as a dark outline, and no visible pixel is black.
QImage keyOnBlack(const QImage &sprite, const QColor &edge);

/// Rounded-rectangle path.
QPainterPath roundedRect(const QRectF &r, double radius);
