// The INI reader: any file reads back byte for byte, a key set reads back as set, and the game's settings survive a read, write, read.
#include "gamesettings.h"
#include "inifile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// A section or key name as the game writes them: letters and digits only.
QString plainName(const QByteArray &bytes)
{
    QString name;
    for (char c : bytes)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            name += QLatin1Char(c);
    return name.isEmpty() ? QStringLiteral("k") : name;
}

bool sameSettings(const GameSettings &a, const GameSettings &b)
{
    return a.textSize == b.textSize && a.textColor == b.textColor && a.actionColor == b.actionColor
        && a.phrases == b.phrases && a.playSounds == b.playSounds && a.highScore == b.highScore
        && a.winnersPath == b.winnersPath && a.tiles == b.tiles && a.webServer == b.webServer;
}

void settingsRoundTrip(const QByteArray &content)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("daravoduv.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            std::abort();
    }
    const SettingsRead first = readSettings(path);
    if (first.problem.isEmpty()) {
        if (!writeSettings(path, first.settings).isEmpty())
            std::abort();
        const SettingsRead second = readSettings(path);
        if (!second.problem.isEmpty() || !sameSettings(first.settings, second.settings))
            std::abort();
    }
    // An unreadable file was moved aside; the next input starts afresh.
    for (const QString &name : QDir(folder.path()).entryList(QDir::Files))
        QFile::remove(folder.filePath(name));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    // The input is a file, optionally followed by "\x01section\x01key\x01value".
    const QList<QByteArray> parts = input.split('\x01');
    const QByteArray content = parts.value(0);
    IniFile file(content);
    if (file.content() != content)
        std::abort();

    if (parts.size() >= 4) {
        const QString section = plainName(parts[1]);
        const QString key = plainName(parts[2]);
        const QString value = QString::fromUtf8(parts[3]);
        // A neighbour key that must keep its value.
        const QString other = key + QStringLiteral("x");
        const std::optional<QString> otherBefore = file.value(section, other);

        file.setValue(section, key, value);
        QString expected = value;
        expected.replace(u'\r', u' ').replace(u'\n', u' ');
        const std::optional<QString> got = file.value(section, key);
        if (!got || got->trimmed() != expected.trimmed())
            std::abort();
        if (file.value(section, other) != otherBefore)
            std::abort();
        // What was written reads the same after a save and a load.
        if (IniFile(file.content()).value(section, key) != got)
            std::abort();
    }

    settingsRoundTrip(content);
    return 0;
}
