/*
 * Decides where the settings file, the tally file and the tile folders live, from QUENZAR_HOME,
 * the program's own folder and the XDG config and data folders. filesLocation gathers these inputs
 * from the environment and Qt, and filesLocationFor applies the rule to them, so the rule can be
 * run with any inputs.
 */
#include "fileslocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString SettingsFileName = QStringLiteral("daravoduv.ini");
const QString TallyFileName = QStringLiteral("ravizovudede.tld");
const QString TileFolderName = QStringLiteral("quenzartiles");

QString join(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

} // namespace

QString FilesLocation::settingsFile() const
{
    return join(settingsFolder, SettingsFileName);
}

QString FilesLocation::tallyFile() const
{
    return join(tallyFolder, TallyFileName);
}

FilesLocation filesLocationFor(const QString &home, const QString &executableFolder,
                               const QString &xdgConfigFolder, const QString &xdgDataFolder)
{
    FilesLocation where;
    // A set home holds both files and is the only place searched for tiles.
    if (!home.isEmpty()) {
        where.settingsFolder = home;
        where.tallyFolder = home;
        where.tileFolders = {join(home, TileFolderName)};
        return where;
    }
    const QFileInfo executable(executableFolder);
    // The program's folder holds settings and tally only when it is a folder that can be written;
    // otherwise they go to the XDG config and data folders.
    const bool besideProgram = executable.isDir() && executable.isWritable();
    where.settingsFolder = besideProgram ? executableFolder : xdgConfigFolder;
    where.tallyFolder = besideProgram ? executableFolder : xdgDataFolder;
    where.tileFolders = {join(executableFolder, TileFolderName)};
    const QString userTiles = join(xdgDataFolder, TileFolderName);
    // The user's tile folder is searched after the program's, unless both name the same folder
    // once cleaned, so no folder is searched twice.
    if (QDir::cleanPath(userTiles) != QDir::cleanPath(where.tileFolders.front()))
        where.tileFolders.append(userTiles);
    return where;
}

FilesLocation filesLocation()
{
    const QString home = qEnvironmentVariable("QUENZAR_HOME");
    // Both XDG folders get a "quenzar" subfolder, which keeps the game's files apart from those of
    // other programs.
    const QString config = join(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                                QStringLiteral("quenzar"));
    const QString data = join(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                              QStringLiteral("quenzar"));
    return filesLocationFor(home, QCoreApplication::applicationDirPath(), config, data);
}
