#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The text of an INI file kept line by line, so that setting a key changes
// that one line and leaves every other line, section, comment and foreign
// value byte for byte as it was. Section and key names match in any letter
// case; the first match counts. Our values are UTF-8; a value that is not
// valid UTF-8 (another program's Latin-1) reads as Latin-1.
class IniFile {
public:
    IniFile() = default;
    /** Takes a file's content as it is. */
    explicit IniFile(const QByteArray &content);

    /** The file's content with the changes made. */
    QByteArray content() const;

    /** The trimmed value of key in section, or nothing when either is absent. */
    std::optional<QString> value(QStringView section, QStringView key) const;
    /** The value of key in section, or fallback when absent. */
    QString value(QStringView section, QStringView key, const QString &fallback) const;
    /** Sets key in section, adding the key or the section at its end when absent. */
    void setValue(QStringView section, QStringView key, const QString &value);

private:
    struct Line {
        QByteArray text;    // without the line ending
        QByteArray ending;  // "\n", "\r\n" or empty on a last line without one
    };
    // Where a key line is: its index, or -1.
    int findSection(QStringView section) const;
    int sectionEnd(int header) const;
    int findKey(int header, QStringView key) const;

    std::vector<Line> m_lines;
    QByteArray m_newline = "\n";
};

// What reading a file from disk gave.
struct IniRead {
    IniFile file;        // empty when the file is missing or was unreadable
    QString problem;     // why the file could not be read, for the player; empty when all went well
    bool canReplace = true; // false when an unreadable file is still in the way
};

/** Reads the file at path; a file that cannot be read is moved aside as path + ".bad" (or ".bad.1", ...). */
IniRead readIniFile(const QString &path);

/** Replaces the file at path atomically with file's content; returns an error text, empty on success. */
QString writeIniFile(const QString &path, const IniFile &file);
