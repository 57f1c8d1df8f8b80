/*
 * Shared drawing helpers for all artwork, working in logical units. A file-level scale, read by
 * newCanvas and changed only through the DrawingScale guard, decides how many pixels back each
 * unit. That lets one drawing routine produce both normal and double-size images. The other
 * helpers build layered effects from radial gradients: glows, nebulas, shaded spheres, sparkles
 * and starry skies. They also provide paths for stars, outlined text and rounded rectangles, and a
 * converter that flattens a transparent sprite onto a black colour key. Helpers that change the
 * painter state wrap it in save/restore.
 */
#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace {
int currentScale = 1;
} // namespace

int drawingScale()
{
    return currentScale;
}

// Keeps the scale that was in force before, so nested guards unwind in order back to it.
DrawingScale::DrawingScale(int scale) : m_previous(currentScale)
{
    currentScale = scale;
}

DrawingScale::~DrawingScale()
{
    currentScale = m_previous;
}

QImage newCanvas(int w, int h, const QColor &fill)
{
    // Allocates w*scale by h*scale pixels and sets the device pixel ratio, so painters keep
    // working in logical units. For example, newCanvas(96, 96) under scale 2 gives 192x192 pixels
    // that are still drawn in 0..96.
    QImage img(w * currentScale, h * currentScale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(currentScale);
    img.fill(fill);
    return img;
}

QRectF canvasArea(const QImage &canvas)
{
    // The logical size, not the pixel size, so a drawing covers the whole canvas at any scale.
    return QRectF(QPointF(0, 0), canvas.deviceIndependentSize());
}

void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
}

QFont boldFont(double pixelSize)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // The size is rounded to whole pixels; 12.6 becomes 13.
    f.setPixelSize(qRound(pixelSize));
    f.setBold(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void drawStars(QPainter &p, const QRectF &area, int count, QRandomGenerator &rng, double brightness)
{
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Stars are drawn in order from the given generator, so the same seed reproduces the same
        // sky. The number of draws per star depends on which kind it turns out to be.
        const QPointF at(area.left() + rng.bounded(area.width()), area.top() + rng.bounded(area.height()));
        const double roll = rng.generateDouble();
        // Most stars are faint pin-pricks; a few tinted ones are larger.
        const int tint = rng.bounded(3);
        QColor c = tint == 0 ? QColor(255, 240, 220) : tint == 1 ? QColor(200, 220, 255) : QColor(255, 255, 255);
        // About 92% are faint dots with radius 0.5 to 1.1 and alpha (0.18 to 0.68) times
        // brightness. qBound keeps that alpha within 0..1 when brightness is above 1.
        if (roll < 0.92) {
            c.setAlphaF(qBound(0.0, (0.18 + 0.5 * rng.generateDouble()) * brightness, 1.0));
            p.setBrush(c);
            const double s = 0.5 + 0.6 * rng.generateDouble();
            p.drawEllipse(at, s, s);
        } else {
            // The rest get a halo of radius 3.5 to 6 at 35% of brightness, plus a small core at
            // 90%.
            c.setAlphaF(qBound(0.0, 0.35 * brightness, 1.0));
            drawHalo(p, at, 0, 3.5 + 2.5 * rng.generateDouble(), c);
            c.setAlphaF(qBound(0.0, 0.9 * brightness, 1.0));
            p.setBrush(c);
            p.drawEllipse(at, 0.9, 0.9);
        }
    }
    p.restore();
}

void drawNebula(QPainter &p, const QPointF &centre, double radius, const QColor &color)
{
    QRadialGradient g(centre, radius);
    QColor mid = color;
    // The midpoint keeps 45% of the colour's own alpha; for example, alpha 200 becomes about 90 at
    // 0.45 of the radius.
    mid.setAlphaF(color.alphaF() * 0.45);
    QColor none = color;
    none.setAlpha(0);
    g.setColorAt(0, color);
    g.setColorAt(0.45, mid);
    g.setColorAt(1, none);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

void drawHalo(QPainter &p, const QPointF &centre, double inner, double outer, const QColor &color)
{
    QRadialGradient g(centre, outer);
    QColor none = color;
    none.setAlpha(0);
    // The colour stays solid out to inner, then fades to clear at outer. For inner 9 and outer
    // 13.2 the fade starts at about 0.68. The outer > 0 test avoids dividing by zero.
    const double start = outer > 0 ? inner / outer : 0;
    g.setColorAt(0, color);
    g.setColorAt(start, color);
    g.setColorAt(1, none);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, outer, outer);
    p.restore();
}

