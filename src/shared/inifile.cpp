/*
 * Keeps an INI file as a list of lines, each with its own ending, so content() gives back the
 * input byte for byte until setValue changes something. Lookups go findSection, then sectionEnd,
 * then findKey; each scans from the top, takes the first match and compares names in any letter
 * case after decode. setValue edits one line in place, or inserts a key line or a whole section,
 * ending new lines with the first line's ending. readIniFile and writeIniFile link this to disk,
 * passing a file that cannot be read to setAsideUnreadable.
 */
#include "inifile.h"

#include "safefile.h"

namespace {

// A settings file this large is not ours; it is moved aside rather than read.
constexpr qint64 MaxIniFileSize = 1024 * 1024;

// Reads the bytes as UTF-8 unless that yields replacement characters the bytes did not already
// carry in encoded form; then the bytes were not UTF-8 and are read as Latin-1.
QString decode(const QByteArray &bytes)
{
    const QString utf8 = QString::fromUtf8(bytes);
    if (utf8.contains(QChar::ReplacementCharacter) && !bytes.contains("\xEF\xBF\xBD"))
        return QString::fromLatin1(bytes);
    return utf8;
}

// Any "]" after the opening "[" makes a header; text after the first "]" is ignored.
bool isSectionHeader(const QByteArray &trimmed)
{
    return trimmed.startsWith('[') && trimmed.contains(']');
}

QString sectionName(const QByteArray &trimmed)
{
    // The name is the trimmed text between "[" and the first "]": "[ Game ] x" gives "Game".
    return decode(trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed());
}

bool isKeyLine(const QByteArray &trimmed)
{
    // The "=" must not be the first byte, so "=x" is no key; lines starting ";" or "#" are
    // comments.
    return !trimmed.isEmpty() && trimmed.front() != ';' && trimmed.front() != '#'
        && !isSectionHeader(trimmed) && trimmed.indexOf('=') > 0;
}

QByteArray oneLine(const QString &value)
{
    QString text = value;
    // CR and LF become spaces, so a value can never split into several lines.
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return text.toUtf8();
}

} // namespace

IniFile::IniFile(const QByteArray &content)
{
    qsizetype start = 0;
    // Each "\n" ends a line; a last piece without one keeps an empty ending, so content() adds
    // none.
    while (start < content.size()) {
        const qsizetype newline = content.indexOf('\n', start);
        if (newline < 0) {
            m_lines.push_back({content.mid(start), {}});
            break;
        }
        Line line{content.mid(start, newline - start), "\n"};
        // Endings are kept per line, so a file with mixed LF and CRLF comes back unchanged.
        if (line.text.endsWith('\r')) {
            line.text.chop(1);
            line.ending = "\r\n";
        }
        m_lines.push_back(line);
        start = newline + 1;
    }
    // New lines copy the first line's ending; an empty file keeps "\n".
    if (!m_lines.empty() && m_lines.front().ending == "\r\n")
        m_newline = "\r\n";
}

QByteArray IniFile::content() const
{
    QByteArray out;
    for (const Line &line : m_lines)
        out += line.text + line.ending;
    return out;
}

int IniFile::findSection(QStringView section) const
{
    // The first matching header wins; a later section with the same name is never read or written.
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const QByteArray trimmed = m_lines[i].text.trimmed();
        if (isSectionHeader(trimmed) && sectionName(trimmed).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int header) const
{
    // A section runs up to the next header or the end of the file; comments and blank lines before
    // the next header belong to it.
    int end = header + 1;
    while (end < int(m_lines.size()) && !isSectionHeader(m_lines[end].text.trimmed()))
        ++end;
    return end;
}

int IniFile::findKey(int header, QStringView key) const
{
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const QByteArray trimmed = m_lines[i].text.trimmed();
        if (isKeyLine(trimmed)
            && decode(trimmed.left(trimmed.indexOf('=')).trimmed()).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const
{
    const int header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const int line = findKey(header, key);
    if (line < 0)
        return std::nullopt;
    const QByteArray &text = m_lines[line].text;
    // The value is everything after the first "=", trimmed: "a = b=c" gives "b=c".
    return decode(text.mid(text.indexOf('=') + 1).trimmed());
}

QString IniFile::value(QStringView section, QStringView key, const QString &fallback) const
{
    return value(section, key).value_or(fallback);
}

void IniFile::setValue(QStringView section, QStringView key, const QString &value)
{
    int header = findSection(section);
    if (header >= 0) {
        const int line = findKey(header, key);
        if (line >= 0) {
            QByteArray &text = m_lines[line].text;
            // A value that already reads the same stays as it was written, so a
            // rewrite changes only what changed: another program's Latin-1 or a
            // stray CR inside the value survives it.
            if (decode(text.mid(text.indexOf('=') + 1).trimmed()) == value)
                return;
            // The key part stays as written and only the value is replaced: "Name = old" becomes
            // "Name =new".
            text = text.left(text.indexOf('=') + 1) + oneLine(value);
            return;
        }
    } else {
        // Before a new section, the last line gets an ending if it had none, and a blank line is
        // added unless the file already ends with one.
        if (!m_lines.empty()) {
            if (m_lines.back().ending.isEmpty())
                m_lines.back().ending = m_newline;
            if (!m_lines.back().text.trimmed().isEmpty())
                m_lines.push_back({{}, m_newline});
        }
        m_lines.push_back({'[' + section.toUtf8() + ']', m_newline});
        header = int(m_lines.size()) - 1;
    }

    // A new key goes after the section's last non-blank line, so the blank
    // line that separates it from the next section stays where it is.
    int at = sectionEnd(header);
    // With lines [header, "a=1", "", next header], sectionEnd gives 3 and the step back past the
    // blank line gives 2, so the key goes after "a=1".
    while (at - 1 > header && m_lines[at - 1].text.trimmed().isEmpty())
        --at;
    // When the line before the key was the file's last and had no ending, it gets one, so the new
    // key starts its own line.
    if (m_lines[at - 1].ending.isEmpty())
        m_lines[at - 1].ending = m_newline;
    m_lines.insert(m_lines.begin() + at, Line{key.toUtf8() + '=' + oneLine(value), m_newline});
}

IniRead readIniFile(const QString &path)
{
    IniRead result;
    const FileRead read = readWholeFile(path, MaxIniFileSize);
    // A missing file is no problem: an empty IniFile, no problem text, canReplace left true.
    if (!read.exists)
        return result;
    QString why = read.failure;
    // A NUL byte marks the file as not text, even though reading it worked.
    if (why.isEmpty() && read.content.contains('\0'))
        why = QStringLiteral("it is not a text file");
    if (why.isEmpty()) {
        result.file = IniFile(read.content);
        return result;
    }

    const FileSetAside aside = setAsideUnreadable(
        path, why,
        QStringLiteral("The settings file %1 could not be read (%2); it was kept as %3 and a new one is started."),
        QStringLiteral("The settings file %1 could not be read (%2) and could not be moved aside; settings are not saved."));
    result.problem = aside.problem;
    result.canReplace = aside.canReplace;
    return result;
}

QString writeIniFile(const QString &path, const IniFile &file)
{
    return writeFileAtomically(path, file.content());
}
