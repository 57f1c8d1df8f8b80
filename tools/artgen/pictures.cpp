/*
 * Paints each window picture in drawing units on canvases from newCanvas, using the shared helpers
 * for stars, nebulae, spheres, sparkles and outlined text. The three full-area backgrounds start
 * black, get a vertical gradient, and are converted to RGB32 before they are returned, so they
 * carry no alpha. The icons, panels and buttons keep their transparent canvas. Every random star
 * field is seeded from a fixed value, so repeated runs give identical pixels. The two overlays
 * share glassPanel, and winnerPanel paints rays and stars over its result.
 */
#include "pictures.h"

#include "paint.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace {

// Top and bottom colours of the main background's gradient; the other backgrounds pass their own
// pair to fillSpace.
const QColor SpaceTop(6, 8, 22);
const QColor SpaceBottom(2, 3, 10);

// The gradient line runs from the area's top-left to its bottom-left, so the colour changes only
// with y and is constant across each row.
void fillSpace(QPainter &p, const QRectF &area, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(area, g);
}

// A framed, dark glass panel used by both overlays.
QImage glassPanel(const QColor &rim, const QColor &glow)
{
    QImage img = newCanvas(297, 65);
    QPainter p(&img);
    prepare(p);
    // Inset by half a unit, so the panel spans 0.5 to 296.5 by 0.5 to 64.5 and its antialiased
    // edge stays inside the 297 x 65 canvas.
    const QRectF outer(0.5, 0.5, 296, 64);
    QLinearGradient fill(0, 0, 0, 65);
    // Alpha 245 at every stop keeps the glass slightly see-through over whatever the overlay
    // covers.
    fill.setColorAt(0, QColor(16, 20, 48, 245));
    fill.setColorAt(0.5, QColor(6, 8, 26, 245));
    fill.setColorAt(1, QColor(12, 14, 38, 245));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(roundedRect(outer, 10));

    // Clipping to the rounded shape keeps the stars and the sheen out of the transparent corners.
    p.setClipPath(roundedRect(outer, 10));
    // Seeding from the rim colour gives each panel colour its own star pattern, so the two
    // overlays differ from each other but stay the same between runs.
    QRandomGenerator rng(rim.rgb());
    drawStars(p, outer, 40, rng, 0.6);
    // The sheen's centre is 30 units above the top edge, so only the lower part of its radius-160
    // disc reaches the panel: brightest along the top middle, fading toward the bottom.
    QRadialGradient sheen(QPointF(148, -30), 160);
    sheen.setColorAt(0, QColor(255, 255, 255, 40));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(sheen);
    p.drawRect(outer);
    // Clipping is turned off before the frame strokes, so the clip does not cut the stroked lines.
    p.setClipping(false);

    // Three strokes are laid from the outside in: a wide soft band at alpha 90, the sharp rim
    // line, and a faint inner line at alpha 80, each with a smaller corner radius as its inset
    // grows.
    QColor soft = glow;
    soft.setAlpha(90);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(soft, 3.5));
    p.drawPath(roundedRect(outer.adjusted(2, 2, -2, -2), 8.5));
    p.setPen(QPen(rim, 1.5));
    p.drawPath(roundedRect(outer.adjusted(1.5, 1.5, -1.5, -1.5), 9));
    QColor inner = rim;
    inner.setAlpha(80);
    p.setPen(QPen(inner, 1));
    p.drawPath(roundedRect(outer.adjusted(5, 5, -5, -5), 6));
    p.end();
    return img;
}

} // namespace

