// The chat log's link finder: any log text and index give no link or a safe one that lies inside the text.
#include "chatlinks.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

bool safeScheme(const QUrl &url)
{
    const QString scheme = url.scheme();
    return scheme == u"http" || scheme == u"https" || scheme == u"ftp" || scheme == u"mailto";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the character clicked; the rest is the log, as UTF-8.
    const QString log = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const int index = log.isEmpty() ? data[0] - 2 : int(data[0]) % (log.size() + 2) - 1;

    if (const auto link = findChatLink(log, index)) {
        if (link->start < 0 || link->length <= 0 || link->start + link->length > log.size())
            std::abort();
        // The link lies in the word clicked: no blank between it and the index.
        const int from = std::min(index, link->start);
        const int to = std::max(index, link->start + link->length - 1);
        for (int i = from; i <= to; ++i)
            if (log.at(i).isSpace())
                std::abort();
        if (log.mid(link->start, link->length) != link->text)
            std::abort();
        if (link->url.isEmpty() || !safeScheme(link->url))
            std::abort();
    }

    const QUrl url = safeChatLinkUrl(log);
    if (!url.isEmpty() && !safeScheme(url))
        std::abort();
    return 0;
}
