#include "artwork.h"

#include "sharppicture.h"

namespace {

const char *resourceOf(Artwork art)
{
    switch (art) {
    case Artwork::Background: return ":/pictures/main.jpg";
    case Artwork::Board: return ":/pictures/board.png";
    case Artwork::StartGame: return ":/pictures/startgame.png";
    case Artwork::Mascot: return ":/pictures/zibbie.png";
    case Artwork::Bubble: return ":/pictures/bubble.png";
    case Artwork::TrailPopup: return ":/pictures/bonus.png";
    case Artwork::TurnArrow: return ":/pictures/turn.png";
    case Artwork::Eyes: return ":/pictures/eyes.png";
    case Artwork::Clock: return ":/pictures/clock.png";
    case Artwork::Over: return ":/pictures/over.png";
    case Artwork::Winner: return ":/pictures/winner.png";
    }
    // Reached only for a value outside the enum; the empty path is then passed to loadPicture.
    return "";
}

} // namespace

QPixmap windowPicture(Artwork art)
{
    return QPixmap::fromImage(loadPicture(QString::fromLatin1(resourceOf(art))));
}

QImage tileStrip()
{
    QImage strip = loadPicture(QStringLiteral(":/tiles/default.bmp"));
    if (strip.isNull()) {
        // 576 x 48 keeps twelve 48-wide tile places, so code that cuts tiles from the strip still
        // finds each one.
        strip = QImage(576, 48, QImage::Format_RGB32);
        strip.fill(Qt::black);
    }
    return strip;
}
