#include "tallyfile.h"

#include "lzrw1kh.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// A tally of many thousand opponents stays far below this; anything larger
// is not a tally file and would only cost memory to decode.
constexpr qint64 MaxTallyFileSize = 16 * 1024 * 1024;

// Our own files are UTF-8; a file from an older program may hold Latin-1 names.
QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

} // namespace

TallyFileRead moveTallyFileAside(const QString &path, const QString &why)
{
    TallyFileRead result;
    const QFileInfo info(path);
    QString aside = path + QStringLiteral(".bad");
    for (int n = 1; QFileInfo::exists(aside) && n < 100; ++n)
        aside = path + QStringLiteral(".bad.") + QString::number(n);
    if (!QFileInfo::exists(aside) && QFile::rename(path, aside)) {
        result.problem = QStringLiteral("The tally file %1 could not be read (%2); it was kept as %3 and a new tally is started.")
                             .arg(info.fileName(), why, QFileInfo(aside).fileName());
    } else {
        result.problem = QStringLiteral("The tally file %1 could not be read (%2) and could not be moved aside; the tally is not saved in this run.")
                             .arg(info.fileName(), why);
        result.canReplace = false;
    }
    return result;
}

TallyFileRead readTallyFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};

    QFile file(path);
    QString why;
    if (info.isDir())
        why = QStringLiteral("it is a folder");
    else if (info.size() > MaxTallyFileSize)
        why = QStringLiteral("it is far too large");
    else if (!file.open(QIODevice::ReadOnly))
        why = file.errorString();
    else {
        const QByteArray content = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            why = file.errorString();
        } else {
            try {
                const std::string text = LZRW1KH::decompress(std::string_view(content.constData(), content.size()),
                                                             info.fileName().toStdString());
                TallyFileRead result;
                result.found = true;
                result.text = decodeText(QByteArray::fromStdString(text));
                return result;
            } catch (const LZRW1KH::Error &error) {
                why = QString::fromStdString(error.what());
            }
        }
    }
    file.close();
    return moveTallyFileAside(path, why);
}

QString writeTallyFile(const QString &path, const QString &text)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("Cannot create the folder %1.").arg(info.absolutePath());
    const QByteArray bytes = text.toUtf8();
    const std::string container = LZRW1KH::compress(std::string_view(bytes.constData(), bytes.size()));
    // Unbuffered, and every byte counted: a buffered write that fails on a full
    // disk only fails while committing, where QSaveFile misses it and renames
    // the cut-short file over the good one.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QStringLiteral("Cannot write %1: %2").arg(info.fileName(), out.errorString());
    const qint64 size = qint64(container.size());
    if (const qint64 written = out.write(container.data(), size); written != size) {
        const QString why = out.error() != QFileDevice::NoError
            ? out.errorString()
            : QStringLiteral("only %1 of %2 bytes could be written (is the disk full?)").arg(written).arg(size);
        out.cancelWriting(); // the unfinished copy goes; the file stays as it was
        return QStringLiteral("Cannot write %1: %2").arg(info.fileName(), why);
    }
    if (!out.commit())
        return QStringLiteral("Cannot write %1: %2").arg(info.fileName(), out.errorString());
    return {};
}
