/*
 * Writes preview images of the generated art into a folder, so it can be judged by eye: the tile
 * strip, mock boards, a mock main window built from the real pictures, a sprite sheet, and a
 * colour-vision sheet. writePreviews ANDs together the result of each save, so it still tries
 * every file but returns false if any one fails. The colour-vision check converts pixels to linear
 * RGB and applies a 3 x 3 row-major matrix to each one. It also prints the closest pair of tile
 * discs in L*a*b* for each vision mode to standard output.
 */
#include "artwork.h"

#include "paint.h"
#include "pictures.h"
#include "tiles.h"

#include <QDir>
#include <QTextStream>
#include <QtMath>

#include <array>

namespace {

using Matrix = std::array<double, 9>;

// Machado, Oliveira and Fernandes (2009) simulation matrices at full severity,
// applied to linear RGB.
const Matrix Deuteranopia = {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413,
                             -0.011820, 0.042940, 0.968881};
const Matrix Protanopia = {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216,
                           -0.003882, -0.048116, 1.051998};
const Matrix Tritanopia = {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602,
                           0.004733, 0.691367, 0.303900};
// All three rows hold the same luminance weights, so every output channel gets the same linear
// value and the pixel turns grey.
const Matrix Greyscale = {0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722};

// Decodes an sRGB byte to linear light. For example, 128 gives 0.502, then ((0.502 + 0.055) /
// 1.055)^2.4 ≈ 0.216.
double toLinear(int v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : qPow((c + 0.055) / 1.055, 2.4);
}

int fromLinear(double c)
{
    // The clamp is needed because the matrices have negative entries. For example, the first
    // deuteranopia row maps pure blue to -0.228, which is pinned to 0.
    c = qBound(0.0, c, 1.0);
    const double s = c <= 0.0031308 ? c * 12.92 : 1.055 * qPow(c, 1 / 2.4) - 0.055;
    return qBound(0, qRound(s * 255), 255);
}

QImage simulate(const QImage &src, const Matrix &m)
{
    // Converting first gives a detached opaque copy, so the loop can write through scanLine
    // without touching src. qRgb writes alpha 255.
    QImage out = src.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const double r = toLinear(qRed(line[x])), g = toLinear(qGreen(line[x])), b = toLinear(qBlue(line[x]));
            line[x] = qRgb(fromLinear(m[0] * r + m[1] * g + m[2] * b), fromLinear(m[3] * r + m[4] * g + m[5] * b),
                           fromLinear(m[6] * r + m[7] * g + m[8] * b));
        }
    }
    return out;
}

// CIE L*a*b* of an sRGB colour, for the distance table.
std::array<double, 3> toLab(double r, double g, double b)
{
    // Takes linear RGB. X and Z are divided by the white point, so linear white (1, 1, 1) maps to
    // L* 100 with a* and b* near 0.
    const double X = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double Z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? qPow(t, 1.0 / 3) : 7.787 * t + 16.0 / 116; };
    return {116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))};
}

// Mean L*a*b* colour of a tile's disc (radius 14 around its centre).
std::array<double, 3> discLab(const QImage &strip, int index)
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    // The 28 x 28 box from 10 to 37 holds the whole radius-14 disc around (24, 24). It always
    // contains the centre, so n is never zero.
    for (int y = 10; y < 38; ++y)
        for (int x = 10; x < 38; ++x)
            if ((x - 24) * (x - 24) + (y - 24) * (y - 24) <= 14 * 14) {
                // The tile's column starts at index * TileSize. Channels are averaged in linear
                // light before the conversion to L*a*b*.
                const QRgb c = strip.pixel(index * TileSize + x, y);
                r += toLinear(qRed(c));
                g += toLinear(qGreen(c));
                b += toLinear(qBlue(c));
                ++n;
            }
    return toLab(r / n, g / n, b / n);
}

