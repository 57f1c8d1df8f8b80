// quenzar-artgen: draws the game's artwork into the resources folder.
//
//   quenzar-artgen OUTDIR              write every picture, the tile strip and the icons
//   quenzar-artgen --preview DIR       write review sheets (zoomed strip, mock board,
//                                      mock window, colour-blindness simulations)

#include "artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    // Drawing needs fonts but no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);

    if (args.size() == 2 && args[0] == QLatin1String("--preview")) {
        QDir().mkpath(args[1]);
        return writePreviews(args[1]) ? 0 : 1;
    }
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        err << "usage: quenzar-artgen OUTDIR | --preview DIR\n";
        return 2;
    }
    return writeArtwork(args[0]) ? 0 : 1;
}
