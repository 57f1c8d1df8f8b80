#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Our files on disk, kept safe: a whole file read with the reason it could not
// be, an unreadable file moved aside rather than overwritten, and a file
// replaced in one step or not at all.

// What reading a whole file gave.
struct FileRead {
    bool exists = false; // something is at the path, readable or not
    QByteArray content;  // the whole file; empty when it could not be read
    QString failure;     // why it could not be read, for the player; empty when it was
};

/** Reads the whole file at path, refusing one larger than maxSize bytes; a missing file is no failure. */
FileRead readWholeFile(const QString &path, qint64 maxSize);

/** Renames the file at path to path + ".bad" (or ".bad.1", ...); returns the new path, empty when it could not be moved. */
QString moveFileAside(const QString &path);

// What putting an unreadable file out of the way gave.
struct FileSetAside {
    QString problem;        // what happened, for the player
    bool canReplace = true; // false when the unreadable file is still in the way and must not be overwritten
};

/** Moves the unreadable file at path aside as with moveFileAside() and words it for the player:
 *  movedText takes %1 the file's name, %2 why and %3 the aside copy's name; stuckText, used when
 *  the file could not be moved, takes %1 and %2. */
FileSetAside setAsideUnreadable(const QString &path, const QString &why, const QString &movedText,
                                const QString &stuckText);

/** Replaces the file at path atomically with bytes, making its folder; returns an error text, empty on success. */
QString writeFileAtomically(const QString &path, QByteArrayView bytes);