QImage scaled(const QImage &img, int factor)
{
    // Nearest-neighbour scaling turns each pixel into a factor x factor block, so enlarged
    // previews show exact pixels without blur.
    return img.scaled(img.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Draws a marker the way the game does: its black pixels let the tile show.
void drawKeyed(QPainter &p, const QPoint &at, const QImage &marker)
{
    // Only pixels whose RGB is exactly black, whatever their alpha, become fully transparent.
    // Non-premultiplied ARGB32 lets the loop store 0 directly as transparent.
    QImage keyed = marker.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & 0xffffff) == 0)
                line[x] = 0;
    }
    p.drawImage(at, keyed);
}

// A 6 x 6 deal over the board background, with markers, blast marks, empty
// cells and a trail score label, as a running round looks.
QImage mockBoard(quint32 seed)
{
    // The board background comes back as RGB32. The premultiplied copy gives the painter a fast
    // format for drawing tiles with alpha over it.
    QImage board = boardBackground().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&board);
    prepare(p);
    QRandomGenerator rng(seed);
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            // Of 100 rolls, 0-7 leave the cell empty, 8-15 draw tile 0, 16-19 draw tile 6, and the
            // rest draw one of tiles 1-5. The generator is consumed only on some branches, so
            // changing these rules reshuffles every later cell for the same seed.
            const int roll = rng.bounded(100);
            // The 2-unit offset centres a 48-unit tile in its 52-unit cell.
            const QPoint at(x * 52 + 2, y * 52 + 2);
            if (roll < 8)
                continue;                       // cleared cell: background only
            const int tile = roll < 16 ? 0 : roll < 20 ? 6 : 1 + rng.bounded(5);
            p.drawImage(at, tileImage(tile));
            if (tile != 0 && rng.bounded(100) < 22)
                drawKeyed(p, at, tileImage(8 + rng.bounded(4)));
        }
    }
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    // The text sits in cell (2, 1), 4 units in from its corner, with the baseline 12 units lower.
    p.drawText(QPoint(2 * 52 + 4, 1 * 52 + 4 + 12), QStringLiteral("30"));
    p.end();
    return board;
}

QImage allMarkersBoard()
{
    // Every marker over every tile: the markers must read on all of them.
    QImage img = newCanvas(7 * 52, 5 * 52, Qt::black);
    QPainter p(&img);
    for (int t = 0; t < 7; ++t)
        for (int m = 0; m < 5; ++m) {
            const QPoint at(t * 52 + 2, m * 52 + 2);
            p.drawImage(at, tileImage(t));
            drawKeyed(p, at, tileImage(7 + m));
        }
    p.end();
    return img;
}

// drawText at a point places the text's baseline there, which is why callers add the pixel size to
// a row's top.
void label(QPainter &p, const QPointF &at, const QString &text, const QColor &color, int px, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(color);
    p.drawText(at, text);
}

