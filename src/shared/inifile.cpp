#include "inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A settings file this large is not ours; it is moved aside rather than read.
constexpr qint64 MaxIniFileSize = 1024 * 1024;

QString decode(const QByteArray &bytes)
{
    const QString utf8 = QString::fromUtf8(bytes);
    if (utf8.contains(QChar::ReplacementCharacter) && !bytes.contains("\xEF\xBF\xBD"))
        return QString::fromLatin1(bytes);
    return utf8;
}

bool isSectionHeader(const QByteArray &trimmed)
{
    return trimmed.startsWith('[') && trimmed.contains(']');
}

QString sectionName(const QByteArray &trimmed)
{
    return decode(trimmed.mid(1, trimmed.indexOf(']') - 1).trimmed());
}

bool isKeyLine(const QByteArray &trimmed)
{
    return !trimmed.isEmpty() && trimmed.front() != ';' && trimmed.front() != '#'
        && !isSectionHeader(trimmed) && trimmed.indexOf('=') > 0;
}

QByteArray oneLine(const QString &value)
{
    QString text = value;
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return text.toUtf8();
}

} // namespace

IniFile::IniFile(const QByteArray &content)
{
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype newline = content.indexOf('\n', start);
        if (newline < 0) {
            m_lines.push_back({content.mid(start), {}});
            break;
        }
        Line line{content.mid(start, newline - start), "\n"};
        if (line.text.endsWith('\r')) {
            line.text.chop(1);
            line.ending = "\r\n";
        }
        m_lines.push_back(line);
        start = newline + 1;
    }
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
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const QByteArray trimmed = m_lines[i].text.trimmed();
        if (isSectionHeader(trimmed) && sectionName(trimmed).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int header) const
{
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
            text = text.left(text.indexOf('=') + 1) + oneLine(value);
            return;
        }
    } else {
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
    while (at - 1 > header && m_lines[at - 1].text.trimmed().isEmpty())
        --at;
    if (m_lines[at - 1].ending.isEmpty())
        m_lines[at - 1].ending = m_newline;
    m_lines.insert(m_lines.begin() + at, Line{key.toUtf8() + '=' + oneLine(value), m_newline});
}

IniRead readIniFile(const QString &path)
{
    IniRead result;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return result;

    QFile file(path);
    QString why;
    if (info.isDir())
        why = QStringLiteral("it is a folder");
    else if (info.size() > MaxIniFileSize)
        why = QStringLiteral("it is far too large");
    else if (!file.open(QIODevice::ReadOnly))
        why = file.errorString();
    else {
        const QByteArray content = file.readAll();
        if (file.error() != QFileDevice::NoError)
            why = file.errorString();
        else if (content.contains('\0'))
            why = QStringLiteral("it is not a text file");
        else {
            result.file = IniFile(content);
            return result;
        }
    }
    file.close();

    QString aside = path + QStringLiteral(".bad");
    for (int n = 1; QFileInfo::exists(aside) && n < 100; ++n)
        aside = path + QStringLiteral(".bad.") + QString::number(n);
    const QString name = info.fileName();
    if (!QFileInfo::exists(aside) && QFile::rename(path, aside)) {
        result.problem = QStringLiteral("The settings file %1 could not be read (%2); it was kept as %3 and a new one is started.")
                             .arg(name, why, QFileInfo(aside).fileName());
    } else {
        result.problem = QStringLiteral("The settings file %1 could not be read (%2) and could not be moved aside; settings are not saved.")
                             .arg(name, why);
        result.canReplace = false;
    }
    return result;
}

QString writeIniFile(const QString &path, const IniFile &file)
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
    const QByteArray bytes = file.content();
    if (const qint64 written = out.write(bytes); written != bytes.size()) {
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
