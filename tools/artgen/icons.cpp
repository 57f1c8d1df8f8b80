/*
 * Draws the application icon twice: as a raster at any size, and as hand-written SVG text. Both
 * use one 128-unit grid with the planet centred at (64,66), radius 38, and five wedges in the
 * Wedges colours. The raster paints back to front: the rear half of the tilted ring, then the
 * shaded planet, then the front half of the ring, then the sparkle, so the planet sits inside the
 * ring. The SVG uses clip rectangles to split the same ring into the same two halves.
 */
#include "artwork.h"
#include "pictures.h"

#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace {

// The five planet colours, in tile order.
const QColor Wedges[] = {QColor(250, 214, 50), QColor(40, 200, 130), QColor(245, 135, 35),
                         QColor(165, 80, 235), QColor(205, 28, 40)};

} // namespace

// The icon: the multicolor planet inside a gold ring, with a sparkle. Drawn on
// a 128-unit grid and scaled, so every size shows the same picture.
QImage appIcon(int size)
{
    QImage img = newCanvas(size, size);
    QPainter p(&img);
    prepare(p);
    // Maps the 128-unit grid onto the canvas; for size 48 the factor is 0.375.
    p.scale(size / 128.0, size / 128.0);
    const QPointF c(64, 66);
    const double r = 38;

    // Builds one half of the ring. A 62x18 ellipse minus a 48x11 one leaves an elliptical band,
    // and that band is cut to the lower half (front) or the upper half (back) of its own frame.
    // The frame is tilted by -22 degrees about the centre, and save/restore undoes the tilt for
    // later drawing.
    auto ring = [&](bool front) {
        p.save();
        p.translate(c);
        p.rotate(-22);
        QPainterPath band;
        band.addEllipse(QPointF(0, 0), 62, 18);
        QPainterPath inner;
        inner.addEllipse(QPointF(0, 0), 48, 11);
        band = band.subtracted(inner);
        QPainterPath half;
        half.addRect(front ? QRectF(-70, 0, 140, 30) : QRectF(-70, -30, 140, 30));
        band = band.intersected(half);
        QLinearGradient g(-62, 0, 62, 0);
        g.setColorAt(0, QColor(230, 150, 30));
        g.setColorAt(0.45, QColor(255, 240, 170));
        g.setColorAt(1, QColor(200, 110, 20));
        p.setPen(QPen(QColor(70, 30, 0), 2));
        p.setBrush(g);
        p.drawPath(band);
        p.restore();
    };

    ring(false);
    drawSphere(p, c, r, QColor(255, 255, 255), QColor(200, 200, 220), QColor(60, 60, 90), [&](QPainter &q) {
        q.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            QPainterPath pie;
            pie.moveTo(c);
            // Each wedge spans 72 degrees and runs clockwise from the top; wedge 0 goes from 90 to
            // 18 degrees. The rectangle is 2 units larger than the disc, so wedge edges overshoot
            // and drawSphere's clip trims them to the disc.
            pie.arcTo(QRectF(c.x() - r - 2, c.y() - r - 2, 2 * r + 4, 2 * r + 4), 90 - 72 * i, -72);
            pie.closeSubpath();
            q.setBrush(Wedges[i]);
            q.drawPath(pie);
        }
        // A nearly opaque white dot covers the point where all five wedges meet.
        q.setBrush(QColor(255, 255, 255, 230));
        q.drawEllipse(c, 7, 7);
    });
    ring(true);
    drawSparkle(p, QPointF(30, 28), 16, QColor(255, 255, 255));
    p.end();
    return img;
}

QByteArray iconSvg()
{
    // The same picture as appIcon(), written out by hand as SVG elements.
    QString wedges;
    const double cx = 64, cy = 66, r = 38;
    for (int i = 0; i < 5; ++i) {
        // SVG's y axis points down, so -90 degrees is the top, and each wedge steps 72 degrees
        // clockwise, matching appIcon. For i = 0 the arc runs from (64,26) to about (102.04,53.64)
        // on a radius of 40.
        const double a0 = qDegreesToRadians(-90.0 + 72 * i), a1 = qDegreesToRadians(-90.0 + 72 * (i + 1));
        // %5 is used twice, for the x and y radii. Sweep flag 1 draws the arc clockwise on screen,
        // and the coordinates are written with two decimals.
        wedges += QStringLiteral("    <path d=\"M%1,%2 L%3,%4 A%5,%5 0 0,1 %6,%7 Z\" fill=\"%8\"/>\n")
                      .arg(cx).arg(cy)
                      .arg(cx + (r + 2) * qCos(a0), 0, 'f', 2).arg(cy + (r + 2) * qSin(a0), 0, 'f', 2)
                      .arg(r + 2)
                      .arg(cx + (r + 2) * qCos(a1), 0, 'f', 2).arg(cy + (r + 2) * qSin(a1), 0, 'f', 2)
                      .arg(Wedges[i].name());
    }
    // %1 takes the wedge paths. The ring path holds both ellipses with fill-rule evenodd, so the
    // inner one cuts a hole. The back and front clip rectangles match the two halves in the ring
    // lambda.
    const QString svg = QStringLiteral(R"svg(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <title>Quenzar</title>
  <defs>
    <linearGradient id="ring" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#e6961e"/>
      <stop offset="0.45" stop-color="#fff0aa"/>
      <stop offset="1" stop-color="#c86e14"/>
    </linearGradient>
    <radialGradient id="shade" cx="0.32" cy="0.3" r="0.85">
      <stop offset="0" stop-color="#000000" stop-opacity="0"/>
      <stop offset="0.6" stop-color="#000000" stop-opacity="0"/>
      <stop offset="1" stop-color="#00000a" stop-opacity="0.6"/>
    </radialGradient>
    <radialGradient id="glint" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#ffffff" stop-opacity="0.7"/>
      <stop offset="1" stop-color="#ffffff" stop-opacity="0"/>
    </radialGradient>
    <clipPath id="disc"><circle cx="64" cy="66" r="38"/></clipPath>
    <clipPath id="back"><rect x="-70" y="-30" width="140" height="30"/></clipPath>
    <clipPath id="front"><rect x="-70" y="0" width="140" height="30"/></clipPath>
  </defs>
  <g transform="translate(64,66) rotate(-22)" clip-path="url(#back)">
    <path d="M-62,0 A62,18 0 1,0 62,0 A62,18 0 1,0 -62,0 Z M-48,0 A48,11 0 1,1 48,0 A48,11 0 1,1 -48,0 Z"
          fill="url(#ring)" fill-rule="evenodd" stroke="#461e00" stroke-width="2"/>
  </g>
  <g clip-path="url(#disc)">
%1    <circle cx="64" cy="66" r="7" fill="#ffffff" fill-opacity="0.9"/>
    <circle cx="64" cy="66" r="38" fill="url(#shade)"/>
    <circle cx="49.5" cy="50" r="16" fill="url(#glint)"/>
  </g>
  <g transform="translate(64,66) rotate(-22)" clip-path="url(#front)">
    <path d="M-62,0 A62,18 0 1,0 62,0 A62,18 0 1,0 -62,0 Z M-48,0 A48,11 0 1,1 48,0 A48,11 0 1,1 -48,0 Z"
          fill="url(#ring)" fill-rule="evenodd" stroke="#461e00" stroke-width="2"/>
  </g>
  <path d="M30,12 Q30,28 46,28 Q30,28 30,44 Q30,28 14,28 Q30,28 30,12 Z" fill="#ffffff"/>
</svg>
)svg").arg(wedges);
    return svg.toUtf8();
}