// The main window as the game lays it out, to judge the pictures together.
QImage mockWindow(bool winner)
{
    QImage win = mainBackground().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&win);
    prepare(p);
    // The winner mock shows the start button and the winner panel; the other mock shows the
    // round-end panel.
    if (winner)
        p.drawImage(16, 40, startButton());
    label(p, QPointF(144, 22), QStringLiteral("Mission: 2  Ann's turn"), QColor(255, 255, 120), 13, true);
    // The frame is 314 units and starts one unit before the 312-unit board drawn at (145, 28),
    // leaving a one-unit border on every side.
    p.fillRect(QRect(144, 27, 314, 314), QColor(40, 60, 110));
    p.drawImage(145, 28, mockBoard(5));

    // Score panel.
    label(p, QPointF(470, 26), QStringLiteral("Trail Score: 60"), QColor(120, 255, 120), 12, true);
    label(p, QPointF(470, 46), QStringLiteral("Time: 57"), QColor(255, 255, 255), 12, true);
    // Only 171 of the bar's 198 units are copied, to show a clock that has partly run down.
    p.drawImage(470, 54, clockBar().copy(0, 0, 171, 10));
    for (int i = 0; i < 2; ++i) {
        const QRect box(478 + 90 * i, 80, 60, 72);
        p.setPen(QPen(QColor(90, 130, 200), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        label(p, QPointF(box.left() + 6, box.top() + 13), i == 0 ? QStringLiteral("Current") : QStringLiteral("Next"),
              QColor(180, 220, 255), 11);
        p.drawImage(box.left() + 6, box.top() + 18, tileImage(i == 0 ? 3 : 5));
    }
    label(p, QPointF(490, 186), QStringLiteral("Name"), QColor(160, 200, 255), 11, true);
    label(p, QPointF(600, 186), QStringLiteral("Total"), QColor(160, 200, 255), 11, true);
    label(p, QPointF(655, 186), QStringLiteral("Last"), QColor(160, 200, 255), 11, true);
    const char *names[] = {"Ann", "Bo", "Cyd", "Dee"};
    const char *totals[] = {"1240", "980", "660", "0"};
    for (int r = 0; r < 4; ++r) {
        const int y = 196 + 19 * r;
        if (r == 0)
            p.drawImage(470, y, turnArrow());
        // The eyes icon is 12 units tall against the arrow's 16, so it is offset by 2 to centre it
        // in the same row.
        if (r == 3)
            p.drawImage(470, y + 2, eyesIcon());
        label(p, QPointF(490, y + 12), QString::fromLatin1(names[r]), QColor(255, 255, 255), 12, r == 0);
        label(p, QPointF(600, y + 12), QString::fromLatin1(totals[r]), QColor(255, 255, 255), 12);
    }
    label(p, QPointF(470, 320), QStringLiteral("Missions Per Game: 3"), QColor(160, 200, 255), 11);
    p.drawImage(600, 296, trailPopup());
    label(p, QPointF(622, 318), QStringLiteral("+120"), QColor(255, 240, 150), 14, true);

    // Left column: bubble, mascot, phrase buttons.
    p.drawImage(14, 118, speechBubble());
    label(p, QPointF(24, 140), QStringLiteral("Bo  says: Wow!"), QColor(0, 0, 0), 11, true);
    p.drawImage(20, 166, zibbo());
    for (int i = 0; i < 10; ++i) {
        // Ten buttons in two columns 62 units apart and five rows 15 units apart: i % 2 picks the
        // column and i / 2 the row.
        const QRect b(10 + 62 * (i % 2), 266 + 15 * (i / 2), 58, 13);
        p.setPen(QPen(QColor(120, 120, 140), 1));
        p.setBrush(QColor(212, 208, 200));
        p.drawRect(b);
        label(p, QPointF(b.left() + 22, b.bottom() - 1), QStringLiteral("P%1").arg(i + 1), QColor(0, 0, 0), 10);
    }

    // Chat panel: a white log and the entry line.
    p.fillRect(QRect(8, 344, 692, 148), Qt::white);
    p.fillRect(QRect(8, 494, 692, 21), QColor(250, 250, 250));
    p.setPen(QColor(128, 128, 128));
    p.drawRect(QRect(8, 494, 691, 20));
    label(p, QPointF(12, 358), QStringLiteral("You are Connected."), QColor(0, 0, 255), 11);
    label(p, QPointF(12, 372), QStringLiteral("Ann has started a game."), QColor(0, 0, 255), 11);
    label(p, QPointF(12, 386), QStringLiteral("Bo chats: good luck all"), QColor(0, 0, 0), 11);

    if (winner) {
        p.drawImage(153, 128, winnerPanel());
        // Each line is drawn first in grey one unit down and right, then in green on top, which
        // gives a drop shadow.
        label(p, QPointF(232, 156), QStringLiteral("Ann"), QColor(192, 192, 192), 18, true);
        label(p, QPointF(231, 155), QStringLiteral("Ann"), QColor(0, 255, 0), 18, true);
        label(p, QPointF(200, 180), QStringLiteral("Has Won the Game!!"), QColor(192, 192, 192), 16, true);
        label(p, QPointF(199, 179), QStringLiteral("Has Won the Game!!"), QColor(0, 255, 0), 16, true);
    } else {
        p.drawImage(153, 128, overPanel());
        label(p, QPointF(240, 167), QStringLiteral("Out of Time!"), QColor(255, 255, 255), 17, true);
    }
    p.end();
    return win;
}

} // namespace