QImage boardBackground()
{
    QImage img = newCanvas(312, 312, Qt::black);
    QPainter p(&img);
    prepare(p);
    fillSpace(p, canvasArea(img), QColor(4, 5, 14), QColor(2, 2, 8));
    drawNebula(p, QPointF(90, 220), 150, QColor(40, 20, 90, 40));
    drawNebula(p, QPointF(240, 80), 130, QColor(10, 50, 90, 40));
    // A fixed seed makes the star field the same on every run; changing the seed or the count
    // moves every star.
    QRandomGenerator rng(312);
    drawStars(p, canvasArea(img), 170, rng, 0.8);

    // Each 52-pixel cell is a softly lit slot; tiles cover its inner 48 x 48,
    // so the frame shows in the 2-pixel margins between the tiles.
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            const QRectF cell(x * 52, y * 52, 52, 52);
            // The gradient is clear out to 75% of its radius of 36 (27 units) and reaches full
            // tint at 36, while the cell's corners lie about 36.8 from its centre, so the blue
            // tint gathers along the slot's edges and toward its corners.
            QRadialGradient inner(cell.center(), 36);
            inner.setColorAt(0, QColor(0, 0, 0, 0));
            inner.setColorAt(0.75, QColor(0, 0, 0, 0));
            inner.setColorAt(1, QColor(40, 70, 140, 34));
            p.setPen(Qt::NoPen);
            p.setBrush(inner);
            p.drawPath(roundedRect(cell.adjusted(1, 1, -1, -1), 6));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(70, 110, 190, 120), 1.0));
            p.drawPath(roundedRect(cell.adjusted(1, 1, -1, -1), 6));
            p.setPen(QPen(QColor(140, 180, 255, 45), 1.0));
            // A faint highlight 1.5 units below the slot's top, inset 7 units at each end to clear
            // the rounded corners.
            p.drawLine(cell.topLeft() + QPointF(7, 1.5), cell.topRight() + QPointF(-7, 1.5));
        }
    }
    p.end();
    // Dropping to RGB32 loses nothing, because the canvas started black and the space gradient
    // covered every pixel.
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage mainBackground()
{
    const int w = 705, h = 522;
    QImage img = newCanvas(w, h, Qt::black);
    QPainter p(&img);
    prepare(p);
    fillSpace(p, canvasArea(img), SpaceTop, SpaceBottom);

    // Quiet nebulae, mostly where the left column and the margins show.
    drawNebula(p, QPointF(60, 200), 190, QColor(70, 30, 120, 46));
    drawNebula(p, QPointF(20, 40), 120, QColor(20, 70, 130, 40));
    drawNebula(p, QPointF(330, 10), 220, QColor(30, 40, 110, 30));
    drawNebula(p, QPointF(690, 120), 200, QColor(90, 20, 90, 26));
    drawNebula(p, QPointF(600, 470), 260, QColor(10, 60, 90, 26));
    QRandomGenerator rng(705);
    drawStars(p, canvasArea(img), 520, rng, 0.75);

    // The edge of a large, dim planet at the left border.
    const QPointF planet(-36, 300);
    // Opacity is saved and restored around the sphere, so only the planet is dimmed.
    p.save();
    p.setOpacity(0.5);
    drawSphere(p, planet, 80, QColor(140, 130, 220), QColor(60, 50, 140), QColor(10, 8, 40));
    p.restore();
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage downloadPicture()
{
    const int w = 400, h = 150;
    QImage img = newCanvas(w, h, Qt::black);
    QPainter p(&img);
    prepare(p);
    fillSpace(p, canvasArea(img), QColor(10, 12, 34), QColor(2, 3, 12));
    drawNebula(p, QPointF(110, 75), 150, QColor(60, 30, 130, 70));
    drawNebula(p, QPointF(330, 40), 130, QColor(10, 80, 130, 60));
    QRandomGenerator rng(400);
    drawStars(p, canvasArea(img), 220, rng, 0.9);

    // Worlds of players joined by glowing links: playing together online.
    const QPointF worlds[] = {{40, 40}, {112, 104}, {175, 36}, {70, 122}, {205, 110}};
    // Parallel arrays: world i is drawn at worlds[i] with radius radii[i] and the light, base and
    // dark colours in colours[i].
    const QColor colours[][3] = {
        {QColor(255, 252, 200), QColor(250, 214, 50), QColor(150, 100, 10)},
        {QColor(190, 255, 220), QColor(40, 200, 130), QColor(8, 80, 60)},
        {QColor(255, 220, 160), QColor(245, 135, 35), QColor(120, 45, 5)},
        {QColor(240, 210, 255), QColor(165, 80, 235), QColor(60, 10, 110)},
        {QColor(255, 140, 130), QColor(205, 28, 40), QColor(70, 0, 12)},
    };
    const double radii[] = {15, 20, 13, 10, 14};
    // Each pair indexes two entries of worlds.
    const int links[][2] = {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 4}, {0, 2}};
    // The links are drawn before the spheres, so each sphere covers the ends of its lines. Each
    // link is a wide faint glow of width 4 with a thin dashed line on top.
    for (const auto &l : links) {
        p.setPen(QPen(QColor(120, 220, 255, 70), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(worlds[l[0]], worlds[l[1]]);
        p.setPen(QPen(QColor(200, 245, 255, 190), 1.2, Qt::DashLine, Qt::RoundCap));
        p.drawLine(worlds[l[0]], worlds[l[1]]);
    }
    for (int i = 0; i < 5; ++i)
        drawSphere(p, worlds[i], radii[i], colours[i][0], colours[i][1], colours[i][2]);

    QLinearGradient gold(0, 40, 0, 80);
    gold.setColorAt(0, QColor(255, 250, 210));
    gold.setColorAt(0.5, QColor(255, 210, 80));
    gold.setColorAt(1, QColor(230, 140, 30));
    // The text box starts at x 222, just right of the rightmost sphere, which reaches x 219 (205
    // plus radius 14).
    drawOutlinedText(p, QRectF(222, 28, 170, 44), QStringLiteral("QUENZAR"), boldFont(29), gold,
                     QColor(40, 10, 60), 3);
    drawOutlinedText(p, QRectF(222, 76, 170, 20), QStringLiteral("play online with others"), boldFont(12.5),
                     QColor(200, 235, 255), QColor(10, 20, 50), 2.5);
    drawSparkle(p, QPointF(385, 30), 7, QColor(255, 255, 255));
    drawSparkle(p, QPointF(236, 112), 4, QColor(200, 240, 255));
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

QImage turnArrow()
{
    // The outline sits on half-unit coordinates with a 1.4 pen and round joins. The tip at x 14.5
    // plus half the pen stays inside the 16-unit canvas.
    QImage img = newCanvas(16, 16);
    QPainter p(&img);
    prepare(p);
    QPainterPath arrow;
    arrow.moveTo(1.5, 5);
    arrow.lineTo(7.5, 5);
    arrow.lineTo(7.5, 1.5);
    arrow.lineTo(14.5, 8);
    arrow.lineTo(7.5, 14.5);
    arrow.lineTo(7.5, 11);
    arrow.lineTo(1.5, 11);
    arrow.closeSubpath();
    QLinearGradient g(0, 2, 0, 14);
    g.setColorAt(0, QColor(230, 255, 150));
    g.setColorAt(0.5, QColor(120, 240, 40));
    g.setColorAt(1, QColor(40, 150, 20));
    p.setPen(QPen(QColor(10, 40, 10), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(arrow);
    p.end();
    return img;
}

QImage eyesIcon()
{
    QImage img = newCanvas(18, 12);
    QPainter p(&img);
    prepare(p);
    for (int i = 0; i < 2; ++i) {
        // The eyes are centred at x 4.8 and 13.2. A half-width of 3.9 plus half the pen keeps both
        // within 0.4 to 17.6 of the 18-unit width.
        const QPointF c(4.8 + 8.4 * i, 6);
        p.setPen(QPen(QColor(20, 20, 40), 1.0));
        p.setBrush(QColor(250, 250, 255));
        p.drawEllipse(c, 3.9, 5.3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 50));
        // The pupil is shifted down and right and the small white glint sits near the centre, so
        // the eyes seem to look sideways.
        p.drawEllipse(c + QPointF(0.7, 0.8), 2.0, 2.6);
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(c + QPointF(0.1, -0.3), 0.7, 0.7);
    }
    p.end();
    return img;
}

QImage clockBar()
{
    QImage img = newCanvas(198, 10);
    QPainter p(&img);
    prepare(p);
    // The stops brighten the top and darken the bottom, so the flat bar reads as a rounded tube.
    QLinearGradient g(0, 0, 0, 10);
    g.setColorAt(0, QColor(200, 255, 255));
    g.setColorAt(0.3, QColor(60, 220, 240));
    g.setColorAt(0.7, QColor(20, 150, 200));
    g.setColorAt(1, QColor(10, 80, 140));
    p.fillRect(QRectF(0, 0, 198, 10), g);
    // Segment marks every six pixels, so the bar reads as an energy gauge
    // however far it has shrunk.
    for (int x = 5; x < 198; x += 6)
        p.fillRect(QRectF(x, 1, 1, 8), QColor(5, 40, 80, 110));
    // A light line on row 1 and a dark line on row 9 are drawn over the marks, so they run
    // unbroken along the whole bar.
    p.fillRect(QRectF(0, 1, 198, 1), QColor(255, 255, 255, 110));
    p.fillRect(QRectF(0, 9, 198, 1), QColor(0, 30, 60, 160));
    p.end();
    return img;
}

QImage overPanel()
{
    return glassPanel(QColor(120, 220, 255), QColor(40, 160, 255));
}

QImage winnerPanel()
{
    // Paints over a finished gold glass panel. The clip rectangle from 3 to 294 by 3 to 62 keeps
    // the rays inside the rim strokes.
    QImage img = glassPanel(QColor(255, 215, 90), QColor(255, 170, 30));
    QPainter p(&img);
    prepare(p);
    p.setClipPath(roundedRect(QRectF(3, 3, 291, 59), 8));
    // Faint rays from the centre behind the winner's name.
    QConicalGradient rays(QPointF(148.5, 32.5), 0);
    for (int i = 0; i < 24; ++i) {
        rays.setColorAt(i / 24.0, QColor(255, 220, 120, 28));
        rays.setColorAt((i + 0.5) / 24.0, QColor(255, 220, 120, 0));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(rays);
    p.drawRect(canvasArea(img));
    p.setClipping(false);
    // Stars at x 24 and 273 mirror each other across the 297-unit width. Each gradient centre sits
    // up and to the left of its star to suggest light from the upper left, and each sparkle sits
    // 11 units toward the panel's middle.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 24 : 273;
        QRadialGradient g(QPointF(x - 3, 28), 14);
        g.setColorAt(0, QColor(255, 255, 220));
        g.setColorAt(0.5, QColor(255, 205, 60));
        g.setColorAt(1, QColor(220, 120, 10));
        p.setPen(QPen(QColor(90, 40, 0), 1.2));
        p.setBrush(g);
        p.drawPath(starPath(QPointF(x, 32.5), 5, 13, 5.6));
        drawSparkle(p, QPointF(x + (side == 0 ? 11 : -11), 15), 4, QColor(255, 250, 220));
    }
    p.end();
    return img;
}

QImage speechBubble()
{
    QImage img = newCanvas(107, 47);
    QPainter p(&img);
    prepare(p);
    QPainterPath bubble = roundedRect(QRectF(1, 1, 105, 37), 12);
    QPainterPath tail;
    tail.moveTo(24, 35);
    tail.quadTo(24, 42, 16, 46);
    tail.quadTo(32, 44, 38, 35);
    tail.closeSubpath();
    // Uniting the tail with the bubble gives a single outline, so the pen draws no seam where they
    // join. The tail's tip at y 46 stays inside the 47-unit canvas.
    bubble = bubble.united(tail);
    QLinearGradient g(0, 0, 0, 40);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(222, 230, 245));
    p.setPen(QPen(QColor(70, 80, 130), 1.4));
    p.setBrush(g);
    p.drawPath(bubble);
    p.end();
    return img;
}

QImage startButton()
{
    QImage img = newCanvas(118, 71);
    QPainter p(&img);
    prepare(p);
    const QRectF r(1, 1, 116, 69);
    QLinearGradient g(0, 0, 0, 71);
    g.setColorAt(0, QColor(60, 50, 150));
    g.setColorAt(0.5, QColor(30, 20, 90));
    g.setColorAt(1, QColor(14, 10, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(roundedRect(r, 12));

    // Same order as the glass panel: clip to the button shape, paint stars, the planet and the
    // gloss inside it, then unclip before the rim strokes.
    p.setClipPath(roundedRect(r, 12));
    QRandomGenerator rng(118);
    drawStars(p, r, 30, rng, 0.8);
    // The planet at (100, 58) with radius 22 runs past the lower-right corner, and the clip cuts
    // it off there.
    drawSphere(p, QPointF(100, 58), 22, QColor(255, 220, 160), QColor(245, 135, 35), QColor(120, 45, 5));
    QLinearGradient gloss(0, 0, 0, 34);
    gloss.setColorAt(0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    // The gloss covers the top 34 units, about half the button's height, fading from alpha 70 to
    // clear.
    p.drawRect(QRectF(0, 0, 118, 34));
    p.setClipping(false);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(140, 200, 255, 120), 3));
    p.drawPath(roundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 10.5));
    p.setPen(QPen(QColor(200, 235, 255), 1.3));
    p.drawPath(roundedRect(r, 12));

    QLinearGradient gold(0, 10, 0, 60);
    gold.setColorAt(0, QColor(255, 252, 220));
    gold.setColorAt(0.5, QColor(255, 214, 80));
    gold.setColorAt(1, QColor(240, 150, 30));
    // Both words use the same gradient, but its coordinates are absolute, so the upper word gets
    // the paler part and the lower word the deeper gold.
    drawOutlinedText(p, QRectF(6, 9, 106, 28), QStringLiteral("START"), boldFont(24), gold, QColor(30, 10, 50), 3);
    drawOutlinedText(p, QRectF(6, 37, 106, 24), QStringLiteral("GAME"), boldFont(20), gold, QColor(30, 10, 50), 3);
    p.end();
    return img;
}

QImage trailPopup()
{
    QImage img = newCanvas(80, 32);
    QPainter p(&img);
    prepare(p);
    // A corner radius of 14.5 is half of the 29-unit height, so both ends are full semicircles.
    const QRectF r(1.5, 1.5, 77, 29);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, QColor(70, 30, 110, 240));
    g.setColorAt(1, QColor(24, 8, 50, 240));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(roundedRect(r, 14.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 180, 40, 110), 3));
    p.drawPath(roundedRect(r.adjusted(1, 1, -1, -1), 13.5));
    p.setPen(QPen(QColor(255, 225, 120), 1.3));
    p.drawPath(roundedRect(r, 14.5));
    drawSparkle(p, QPointF(9, 8), 4.5, QColor(255, 250, 220));
    drawSparkle(p, QPointF(72, 25), 3.5, QColor(255, 240, 180));
    p.end();
    return img;
}
