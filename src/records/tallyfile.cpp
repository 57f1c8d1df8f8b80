#include "tallyfile.h"

#include "lzrw1kh.h"
#include "safefile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// A tally of many thousand opponents stays far below this; anything larger
// is not a tally file and would only cost memory to decode.
constexpr qint64 MaxTallyFileSize = 16 * 1024 * 1024;
// The text of the largest tally the book takes (100,000 opponents with short
// names) is about 5 MB; a file that claims more is not decoded at all, so a
// few hundred KB of runs cannot fill the memory at every start.
constexpr std::size_t MaxTallyTextSize = 8 * 1024 * 1024;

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
    const FileSetAside aside = setAsideUnreadable(
        path, why,
        QCoreApplication::translate("TallyBook", "The tally file %1 could not be read (%2); it was kept as %3 and a new tally is started."),
        QCoreApplication::translate("TallyBook", "The tally file %1 could not be read (%2) and could not be moved aside; the tally is not saved in this run."));
    TallyFileRead result;
    result.problem = aside.problem;
    result.canReplace = aside.canReplace;
    return result;
}

TallyFileRead readTallyFile(const QString &path)
{
    const FileRead read = readWholeFile(path, MaxTallyFileSize);
    if (!read.exists)
        return {};
    if (!read.failure.isEmpty())
        return moveTallyFileAside(path, read.failure);
    try {
        const std::string text = LZRW1KH::decompress(std::string_view(read.content.constData(), read.content.size()),
                                                     QFileInfo(path).fileName().toStdString(), MaxTallyTextSize);
        TallyFileRead result;
        result.found = true;
        result.text = decodeText(QByteArray::fromStdString(text));
        return result;
    } catch (const LZRW1KH::Error &error) {
        return moveTallyFileAside(path, QString::fromStdString(error.what()));
    }
}

QString writeTallyFile(const QString &path, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const std::string container = LZRW1KH::compress(std::string_view(bytes.constData(), bytes.size()));
    return writeFileAtomically(path, QByteArrayView(container.data(), qsizetype(container.size())));
}
