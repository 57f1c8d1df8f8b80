/*
 * Keeps the lobby's three remembered values in the "lobby" section of a settings file through
 * SettingsStore. load falls back to an empty name and address and to hosting when a key is
 * missing, and save returns SettingsStore's error text.
 */
#include "lobbysettings.h"

#include "inifile.h"
#include "settingsstore.h"

namespace {

const QString Section = QStringLiteral("lobby");

} // namespace

LobbySettings LobbySettings::load(const QString &path)
{
    const IniRead read = SettingsStore::forFile(path).read();
    LobbySettings settings;
    settings.name = read.file.value(Section, u"Name", QString());
    settings.address = read.file.value(Section, u"Address", QString());
    // Only the exact text "false" turns hosting off; a missing key or any other value, such as
    // "no" or "False", reads as true.
    settings.host = read.file.value(Section, u"Host", QStringLiteral("true")) != QLatin1String("false");
    return settings;
}

QString LobbySettings::save(const QString &path) const
{
    return SettingsStore::forFile(path).set(Section, {
        {QStringLiteral("Name"), name},
        {QStringLiteral("Address"), address},
        {QStringLiteral("Host"), host ? QStringLiteral("true") : QStringLiteral("false")},
    });
}
