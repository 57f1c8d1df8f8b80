#pragma once

#include <QImage>
#include <QList>
#include <QString>

/// One generated picture and where it goes under the resources folder.
struct Artwork
{
    QString path;   ///< relative to resources/, e.g. "pictures/board.png"
    QImage image;
};

/// Every picture of the game (tile strip, window pictures, icons), in the
/// format its file extension names, and after them each one's twin at twice
/// the size for high-density screens ("pictures/board@2x.png").
QList<Artwork> allArtwork();

/// The file contents for \a art in the format its extension names (24-bit
/// BMP, quality-90 JPEG, PNG with alpha only where the picture needs it);
/// empty if encoding fails.
QByteArray encodeArtwork(const Artwork &art);

/// The scalable application icon as SVG text.
QByteArray iconSvg();

/// Writes allArtwork() and the SVG icon under \a outDir; false on any failure.
bool writeArtwork(const QString &outDir);

/// Writes review sheets into \a dir; false on any failure.
bool writePreviews(const QString &dir);
