#include "settingsstore.h"

#include <QFileInfo>

#include <map>
#include <memory>

namespace {

QString knownKey(QStringView section, QStringView key)
{
    // Section and key names match in any letter case, as in IniFile.
    return (section.toString() + u'\n' + key.toString()).toLower();
}

} // namespace

SettingsStore &SettingsStore::forFile(const QString &path)
{
    // One store per file for the whole program: the game's windows and the
    // phrase editor must all reach the same one, whoever created them.
    static std::map<QString, std::unique_ptr<SettingsStore>> stores;
    const QString canonical = QFileInfo(path).absoluteFilePath();
    std::unique_ptr<SettingsStore> &store = stores[canonical];
    if (!store)
        store = std::make_unique<SettingsStore>(canonical);
    return *store;
}

SettingsStore::SettingsStore(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
}

IniRead SettingsStore::read()
{
    m_lastSet.clear();
    return readIniFile(m_path);
}

QString SettingsStore::set(QStringView section, const Values &values)
{
    // Read afresh: another program may have changed the file since we last
    // looked, and a file we could not read must not be overwritten.
    IniRead current = readIniFile(m_path);
    if (!current.canReplace)
        return current.problem;
    for (const auto &[key, value] : values)
        current.file.setValue(section, key, value);
    if (const QString error = writeIniFile(m_path, current.file); !error.isEmpty())
        return error;

    const QString sectionName = section.toString();
    for (const auto &[key, value] : values) {
        const QString known = knownKey(section, key);
        const auto last = m_lastSet.constFind(known);
        if (last != m_lastSet.constEnd() && *last == value)
            continue;
        m_lastSet.insert(known, value);
        emit changed(sectionName, key, value);
    }
    return current.problem;
}
