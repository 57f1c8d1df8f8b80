/*
 * Handles files so that data is not lost. readWholeFile reports why a file could not be read and
 * does not treat a missing one as a failure. moveFileAside and setAsideUnreadable rename a bad
 * file out of the way before anything replaces it. writeFileAtomically writes a complete copy and
 * swaps it in through QSaveFile.
 */
#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

FileRead readWholeFile(const QString &path, qint64 maxSize)
{
    FileRead result;
    const QFileInfo info(path);
    // exists() follows a link and isSymLink() does not, so a broken link counts as present and
    // then fails to open.
    if (!info.exists() && !info.isSymLink())
        return result;
    result.exists = true;

    QFile file(path);
    // The checks run in order and the first one that fails gives the reason. readAll can stop
    // short on a read error, so the error state is checked before the content is kept.
    if (info.isDir())
        result.failure = QStringLiteral("it is a folder");
    else if (info.size() > maxSize)
        result.failure = QStringLiteral("it is far too large");
    else if (!file.open(QIODevice::ReadOnly))
        result.failure = file.errorString();
    else if (QByteArray content = file.readAll(); file.error() != QFileDevice::NoError)
        result.failure = file.errorString();
    else
        result.content = std::move(content);
    return result;
}

QString moveFileAside(const QString &path)
{
    QString aside = path + QStringLiteral(".bad");
    // Tries .bad, then .bad.1 through .bad.99. When all 100 names are taken, nothing is renamed
    // and the empty string reports the failure.
    for (int n = 1; QFileInfo::exists(aside) && n < 100; ++n)
        aside = path + QStringLiteral(".bad.") + QString::number(n);
    if (QFileInfo::exists(aside) || !QFile::rename(path, aside))
        return {};
    return aside;
}

FileSetAside setAsideUnreadable(const QString &path, const QString &why, const QString &movedText,
                                const QString &stuckText)
{
    FileSetAside result;
    const QString name = QFileInfo(path).fileName();
    if (const QString aside = moveFileAside(path); !aside.isEmpty()) {
        result.problem = movedText.arg(name, why, QFileInfo(aside).fileName());
    } else {
        result.problem = stuckText.arg(name, why);
        // The unreadable file still sits at path, so callers must not write over it.
        result.canReplace = false;
    }
    return result;
}

QString writeFileAtomically(const QString &path, QByteArrayView bytes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("Cannot create the folder %1.").arg(info.absolutePath());
    // Unbuffered, and every byte counted: a buffered write that fails on a full
    // disk only fails while committing, where QSaveFile misses it and renames
    // the cut-short file over the good one.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QStringLiteral("Cannot write %1: %2").arg(info.fileName(), out.errorString());
    if (const qint64 written = out.write(bytes.data(), bytes.size()); written != bytes.size()) {
        const QString why = out.error() != QFileDevice::NoError
            ? out.errorString()
            : QStringLiteral("only %1 of %2 bytes could be written (is the disk full?)").arg(written).arg(bytes.size());
        out.cancelWriting(); // the unfinished copy goes; the file stays as it was
        return QStringLiteral("Cannot write %1: %2").arg(info.fileName(), why);
    }
    if (!out.commit())
        return QStringLiteral("Cannot write %1: %2").arg(info.fileName(), out.errorString());
    return {};
}