void drawSphere(QPainter &p, const QPointF &centre, double r, const QColor &light, const QColor &base,
                const QColor &dark, const std::function<void(QPainter &)> &pattern)
{
    p.save();
    p.setPen(Qt::NoPen);

    QColor glow = base;
    glow.setAlpha(70);
    // Glow at 70 alpha from 0.9r to r + 3.2, so it shows mostly just outside the disc.
    drawHalo(p, centre, r * 0.9, r + 3.2, glow);

    const QPointF lightAt = centre + QPointF(-0.38 * r, -0.42 * r);
    // The gradient's focal point sits at the upper-left light spot, so the body runs from light
    // there through base to dark at the far edge.
    QRadialGradient body(centre + QPointF(-0.15 * r, -0.2 * r), r * 1.25, lightAt);
    body.setColorAt(0, light);
    body.setColorAt(0.5, base);
    body.setColorAt(1, dark);
    QPainterPath disc;
    disc.addEllipse(centre, r, r);
    p.setBrush(body);
    p.drawPath(disc);

    // Intersect, so a caller's own clip still holds.
    p.save();
    p.setClipPath(disc, Qt::IntersectClip);
    if (pattern)
        pattern(p);

    // Transparent up to 0.55 of 1.6r from the upper left, then darkening, so the shadow gathers on
    // the lower-right limb. It is painted over the caller's pattern, so patterns get shaded too.
    QRadialGradient shade(centre + QPointF(-0.35 * r, -0.4 * r), r * 1.6);
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(0.55, QColor(0, 0, 0, 0));
    shade.setColorAt(0.85, QColor(0, 0, 10, 110));
    shade.setColorAt(1, QColor(0, 0, 10, 170));
    p.setBrush(shade);
    p.drawPath(disc);

    QRadialGradient glint(lightAt, r * 0.42);
    glint.setColorAt(0, QColor(255, 255, 255, 170));
    glint.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(glint);
    p.drawEllipse(lightAt, r * 0.42, r * 0.42);
    // Drops the disc clip before the rim is drawn, leaving the caller's own clip as it was.
    p.restore();

    QColor rim = light;
    rim.setAlpha(90);
    p.setPen(QPen(rim, 0.8));
    p.setBrush(Qt::NoBrush);
    // The 0.8-wide pen on radius r - 0.4 reaches exactly to r, so the rim stays on the disc.
    p.drawEllipse(centre, r - 0.4, r - 0.4);
    p.restore();
}

void drawSparkle(QPainter &p, const QPointF &centre, double r, const QColor &color)
{
    p.save();
    QColor halo = color;
    halo.setAlpha(90);
    // A faint halo of radius 0.7r sits behind the star.
    drawHalo(p, centre, 0, r * 0.7, halo);
    QPainterPath s;
    s.moveTo(centre + QPointF(0, -r));
    // Each curve's control point is the centre, so the four sides bow inward into a thin
    // four-pointed star with tips at distance r.
    s.quadTo(centre, centre + QPointF(r, 0));
    s.quadTo(centre, centre + QPointF(0, r));
    s.quadTo(centre, centre + QPointF(-r, 0));
    s.quadTo(centre, centre + QPointF(0, -r));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(s);
    p.restore();
}

QPainterPath starPath(const QPointF &centre, int points, double outer, double inner, double rotationDegrees)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        // 2*points vertices alternate between the outer and inner radius, 180/points degrees
        // apart. Five points give ten vertices 36 degrees apart; rotation -90 puts the first tip
        // at the top because y points down.
        const double a = qDegreesToRadians(rotationDegrees + i * 180.0 / points);
        const double rad = i % 2 == 0 ? outer : inner;
        const QPointF pt = centre + QPointF(rad * qCos(a), rad * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

void drawOutlinedText(QPainter &p, const QRectF &box, const QString &text, const QFont &font,
                      const QBrush &fill, const QColor &outline, double outlineWidth)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    // The text is laid out at the origin, then moved so its bounding rectangle is centred in box.
    path.translate(box.center() - b.center());
    p.save();
    // The outline is stroked first and the fill painted over it, covering the inner half of the
    // stroke. The visible outline is therefore half of outlineWidth.
    if (outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

QImage keyOnBlack(const QImage &sprite, const QColor &edge)
{
    // Premultiplied colours are already scaled by alpha, so adding edge times (255 - a)/255
    // composites the sprite over the edge colour.
    const QImage src = sprite.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.size(), QImage::Format_RGB32);
    out.setDevicePixelRatio(src.devicePixelRatio());
    for (int y = 0; y < src.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a = qAlpha(in[x]);
            // Pixels with alpha below 56 become pure black, the transparent key.
            if (a < 56) {
                dst[x] = qRgb(0, 0, 0);
                continue;
            }
            const int inv = 255 - a;
            // For example, alpha 128, premultiplied red 100 and edge red 200 give 100 +
            // 200*127/255 = 199.
            int r = qRed(in[x]) + edge.red() * inv / 255;
            int g = qGreen(in[x]) + edge.green() * inv / 255;
            int b = qBlue(in[x]) + edge.blue() * inv / 255;
            // Any kept pixel that comes out pure black is nudged to (0,0,1), so it isn't taken for
            // the key.
            if (r == 0 && g == 0 && b == 0)
                b = 1;
            dst[x] = qRgb(qMin(r, 255), qMin(g, 255), qMin(b, 255));
        }
    }
    return out;
}

QPainterPath roundedRect(const QRectF &r, double radius)
{
    QPainterPath path;
    // The same radius on both axes, in the same units as the rectangle.
    path.addRoundedRect(r, radius, radius);
    return path;
}
