/*
 * Renders the game's twelve 48 x 48 tile images, as listed in tiles.h, and joins them into one
 * strip. Each painter function draws on a canvas from newCanvas and sets it up with prepare.
 * Planets are built with drawSphere, and each passes a callback that paints that planet's surface
 * markings. Planet and blasted tiles go through finish, which flattens them onto black. Marker
 * tiles (rocket, bomb, multipliers) are passed to keyOnBlack together with MarkerEdge. tileImage
 * maps a strip index to its painter, and tileStrip draws every index side by side.
 */
#include "tiles.h"

#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace {

// Centre of a 48 x 48 tile; every planet and the blasted burst place their shapes as offsets from
// this point.
const QPointF Centre(24, 24);

// The dark rim of every bonus marker; blended into the marker's soft edge so
// the marker stands out on any planet beneath it.
const QColor MarkerEdge(22, 16, 38);

// Paints the transparent canvas over a canvas made with Qt::black, so every uncovered pixel ends
// up black. The RGB32 conversion then drops alpha, which yields the opaque picture on black that
// tiles.h promises.
QImage finish(const QImage &canvas)
{
    QImage out = newCanvas(TileSize, TileSize, Qt::black);
    QPainter p(&out);
    p.drawImage(0, 0, canvas);
    p.end();
    return out.convertToFormat(QImage::Format_RGB32);
}

