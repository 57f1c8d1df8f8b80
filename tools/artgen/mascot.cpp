/*
 * Draws the game's mascot on a 96-unit canvas, which newCanvas enlarges under a higher drawing
 * scale. Everything depends on paint order. The suit, the waving arm and hand, the collar and the
 * gold badge go down first. The antennae come next, and the head is painted over their bases.
 * Eyes, blush and mouth go last, on top of the head. Mirrored parts loop over side = -1 and 1
 * about x = 48.
 */
#include "pictures.h"

#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>

// Zibbo, the game's alien mascot: big eyes, two glowing antennae, a purple
// space suit and one hand raised to wave at the players.
QImage zibbo()
{
    QImage img = newCanvas(96, 96);
    QPainter p(&img);
    prepare(p);
    const QColor outline(16, 40, 30);

    // Suit and waving arm, behind the head.
    QPainterPath suit;
    // The suit's top edge reaches y = 64, under where the head ends at 68, so the head covers its
    // upper edge.
    suit.moveTo(26, 94);
    suit.cubicTo(24, 76, 32, 64, 48, 64);
    suit.cubicTo(64, 64, 72, 76, 70, 94);
    suit.closeSubpath();
    QLinearGradient sg(30, 64, 66, 94);
    sg.setColorAt(0, QColor(170, 120, 250));
    sg.setColorAt(1, QColor(70, 30, 150));
    p.setPen(QPen(QColor(30, 10, 60), 1.6));
    p.setBrush(sg);
    p.drawPath(suit);

    QPainterPath arm;
    arm.moveTo(66, 74);
    arm.quadTo(80, 70, 82, 56);
    // The arm is stroked twice: an 8.5-wide dark pen, then a 6-wide light pen along the same path,
    // which leaves a 1.25-unit outline on each side.
    p.setPen(QPen(QColor(30, 10, 60), 8.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arm);
    p.setPen(QPen(QColor(140, 90, 230), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arm);
    QRadialGradient hand(QPointF(81, 50), 8);
    hand.setColorAt(0, QColor(190, 255, 190));
    hand.setColorAt(1, QColor(60, 190, 100));
    p.setPen(QPen(outline, 1.3));
    p.setBrush(hand);
    p.drawEllipse(QPointF(82, 52), 5.2, 5.2);
    // Three rounded fingers, each rotated about the hand centre (82,52) by -32, 0 or 32 degrees.
    // Each reaches from 3 to 10.5 units above that centre, so they fan out above the palm.
    for (int i = -1; i <= 1; ++i) {
        p.save();
        p.translate(82, 52);
        p.rotate(i * 32);
        p.drawRoundedRect(QRectF(-1.8, -10.5, 3.6, 7.5), 1.8, 1.8);
        p.restore();
    }

    p.setPen(QPen(QColor(40, 40, 70), 1.2));
    p.setBrush(QColor(215, 220, 235));
    // The collar band spans y 62 to 68 and overlaps the suit's top edge.
    p.drawRoundedRect(QRectF(33, 62, 30, 6), 3, 3);
    p.setPen(Qt::NoPen);
    // The gold badge sits on the chest; drawSphere sets its own pen and brush.
    drawSphere(p, QPointF(48, 80), 5.5, QColor(255, 252, 200), QColor(250, 214, 50), QColor(150, 100, 10));

    // Antennae.
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath stalk;
        // Each stalk starts at y 20, below the skull's top at 15, so the head drawn later hides
        // where the stalk joins it.
        stalk.moveTo(48 + side * 9, 20);
        stalk.quadTo(48 + side * 12, 10, 48 + side * 19, 6);
        // Each stalk is stroked dark and wide, then green and narrow, to give it an outline.
        p.setPen(QPen(outline, 3.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stalk);
        p.setPen(QPen(QColor(90, 210, 120), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(stalk);
        const QPointF tip(48 + side * 19.5, 5.5);
        // A pink glow is drawn before the bulb, so it shows only around the bulb's edge.
        drawHalo(p, tip, 0, 7, QColor(255, 120, 220, 120));
        QRadialGradient bulb(tip + QPointF(-1, -1), 4.5);
        bulb.setColorAt(0, QColor(255, 240, 255));
        bulb.setColorAt(1, QColor(240, 60, 190));
        p.setPen(QPen(QColor(90, 10, 70), 1.0));
        p.setBrush(bulb);
        p.drawEllipse(tip, 3.8, 3.8);
    }

    // Head.
    QRadialGradient head(QPointF(40, 30), 38, QPointF(36, 24));
    head.setColorAt(0, QColor(205, 255, 195));
    head.setColorAt(0.5, QColor(100, 220, 120));
    head.setColorAt(1, QColor(30, 130, 80));
    p.setPen(QPen(outline, 1.8));
    p.setBrush(head);
    QPainterPath skull;
    // Four cubic curves trace a skull that is symmetric about x = 48, reaching from y 15 to 68 and
    // from x 18 to 78.
    skull.moveTo(48, 15);
    skull.cubicTo(72, 15, 80, 30, 78, 44);
    skull.cubicTo(76, 60, 62, 68, 48, 68);
    skull.cubicTo(34, 68, 20, 60, 18, 44);
    skull.cubicTo(16, 30, 24, 15, 48, 15);
    p.drawPath(skull);

    // Eyes, looking a little to the right and up at the board.
    for (int side = -1; side <= 1; side += 2) {
        const QPointF c(48 + side * 12, 39);
        p.setPen(QPen(outline, 1.4));
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(c, 9, 11);
        QRadialGradient iris(c + QPointF(2, -1), 6);
        iris.setColorAt(0, QColor(90, 60, 200));
        iris.setColorAt(1, QColor(30, 10, 90));
        p.setPen(Qt::NoPen);
        p.setBrush(iris);
        // The iris, then a pupil shifted 0.4 further right; the two white dots after them are
        // catch-lights.
        p.drawEllipse(c + QPointF(2.2, -0.8), 5.6, 6.6);
        p.setBrush(QColor(12, 6, 30));
        p.drawEllipse(c + QPointF(2.6, -0.8), 2.8, 3.4);
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(c + QPointF(0.4, -3.6), 2.1, 2.1);
        p.drawEllipse(c + QPointF(4.2, 1.8), 1.0, 1.0);
    }

    // Blush and smile.
    p.setBrush(QColor(255, 120, 160, 90));
    p.drawEllipse(QPointF(28, 54), 5, 3);
    p.drawEllipse(QPointF(68, 54), 5, 3);
    QPainterPath smile;
    // Two curves between the same end points: the lower one dips to a control point at y 63 and
    // the upper one to y 58. This closes an open-mouth shape that gets filled.
    smile.moveTo(40, 54);
    smile.quadTo(48, 63, 56, 54);
    smile.quadTo(48, 58, 40, 54);
    p.setPen(QPen(outline, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(120, 20, 50));
    p.drawPath(smile);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 120, 150));
    // The tongue is placed inside the lower half of the mouth.
    p.drawEllipse(QPointF(48, 58), 3, 1.6);
    p.end();
    return img;
}
