#pragma once

#include <QString>

// The tally file "ravizovudede.tld" on disk: the tally's text form compressed
// into the LZRW1/KH container. Nothing here knows what the text means.

// What reading the tally file gave.
struct TallyFileRead {
    QString text;           // the text form; empty when the file is missing or unreadable
    bool found = false;     // true when the file was there and could be decoded
    QString problem;        // for the player when the file could not be read; empty otherwise
    bool canReplace = true; // false when an unreadable file is still in the way
};

/** Reads and decodes the tally file at path; a file that cannot be decoded is moved aside as path + ".bad" (or ".bad.1", ...). */
TallyFileRead readTallyFile(const QString &path);

/** Moves the file at path aside as ".bad" for the reason why; the result says what happened, for the player. */
TallyFileRead moveTallyFileAside(const QString &path, const QString &why);

/** Compresses text and replaces the file at path atomically; returns an error text, empty on success. */
QString writeTallyFile(const QString &path, const QString &text);
