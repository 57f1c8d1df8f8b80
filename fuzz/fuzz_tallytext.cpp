// The tally's text form: any text is taken or refused without a fault; a taken table writes a text
// that reads back to the same table, and the game's changes to it keep that so.
#include "tallybook.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The text a book writes is read back into a second book as the same table.
void mustReadBack(const TallyBook &book)
{
    const QString text = book.text();
    TallyBook copy;
    check(copy.readText(text));
    check(copy.rowCount() == book.rowCount());
    check(copy.text() == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    TallyBook book;
    const QString before = book.text();
    if (!book.readText(text)) {
        check(book.text() == before);
        return 0;
    }
    check(book.rowCount() >= 1);
    mustReadBack(book);

    // A game against everyone followed, then a newcomer followed and the first one dropped.
    const QStringList names = book.names();
    book.addgame(names.value(0), names.isEmpty(), names);
    book.raiseto(TallyBook::HighScore, 1000);
    const QString newcomer = QStringLiteral("Newcomer\r\n");
    if (book.addopponent(newcomer))
        check(book.rowOf(newcomer) == book.rowCount() - 1);
    if (!names.isEmpty())
        check(book.deleteopponent(names.first()));
    mustReadBack(book);
    return 0;
}
