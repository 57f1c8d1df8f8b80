/*
 * Reads port numbers by one strict rule in parse; fromEnvironment applies that rule to an
 * environment variable and, when the value is refused, gives the fallback plus a sentence for the
 * user.
 */
#include "portnumbers.h"

#include <QByteArray>

namespace ports {

std::optional<quint16> parse(QStringView text, Zero zero)
{
    const QStringView digits = text.trimmed();
    // toUInt alone would take "+80" and "0x50"; a port is written in digits.
    if (digits.isEmpty() || digits.size() > 5)
        return std::nullopt;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // At most five digits cannot overflow toUInt, so a value such as "70000" gets this far and is
    // refused by the next check.
    const uint value = digits.toUInt();
    if (value > 65535 || (value == 0 && zero == Zero::Refused))
        return std::nullopt;
    return quint16(value);
}

Choice fromEnvironment(const char *variable, quint16 fallback, Zero zero)
{
    const QString text = qEnvironmentVariable(variable);
    if (text.trimmed().isEmpty())
        return {fallback, QString()};
    if (const auto port = parse(text, zero))
        return {*port, QString()};
    // The shown range starts at 0 when zero is allowed and at 1 otherwise.
    return {fallback, QStringLiteral("%1 \"%2\" is not a port number (%3..65535); using port %4.")
                          .arg(QString::fromLatin1(variable), text)
                          .arg(zero == Zero::Allowed ? 0 : 1)
                          .arg(fallback)};
}

} // namespace ports
