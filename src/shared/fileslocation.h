#pragma once

#include <QString>
#include <QStringList>

// Where the game keeps its files: the settings file "daravoduv.ini", the
// tally file "ravizovudede.tld" and the tile folder "quenzartiles".
struct FilesLocation {
    QString settingsFolder;  // holds the settings file
    QString tallyFolder;     // holds the tally file
    QStringList tileFolders; // searched for tile sets, in this order

    /** The full path of the settings file. */
    QString settingsFile() const;
    /** The full path of the tally file. */
    QString tallyFile() const;
};

/** The locations for this run: QUENZAR_HOME if set, else the executable's folder when writable, else the XDG folders. Needs a QCoreApplication. */
FilesLocation filesLocation();

/** The same rule with its inputs given: an empty home means QUENZAR_HOME is not set. */
FilesLocation filesLocationFor(const QString &home, const QString &executableFolder,
                               const QString &xdgConfigFolder, const QString &xdgDataFolder);
