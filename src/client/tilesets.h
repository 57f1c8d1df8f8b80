#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

// Custom tile sets: bitmap strips of twelve 48 x 48 images side by side
// (576 x 48), kept as "NAME.bmp" in the tile folders. A set's name is its file
// name without ".bmp".

// One tile set found in a tile folder.
struct TileSet {
    QString name;
    QString path;
};

/** The sets in `folders`, folder by folder, sorted by name within each; a name met again in a later folder is skipped. */
std::vector<TileSet> findTileSets(const QStringList &folders);

/** The file of the set called `name`, or an empty text when no folder holds it. */
QString tileSetFile(const QStringList &folders, const QString &name);

// What reading a strip gave: the picture, or why there is none.
struct TileStrip {
    static constexpr int StripWidth = 576;
    static constexpr int StripHeight = 48;

    QImage strip;
    QString error; // empty when the strip was read
};

/** Reads a tile strip; a file that is not a readable bitmap of 576 x 48 gives an error text for the player. */
TileStrip readTileStrip(const QString &path);
