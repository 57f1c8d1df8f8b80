/*
 * Encodes and decodes the one-line UDP datagrams a hosting game sends about itself, and supplies
 * their random id and discovery port. encode() writes either a farewell or a game line with a
 * cleaned name; decode() checks the size, splits on spaces, checks seats, id and port, and takes
 * the name as everything after the fifth field, so names may hold spaces. Both sides pass the name
 * through cleanName, so a cleaned name reads back as sent.
 */
#include "lanannouncement.h"

#include <QList>
#include <QRandomGenerator>

namespace {

constexpr quint16 DefaultDiscoveryPort = 7773;

// "QZGAME <id> <port> <taken> <total> <name>" or "QZBYE <id> <port>", UTF-8, one line.
constexpr QByteArrayView GameTag = "QZGAME";
constexpr QByteArrayView ByeTag = "QZBYE";

// Strict small decimal: digits only, at most five of them.
int smallNumber(QByteArrayView text)
{
    // Empty text, text over five digits and any non-digit give -1, so the value fits an int and is
    // at most 99999; callers range-check it further.
    if (text.isEmpty() || text.size() > 5)
        return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

constexpr int IdLength = 8;

// Exactly eight lowercase hex digits, the form newAnnouncementId produces.
bool validId(QByteArrayView id)
{
    if (id.size() != IdLength)
        return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// A name as shown in the lobby's list: no control characters, trimmed and cut.
QString cleanName(const QString &raw)
{
    QString name;
    for (QChar c : raw)
        name += c.isPrint() || c.isSurrogate() ? c : QLatin1Char(' ');
    name = name.simplified();
    if (name.size() > LanAnnouncement::MaxNameLength) {
        name.truncate(LanAnnouncement::MaxNameLength);
        // Drops a high surrogate left without its partner by the cut.
        if (name.back().isHighSurrogate())
            name.chop(1);
        // A cut may end on a blank, which the reader would trim: the name
        // must read back as sent.
        name = name.trimmed();
    }
    return name;
}

} // namespace

QByteArray LanAnnouncement::encode() const
{
    if (goodbye)
        return ByeTag.toByteArray() + ' ' + id + ' ' + QByteArray::number(port);
    return GameTag.toByteArray() + ' ' + id + ' ' + QByteArray::number(port) + ' ' + QByteArray::number(seatsTaken) + ' '
           + QByteArray::number(seatsTotal) + ' ' + cleanName(name).toUtf8();
}

std::optional<LanAnnouncement> LanAnnouncement::decode(const QByteArray &datagram)
{
    if (datagram.size() > MaxDatagramSize)
        return std::nullopt;
    // Splitting on single spaces gives more than six parts when the name holds spaces, hence the
    // at-least-six test below.
    const QList<QByteArray> parts = datagram.split(' ');
    LanAnnouncement a;
    if (parts.size() == 3 && parts.at(0) == ByeTag) {
        a.goodbye = true;
    } else if (parts.size() >= 6 && parts.at(0) == GameTag) {
        a.seatsTaken = smallNumber(parts.at(3));
        a.seatsTotal = smallNumber(parts.at(4));
        // smallNumber's -1 for bad text fails these bounds too.
        if (a.seatsTotal < 1 || a.seatsTotal > 9 || a.seatsTaken < 0 || a.seatsTaken > a.seatsTotal)
            return std::nullopt;
        qsizetype nameStart = 0;
        // Sums the first five fields and their separators: "QZGAME abcdef01 5000 1 6 Ann" gives
        // 7+9+5+2+2 = 25, where "Ann" starts.
        for (int i = 0; i < 5; ++i)
            nameStart += parts.at(i).size() + 1;
        a.name = cleanName(QString::fromUtf8(datagram.mid(nameStart)));
        // A name that cleans down to nothing is refused.
        if (a.name.isEmpty())
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Id and port are checked for both kinds of datagram.
    if (!validId(parts.at(1)))
        return std::nullopt;
    a.id = parts.at(1);
    const int port = smallNumber(parts.at(2));
    if (port < 1 || port > 65535)
        return std::nullopt;
    a.port = quint16(port);
    return a;
}

QByteArray newAnnouncementId()
{
    const quint32 value = QRandomGenerator::system()->generate();
    // 32 random bits as hex, padded to eight digits: 0x1f gives "0000001f".
    return QByteArray::number(value, 16).rightJustified(IdLength, '0');
}

quint16 discoveryPort()
{
    bool ok = false;
    const uint port = qEnvironmentVariable("QUENZAR_DISCOVERY_PORT").toUInt(&ok);
    // Unset, non-numeric, zero or over-range values fall back to the default.
    return ok && port > 0 && port <= 65535 ? quint16(port) : DefaultDiscoveryPort;
}
