/*
 * Resolves the files folder from the environment variable, else a writable executable folder, else
 * a per-user location, and creates the chosen path before returning it.
 */
#include "filesfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString filesFolder()
{
    QString folder = qEnvironmentVariable("QUENZAR_HOME");
    if (folder.isEmpty()) {
        const QString exeDir = QCoreApplication::applicationDirPath();
        const QFileInfo info(exeDir);
        folder = info.isDir() && info.isWritable()
                     ? exeDir
                     : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/quenzar";
    }
    QDir().mkpath(folder);
    return folder;
}
