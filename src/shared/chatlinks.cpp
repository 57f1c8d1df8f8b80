#include "chatlinks.h"

#include <array>

namespace {

// Searched in this order; the first prefix that occurs in the word wins. The
// unsafe schemes stay in the table so that "telnet://www.x" is recognised as
// a telnet link (and ignored) instead of being opened as "www.x".
constexpr std::array<const char *, 9> kPrefixes{
    "http://", "https://", "ftp://", "file://", "gopher://", "telnet://", "news:", "mailto:", "www.",
};

bool isWordBreak(QChar c)
{
    return c.isSpace();
}

bool endsLink(QChar c)
{
    const QChar lower = c.toLower();
    return lower == u'/' || (lower >= u'0' && lower <= u'9') || (lower >= u'a' && lower <= u'z');
}

} // namespace

QUrl safeChatLinkUrl(const QString &linkText)
{
    const QString lower = linkText.toLower();
    QString address = linkText;
    if (lower.startsWith(u"www."))
        address = QStringLiteral("http://") + linkText;
    else if (!lower.startsWith(u"http://") && !lower.startsWith(u"https://")
             && !lower.startsWith(u"ftp://") && !lower.startsWith(u"mailto:"))
        return {};

    const QUrl url(address, QUrl::TolerantMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme();
    // "mailto:" with no address after it is refused.
    if (scheme == u"mailto")
        return url.path().isEmpty() ? QUrl() : url;
    if ((scheme == u"http" || scheme == u"https" || scheme == u"ftp") && !url.host().isEmpty())
        return url;
    return {};
}

std::optional<ChatLink> findChatLink(const QString &logText, int index)
{
    if (index < 0 || index >= logText.size() || isWordBreak(logText.at(index)))
        return std::nullopt;

    int left = index;
    while (left > 0 && !isWordBreak(logText.at(left - 1)))
        --left;
    int right = index;
    while (right + 1 < logText.size() && !isWordBreak(logText.at(right + 1)))
        ++right;
    const QString word = logText.mid(left, right - left + 1);
    const QString lowerWord = word.toLower();

    for (const char *prefix : kPrefixes) {
        const QString lowerPrefix = QString::fromLatin1(prefix);
        const int at = lowerWord.indexOf(lowerPrefix);
        if (at < 0)
            continue;
        int last = word.size() - 1;
        while (last >= at && !endsLink(word.at(last)))
            --last;
        const int length = last - at + 1;
        if (length <= lowerPrefix.size())
            return std::nullopt;
        ChatLink link;
        link.start = left + at;
        link.length = length;
        link.text = word.mid(at, length);
        link.url = safeChatLinkUrl(link.text);
        if (link.url.isEmpty())
            return std::nullopt;
        return link;
    }
    return std::nullopt;
}
