// The LAN announcement decoder: any datagram is read or refused without a fault, and what it reads
// stays inside the announcement's bounds and comes back the same after encoding again.
#include "lanannouncement.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto read = LanAnnouncement::decode(datagram);
    if (!read)
        return 0;
    check(datagram.size() <= LanAnnouncement::MaxDatagramSize);
    check(read->port >= 1 && read->id.size() == 8);
    if (!read->goodbye) {
        check(!read->name.isEmpty() && read->name.size() <= LanAnnouncement::MaxNameLength);
        check(read->seatsTotal >= 1 && read->seatsTotal <= 9);
        check(read->seatsTaken >= 0 && read->seatsTaken <= read->seatsTotal);
        for (QChar c : read->name)
            check(c.isPrint() || c.isSurrogate());
    }

    const QByteArray again = read->encode();
    check(again.size() <= LanAnnouncement::MaxDatagramSize);
    const auto reread = LanAnnouncement::decode(again);
    check(reread.has_value());
    check(reread->goodbye == read->goodbye && reread->id == read->id && reread->port == read->port);
    if (!read->goodbye)
        check(reread->name == read->name && reread->seatsTaken == read->seatsTaken
              && reread->seatsTotal == read->seatsTotal);
    return 0;
}