bool writePreviews(const QString &dir)
{
    const QDir out(dir);
    const QImage strip = tileStrip();
    // The same strip is saved at its own size and doubled by scaled.
    bool ok = strip.save(out.filePath(QStringLiteral("strip-100.png")));
    ok &= scaled(strip, 2).save(out.filePath(QStringLiteral("strip-200.png")));
    ok &= scaled(mockBoard(1), 2).save(out.filePath(QStringLiteral("board-200.png")));
    ok &= mockBoard(2).save(out.filePath(QStringLiteral("board-100.png")));
    ok &= scaled(allMarkersBoard(), 2).save(out.filePath(QStringLiteral("markers-200.png")));
    ok &= mainBackground().save(out.filePath(QStringLiteral("main.png")));
    ok &= downloadPicture().save(out.filePath(QStringLiteral("download.png")));
    ok &= mockWindow(false).save(out.filePath(QStringLiteral("window-over.png")));
    ok &= mockWindow(true).save(out.filePath(QStringLiteral("window-winner.png")));

    // The painter lives in its own block, so it finishes painting before the sheet is saved.
    QImage sheet = newCanvas(640, 420, QColor(30, 30, 40));
    {
        QPainter p(&sheet);
        p.drawImage(10, 10, scaled(zibbo(), 2));
        p.drawImage(220, 10, scaled(speechBubble(), 2));
        p.drawImage(220, 110, scaled(trailPopup(), 2));
        p.drawImage(400, 110, scaled(startButton(), 2).scaled(177, 106, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        p.drawImage(10, 210, scaled(eyesIcon(), 3));
        p.drawImage(80, 210, scaled(turnArrow(), 3));
        p.drawImage(140, 210, appIcon(48));
        p.drawImage(200, 180, appIcon(128).scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        p.drawImage(10, 290, scaled(clockBar(), 2));
        p.drawImage(10, 320, overPanel());
        p.drawImage(320, 320, winnerPanel());
    }
    ok &= sheet.save(out.filePath(QStringLiteral("sprites.png")));

    // Colour-vision sheet: the strip as seen with each deficiency, and a table
    // of the smallest colour distance between any two planets in each.
    const struct { const char *name; const Matrix *m; } visions[] = {
        {"normal", nullptr}, {"deuteranopia", &Deuteranopia}, {"protanopia", &Protanopia},
        {"tritanopia", &Tritanopia}, {"greyscale", &Greyscale}};
    // Five rows, one per vision mode. Each row is the strip doubled plus a 4-pixel gap, and row r
    // starts at r * (strip height * 2 + 4).
    QImage cb = newCanvas(strip.width() * 2, (strip.height() * 2 + 4) * 5, Qt::black);
    QPainter p(&cb);
    QTextStream report(stdout);
    report << "smallest L*a*b* distance between two planet discs (1..5):\n";
    int row = 0;
    for (const auto &v : visions) {
        // A null matrix stands for normal vision and uses the strip unchanged.
        const QImage seen = v.m ? simulate(strip, *v.m) : strip;
        p.drawImage(0, row * (strip.height() * 2 + 4), scaled(seen, 2));
        double smallest = 1e9;
        QString pair;
        // Checks each of the 10 pairs with a < b among tiles 1-5. The strict comparison keeps the
        // first pair found when distances tie.
        for (int a = 1; a <= 5; ++a)
            for (int b = a + 1; b <= 5; ++b) {
                const auto la = discLab(seen, a), lb = discLab(seen, b);
                const double d = qSqrt(qPow(la[0] - lb[0], 2) + qPow(la[1] - lb[1], 2) + qPow(la[2] - lb[2], 2));
                if (d < smallest) {
                    smallest = d;
                    pair = QStringLiteral("%1-%2").arg(a).arg(b);
                }
            }
        // The printed distance is the Euclidean L*a*b* distance, rounded to a whole number.
        report << "  " << v.name << ": " << qRound(smallest) << " (tiles " << pair << ")\n";
        ++row;
    }
    p.end();
    ok &= cb.save(out.filePath(QStringLiteral("colour-vision.png")));
    return ok;
}
