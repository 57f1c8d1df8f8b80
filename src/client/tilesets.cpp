#include "tilesets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

const QString Extension = QStringLiteral(".bmp");

} // namespace

std::vector<TileSet> findTileSets(const QStringList &folders)
{
    std::vector<TileSet> sets;
    QStringList names;
    for (const QString &folder : folders) {
        // Hidden and system files count too; the extension in any letter case.
        const QDir dir(folder, QStringLiteral("*") + Extension, QDir::Name | QDir::IgnoreCase,
                       QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo &file : dir.entryInfoList()) {
            const QString name = file.fileName().chopped(Extension.size());
            if (name.isEmpty() || names.contains(name))
                continue;
            names.append(name);
            sets.push_back({name, file.absoluteFilePath()});
        }
    }
    return sets;
}

QString tileSetFile(const QStringList &folders, const QString &name)
{
    for (const TileSet &set : findTileSets(folders))
        if (set.name == name)
            return set.path;
    return {};
}

TileStrip readTileStrip(const QString &path)
{
    QImageReader reader(path, "bmp");
    // A file that only claims to be a bitmap is refused, whatever it holds.
    reader.setAutoDetectImageFormat(false);
    TileStrip result;
    result.strip = reader.read();
    if (result.strip.isNull()) {
        result.error = QCoreApplication::translate("TileSets", "Cannot load the tile set %1: %2 (%3)")
                           .arg(QFileInfo(path).completeBaseName(), reader.errorString(), path);
    } else if (result.strip.size() != QSize(TileStrip::StripWidth, TileStrip::StripHeight)) {
        // Cut into tiles, a strip of any other size gives black or shifted
        // pictures and an unplayable board.
        result.error = QCoreApplication::translate(
                           "TileSets", "Cannot load the tile set %1: the picture is %2 x %3 pixels, a tile set is %4 x %5 (%6)")
                           .arg(QFileInfo(path).completeBaseName())
                           .arg(result.strip.width())
                           .arg(result.strip.height())
                           .arg(TileStrip::StripWidth)
                           .arg(TileStrip::StripHeight)
                           .arg(path);
        result.strip = QImage();
    }
    return result;
}