// Blasted cell: a dim scorch burst with a few embers, quiet enough that the
// planets still on the board stand out, clear enough to show the trail.
QImage blasted()
{
    QImage img = newCanvas(TileSize, TileSize);
    QPainter p(&img);
    prepare(p);
    // The fixed seed gives the same scorch and embers on every run. Every rng call below draws
    // from one sequence, so adding or moving a draw changes every later random value.
    QRandomGenerator rng(7);

    QPainterPath burst;
    const int tips = 11;
    // Builds 22 vertices that alternate outer tips (radius 17 to just under 21) and inner notches
    // (8 to just under 11), giving 11 spikes. The 0.2 rad offset keeps the first tip off the
    // horizontal axis.
    for (int i = 0; i < tips * 2; ++i) {
        const double a = 2 * M_PI * i / (tips * 2) + 0.2;
        const double rad = i % 2 == 0 ? 17 + rng.bounded(4.0) : 8 + rng.bounded(3.0);
        const QPointF pt = Centre + QPointF(rad * qCos(a), rad * qSin(a));
        if (i == 0)
            burst.moveTo(pt);
        else
            burst.lineTo(pt);
    }
    burst.closeSubpath();
    QRadialGradient scorch(Centre, 20);
    scorch.setColorAt(0, QColor(150, 80, 40));
    scorch.setColorAt(0.35, QColor(88, 44, 30));
    scorch.setColorAt(0.75, QColor(44, 24, 22));
    scorch.setColorAt(1, QColor(20, 12, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(scorch);
    p.drawPath(burst);

    p.setPen(QPen(QColor(120, 70, 50, 120), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(Centre, 13, 13);

    // Nine embers, each 9 to 21 from the centre. Green runs 140..219 and alpha 150..229, so embers
    // range from orange to yellow and vary in brightness.
    drawHalo(p, Centre, 0, 8, QColor(255, 150, 60, 110));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        const double a = rng.bounded(2 * M_PI);
        const double rad = 9 + rng.bounded(12.0);
        p.setBrush(QColor(255, 140 + rng.bounded(80), 60, 150 + rng.bounded(80)));
        const double s = 0.7 + rng.bounded(0.8);
        p.drawEllipse(Centre + QPointF(rad * qCos(a), rad * qSin(a)), s, s);
    }
    p.end();
    return finish(img);
}

// Yellow: a banded gas giant with a storm spot (cue: horizontal bands).
QImage yellowPlanet()
{
    QImage img = newCanvas(TileSize, TileSize);
    QPainter p(&img);
    prepare(p);
    const double r = 17.5;
    drawSphere(p, Centre, r, QColor(255, 252, 200), QColor(250, 214, 50), QColor(150, 100, 10),
               [&](QPainter &q) {
                   // The disc's height of 2r = 35 is cut into 7 strips, each h = 5 tall. Only the
                   // odd strips (1, 3, 5) get a dark band, so dark and light bands alternate. Each
                   // band's edges bow down, passing through y0 + 1.5 at the centre because the
                   // control point is 3 below.
                   const double top = Centre.y() - r;
                   const double h = 2 * r / 7;
                   for (int i = 0; i < 7; ++i) {
                       if (i % 2 == 0)
                           continue;
                       const double y0 = top + i * h, y1 = y0 + h;
                       QPainterPath band;
                       band.moveTo(Centre.x() - r, y0);
                       band.quadTo(Centre.x(), y0 + 3, Centre.x() + r, y0);
                       band.lineTo(Centre.x() + r, y1);
                       band.quadTo(Centre.x(), y1 + 3, Centre.x() - r, y1);
                       band.closeSubpath();
                       q.setPen(Qt::NoPen);
                       q.setBrush(QColor(195, 125, 15, 160));
                       q.drawPath(band);
                   }
                   q.setBrush(QColor(255, 250, 215, 110));
                   // A thin pale streak 1 below the top of strip 2, which is a light strip between
                   // two dark bands.
                   q.drawRect(QRectF(Centre.x() - r, top + 2 * h + 1, 2 * r, 1.2));
                   // Storm spot, right of and below the centre, with a smaller light core offset
                   // up and left.
                   q.setBrush(QColor(170, 70, 20, 220));
                   q.drawEllipse(QPointF(Centre.x() + 6, Centre.y() + 5.5), 4.2, 2.4);
                   q.setBrush(QColor(255, 200, 120, 160));
                   q.drawEllipse(QPointF(Centre.x() + 5.4, Centre.y() + 5.0), 1.8, 1.0);
               });
    p.end();
    return finish(img);
}

// Green: a ringed planet (cue: the tilted ring, a wide silhouette).
QImage greenPlanet()
{
    QImage img = newCanvas(TileSize, TileSize);
    QPainter p(&img);
    prepare(p);
    const double r = 13.5;
    const double tilt = -20;

    // Draws one half of the ring in a frame rotated by tilt. The band is the outer ellipse minus
    // the inner one, cut to the lower half (front) or the upper half (back).
    auto ring = [&](bool front) {
        p.save();
        p.translate(Centre);
        p.rotate(tilt);
        QPainterPath band;
        band.addEllipse(QPointF(0, 0), 22.5, 7.2);
        QPainterPath inner;
        inner.addEllipse(QPointF(0, 0), 17.5, 4.6);
        band = band.subtracted(inner);
        QPainterPath half;
        if (front)
            half.addRect(QRectF(-30, 0, 60, 20));
        else
            half.addRect(QRectF(-30, -20, 60, 20));
        band = band.intersected(half);
        QLinearGradient g(-22, 0, 22, 0);
        g.setColorAt(0, QColor(150, 230, 205));
        g.setColorAt(0.45, QColor(235, 255, 245));
        g.setColorAt(1, QColor(110, 180, 165));
        p.setPen(QPen(QColor(20, 60, 50, 200), 0.8));
        p.setBrush(g);
        p.drawPath(band);
        p.setPen(QPen(QColor(30, 110, 90, 170), 0.9));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in 1/16 degree. Starting at 180° and sweeping 180° counterclockwise
        // covers the lower, front half of the inner groove, and starting at 0° covers the upper,
        // back half.
        p.drawArc(QRectF(-20, -5.9, 40, 11.8), front ? 180 * 16 : 0, 180 * 16);
        p.restore();
    };

    // Order matters. The back half goes first so the sphere covers it, and the front half goes
    // last so it crosses over the planet.
    ring(false);
    drawSphere(p, Centre, r, QColor(190, 255, 220), QColor(40, 200, 130), QColor(8, 80, 60),
               [&](QPainter &q) {
                   q.save();
                   q.translate(Centre);
                   // Two dark stripes rotated by the same tilt as the ring, so they run parallel
                   // to it.
                   q.rotate(tilt);
                   q.setPen(Qt::NoPen);
                   q.setBrush(QColor(10, 110, 80, 120));
                   q.drawRect(QRectF(-r, -6, 2 * r, 2.4));
                   q.drawRect(QRectF(-r, 5, 2 * r, 2.0));
                   q.restore();
               });
    ring(true);
    p.end();
    return finish(img);
}

// Orange: a rocky, cratered world (cue: round craters).
QImage orangePlanet()
{
    QImage img = newCanvas(TileSize, TileSize);
    QPainter p(&img);
    prepare(p);
    const double r = 17.5;
    drawSphere(p, Centre, r, QColor(255, 235, 180), QColor(252, 150, 40), QColor(130, 55, 5),
               [&](QPainter &q) {
                   struct Crater { double x, y, rad; };
                   // Crater centres are offsets from Centre and all fall within radius 17.5. Each
                   // gets a dark floor, a deeper inner floor nudged up-left, and a light rim arc
                   // from -100° spanning 150° (angles in 1/16 degree).
                   const Crater craters[] = {{-6, -5, 4.6}, {6, -9, 3.0}, {7.5, 4, 4.2},
                                             {-5, 9, 3.2}, {-12.5, 2, 2.4}, {1, 0, 2.0},
                                             {12, -3, 1.8}};
                   q.setBrush(Qt::NoBrush);
                   for (const auto &c : craters) {
                       const QPointF at = Centre + QPointF(c.x, c.y);
                       q.setPen(Qt::NoPen);
                       q.setBrush(QColor(150, 60, 10, 210));
                       q.drawEllipse(at, c.rad, c.rad);
                       q.setBrush(QColor(110, 40, 5, 150));
                       q.drawEllipse(at + QPointF(-0.5, -0.5), c.rad * 0.7, c.rad * 0.7);
                       q.setBrush(Qt::NoBrush);
                       q.setPen(QPen(QColor(255, 215, 150, 210), 0.9));
                       q.drawArc(QRectF(at.x() - c.rad, at.y() - c.rad, 2 * c.rad, 2 * c.rad), -100 * 16, 150 * 16);
                   }
               });
    p.end();
    return finish(img);
}

// Purple: a swirled world with its own small moon (cue: the moon).
QImage purplePlanet()
{
    QImage img = newCanvas(TileSize, TileSize);
    QPainter p(&img);
    prepare(p);
    const double r = 15.5;
    // The planet is shifted to (22, 26) to leave room for the moon at (39.5, 8.5). The centres are
    // about 24.7 apart, which is more than 15.5 + 5.2 = 20.7, so moon and planet never overlap.
    // The moon's edge reaches 44.7 and 3.3, which stays inside the tile.
    const QPointF c = Centre + QPointF(-2, 2);
    drawSphere(p, c, r, QColor(240, 210, 255), QColor(165, 80, 235), QColor(60, 10, 110),
               [&](QPainter &q) {
                   q.setBrush(Qt::NoBrush);
                   // Three swirl arcs grow in radius (5, 9.5, 14) and shrink in opacity (150, 120,
                   // 90) and width (1.8, 1.5, 1.2). Their start angles step by 40°, so the arcs
                   // fan around the planet.
                   for (int i = 0; i < 3; ++i) {
                       q.setPen(QPen(QColor(230, 190, 255, 150 - 30 * i), 1.8 - 0.3 * i, Qt::SolidLine, Qt::RoundCap));
                       const double rr = 5 + 4.5 * i;
                       q.drawArc(QRectF(c.x() - rr, c.y() - rr * 0.6, 2 * rr, 1.2 * rr), (20 + 40 * i) * 16, 200 * 16);
                   }
                   q.setPen(Qt::NoPen);
                   q.setBrush(QColor(90, 20, 150, 130));
                   q.drawEllipse(c + QPointF(3, 4), 3.0, 2.0);
               });
    const QPointF moon = Centre + QPointF(15.5, -15.5);
    drawSphere(p, moon, 5.2, QColor(255, 255, 255), QColor(200, 195, 225), QColor(90, 85, 120),
               [&](QPainter &q) {
                   q.setPen(Qt::NoPen);
                   q.setBrush(QColor(120, 110, 150, 170));
                   q.drawEllipse(moon + QPointF(1.2, 1.0), 1.4, 1.4);
               });
    p.end();
    return finish(img);
}

// Red: a volcanic world split by glowing lava cracks (cue: bright cracks on a
// dark body).
QImage redPlanet()
{
    QImage img = newCanvas(TileSize, TileSize);
    QPainter p(&img);
    prepare(p);
    const double r = 17.5;
    drawSphere(p, Centre, r, QColor(245, 110, 110), QColor(175, 16, 34), QColor(55, 0, 10),
               [&](QPainter &q) {
                   // Crack polylines are offsets from Centre. Branches begin at points taken from
                   // earlier cracks, (-5, -8), (4, 3) and (-3, 0), so the cracks join into one
                   // network.
                   const QList<QList<QPointF>> cracks = {
                       {{-18, -5}, {-10, -3}, {-5, -8}, {2, -7}, {6, -13}, {9, -18}},
                       {{-5, -8}, {-3, 0}, {4, 3}, {11, -1}, {18, 1}},
                       {{4, 3}, {2, 10}, {7, 14}, {6, 19}},
                       {{-3, 0}, {-11, 7}, {-14, 13}},
                   };
                   // Every crack gets its wide translucent glow in pass 0 before any bright core
                   // in pass 1, so no glow is painted over another crack's core.
                   for (int pass = 0; pass < 2; ++pass) {
                       q.setPen(pass == 0 ? QPen(QColor(255, 90, 0, 95), 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                                          : QPen(QColor(255, 205, 80), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                       q.setBrush(Qt::NoBrush);
                       for (const auto &crack : cracks) {
                           QPainterPath path;
                           path.moveTo(Centre + crack.first());
                           for (int i = 1; i < crack.size(); ++i)
                               path.lineTo(Centre + crack[i]);
                           q.drawPath(path);
                       }
                   }
               });
    p.end();
    return finish(img);
}

// Multicolor: a pinwheel of all five colours with a white sparkle; matches
// any colour.
QImage multiPlanet()
{
    QImage img = newCanvas(TileSize, TileSize);
    QPainter p(&img);
    prepare(p);
    const double r = 17.5;
    // Five wedge colours, ordered yellow, green, orange, purple, red like the planet tiles.
    const QColor colours[] = {QColor(250, 214, 50), QColor(40, 200, 130), QColor(245, 135, 35),
                              QColor(165, 80, 235), QColor(205, 28, 40)};
    drawSphere(p, Centre, r, QColor(255, 255, 255), QColor(200, 200, 220), QColor(60, 60, 90),
               [&](QPainter &q) {
                   q.setPen(Qt::NoPen);
                   for (int i = 0; i < 5; ++i) {
                       // Each wedge curls like a pinwheel blade.
                       QPainterPath blade;
                       // Wedge i spans 72° from -90° + 72i, so wedge 0 starts straight up and the
                       // five wedges cover the full circle. R = 19.5 overshoots the sphere radius
                       // by 2.
                       const double a0 = qDegreesToRadians(-90.0 + 72 * i);
                       const double a1 = qDegreesToRadians(-90.0 + 72 * (i + 1));
                       const double am = (a0 + a1) / 2 + 0.5;
                       const double R = r + 2;
                       blade.moveTo(Centre);
                       blade.quadTo(Centre + QPointF(R * 0.6 * qCos(am - 0.9), R * 0.6 * qSin(am - 0.9)),
                                    Centre + QPointF(R * qCos(a0), R * qSin(a0)));
                       // arcTo measures angles counterclockwise on screen, while a0 increases
                       // clockwise with y pointing down. Negating the start angle and sweeping
                       // -72° follows the same direction as a0 to a1.
                       blade.arcTo(QRectF(Centre.x() - R, Centre.y() - R, 2 * R, 2 * R),
                                   -qRadiansToDegrees(a0), -72);
                       // The two curved sides use control points turned 0.9 rad back from the
                       // blade's shifted middle angle, so every blade bends the same way, like a
                       // pinwheel.
                       blade.quadTo(Centre + QPointF(R * 0.6 * qCos(am + 72 * M_PI / 180 - 0.9),
                                                     R * 0.6 * qSin(am + 72 * M_PI / 180 - 0.9)),
                                    Centre);
                       q.setBrush(colours[i]);
                       q.drawPath(blade);
                   }
                   // A white ring and disc at the hub cover the point where the five blade tips
                   // meet.
                   q.setPen(QPen(QColor(255, 255, 255, 170), 0.9));
                   q.setBrush(Qt::NoBrush);
                   q.drawEllipse(Centre, 4.0, 4.0);
                   q.setPen(Qt::NoPen);
                   q.setBrush(QColor(255, 255, 255, 235));
                   q.drawEllipse(Centre, 3.0, 3.0);
               });
    drawSparkle(p, Centre + QPointF(-11, -12), 6.5, QColor(255, 255, 255));
    drawSparkle(p, Centre + QPointF(13, 13), 3.5, QColor(255, 255, 230));
    p.end();
    return finish(img);
}

// Transport: a small rocket flying up to the right, in the lower-right corner.
QImage transport()
{
    QImage img = newCanvas(TileSize, TileSize);
    QPainter p(&img);
    prepare(p);
    // Local frame: the rocket is modelled pointing up, with its nose at y = -14. Rotating by 45°
    // on screen points it up-right around (34.5, 34.5).
    p.translate(34.5, 34.5);
    p.rotate(45);

    // The flame is drawn first so the body, painted later, covers its top.
    QPainterPath flame;
    flame.moveTo(-3.2, 7);
    flame.quadTo(0, 19, 3.2, 7);
    flame.closeSubpath();
    QLinearGradient fg(0, 7, 0, 16);
    fg.setColorAt(0, QColor(255, 250, 190));
    fg.setColorAt(0.5, QColor(255, 170, 40));
    fg.setColorAt(1, QColor(230, 60, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(fg);
    p.drawPath(flame);

    QPainterPath fins;
    fins.moveTo(-4.2, 0);
    fins.lineTo(-8.5, 8.5);
    fins.lineTo(-3.5, 7);
    fins.closeSubpath();
    fins.moveTo(4.2, 0);
    fins.lineTo(8.5, 8.5);
    fins.lineTo(3.5, 7);
    fins.closeSubpath();
    QPainterPath body;
    body.moveTo(0, -14);
    body.cubicTo(4.5, -10, 5, -5, 4.6, 7.5);
    body.lineTo(-4.6, 7.5);
    body.cubicTo(-5, -5, -4.5, -10, 0, -14);
    body.closeSubpath();
    QPainterPath shape = body.united(fins);

    // The outline of body plus fins is stroked before the fills. The fills then cover the inner
    // half of the 2.2 pen, which leaves a 1.1 dark rim outside the shape.
    p.setPen(QPen(MarkerEdge, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 50, 60));
    p.drawPath(fins);
    QLinearGradient bg(-5, 0, 5, 0);
    bg.setColorAt(0, QColor(255, 255, 255));
    bg.setColorAt(0.6, QColor(215, 220, 235));
    bg.setColorAt(1, QColor(140, 150, 175));
    p.setBrush(bg);
    p.drawPath(body);
    // The nose cap is an open path painted with no pen, and the fill closes it across y = -7.2.
    QPainterPath nose;
    nose.moveTo(0, -14);
    nose.cubicTo(3.2, -11.2, 4.0, -9, 4.3, -7.2);
    nose.lineTo(-4.3, -7.2);
    nose.cubicTo(-4.0, -9, -3.2, -11.2, 0, -14);
    p.setBrush(QColor(230, 50, 60));
    p.drawPath(nose);
    p.setPen(QPen(QColor(255, 255, 255), 0.9));
    p.setBrush(QColor(60, 190, 255));
    p.drawEllipse(QPointF(0, -2), 2.4, 2.4);
    p.end();
    return keyOnBlack(img, MarkerEdge);
}

// Bomb: a round bomb with a lit fuse, in the lower-right corner.
QImage bomb()
{
    QImage img = newCanvas(TileSize, TileSize);
    QPainter p(&img);
    prepare(p);
    // Bomb body centre. With r = 9.5 it reaches x = 43 and y = 45, close to the lower-right edge.
    const QPointF c(33.5, 35.5);
    const double r = 9.5;

    QPainterPath fuse;
    fuse.moveTo(c + QPointF(6.2, -6.2));
    fuse.cubicTo(c + QPointF(9, -10), c + QPointF(8, -13), c + QPointF(11.5, -14.5));
    // The dark wide fuse and a dark disc 1.3 larger than the body are laid down first. The light
    // fuse and the body drawn over them leave a dark rim around both.
    p.setPen(QPen(MarkerEdge, 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fuse);
    p.setPen(Qt::NoPen);
    p.setBrush(MarkerEdge);
    p.drawEllipse(c, r + 1.3, r + 1.3);

    p.setPen(QPen(QColor(225, 200, 150), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(fuse);

    // The focal point is shifted up-left, so the highlight sits toward the upper left.
    QRadialGradient g(c + QPointF(-3.5, -3.5), r * 1.5, c + QPointF(-3.5, -3.5));
    g.setColorAt(0, QColor(150, 155, 185));
    g.setColorAt(0.35, QColor(70, 74, 98));
    g.setColorAt(1, QColor(30, 32, 46));
    p.setPen(QPen(QColor(180, 185, 215), 1.0));
    p.setBrush(g);
    p.drawEllipse(c, r, r);

    // A cap rotated 45° about the centre sits on the body's upper-right edge, which is where the
    // fuse begins at (+6.2, -6.2).
    p.save();
    p.translate(c);
    p.rotate(45);
    p.setPen(QPen(MarkerEdge, 0.8));
    p.setBrush(QColor(150, 155, 175));
    p.drawRoundedRect(QRectF(-3.2, -r - 2.6, 6.4, 4.2), 1, 1);
    p.restore();

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(c + QPointF(-4, -4), 2.2, 1.5);

    // The spark sits just beyond the fuse end at (+11.5, -14.5).
    const QPointF spark = c + QPointF(11.8, -14.8);
    drawHalo(p, spark, 0, 5.5, QColor(255, 170, 40, 170));
    p.setBrush(QColor(255, 240, 120));
    p.drawPath(starPath(spark, 6, 4.6, 1.7, -90));
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(spark, 1.1, 1.1);
    p.end();
    return keyOnBlack(img, MarkerEdge);
}

// 2x: a cyan pill; 3x: a gold star burst. Distinct shape and text for each.
QImage multiplier(int factor)
{
    QImage img = newCanvas(TileSize, TileSize);
    QPainter p(&img);
    prepare(p);
    const QString text = QStringLiteral("%1x").arg(factor);
    // Factor 2 gets the pill, and any other factor falls to the star-burst branch.
    if (factor == 2) {
        // The pill is 16 tall with corner radius 8, so its ends are full semicircles. Both draws
        // use the same path, first the dark 2.4 stroke and then the fill with a thin light pen
        // over it.
        const QRectF pill(21.5, 30.5, 25, 16);
        p.setPen(QPen(MarkerEdge, 2.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(roundedRect(pill, 8));
        QLinearGradient g(0, pill.top(), 0, pill.bottom());
        g.setColorAt(0, QColor(190, 245, 255));
        g.setColorAt(0.5, QColor(60, 190, 245));
        g.setColorAt(1, QColor(20, 110, 210));
        p.setPen(QPen(QColor(240, 252, 255), 1.1));
        p.setBrush(g);
        p.drawPath(roundedRect(pill, 8));
        drawOutlinedText(p, pill.adjusted(0, 0, 0, 0.5), text, boldFont(12.5), QColor(10, 30, 80),
                         QColor(255, 255, 255, 140), 1.6);
    } else {
        const QPointF c(34.5, 34.5);
        const QPainterPath burst = starPath(c, 10, 13, 10.2, -90);
        // The burst is drawn twice: first a dark wide stroke, then a gradient fill with a light
        // pen, which leaves a dark rim.
        p.setPen(QPen(MarkerEdge, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(burst);
        QRadialGradient g(c + QPointF(-3, -4), 15);
        g.setColorAt(0, QColor(255, 250, 200));
        g.setColorAt(0.5, QColor(255, 200, 50));
        g.setColorAt(1, QColor(225, 110, 10));
        p.setPen(QPen(QColor(255, 250, 220), 1.0));
        p.setBrush(g);
        p.drawPath(burst);
        drawOutlinedText(p, QRectF(c.x() - 10, c.y() - 8, 20, 16.5), text, boldFont(12.5), QColor(90, 20, 0),
                         QColor(255, 255, 220, 150), 1.6);
    }
    p.end();
    return keyOnBlack(img, MarkerEdge);
}

} // namespace

QImage tileImage(int index)
{
    // Index 7 and every index outside 0..11 fall to default and yield an all-black tile.
    switch (index) {
    case 0: return blasted();
    case 1: return yellowPlanet();
    case 2: return greenPlanet();
    case 3: return orangePlanet();
    case 4: return purplePlanet();
    case 5: return redPlanet();
    case 6: return multiPlanet();
    case 8: return transport();
    case 9: return bomb();
    case 10: return multiplier(2);
    case 11: return multiplier(3);
    default: {
        // Image 7 is the "no marker" entry of the marker list: all black, so
        // that drawing it over a tile shows the tile unchanged.
        return newCanvas(TileSize, TileSize, Qt::black).convertToFormat(QImage::Format_RGB32);
    }
    }
}

QImage tileStrip()
{
    // The strip is TileSize * TileCount = 576 wide. Tile i is placed at x = 48i.
    QImage strip = newCanvas(TileSize * TileCount, TileSize, Qt::black).convertToFormat(QImage::Format_RGB32);
    QPainter p(&strip);
    for (int i = 0; i < TileCount; ++i)
        p.drawImage(i * TileSize, 0, tileImage(i));
    p.end();
    return strip;
}
