#include "gamesettings.h"

#include "inifile.h"

#include <functional>

namespace {

constexpr int DefaultTextSize = 8;
// Sizes outside this range would make the chat log unreadable; they read as
// the built-in size like any other value that is not a text size.
constexpr int SmallestTextSize = 6;
constexpr int LargestTextSize = 72;

QString phraseKey(int index)
{
    return QStringLiteral("Phrase") + QString::number(index + 1);
}

// A switch is off only when its stored value is exactly "false".
bool readSwitch(const IniFile &file, QStringView key)
{
    return file.value(kSettingsSection, key, QString()) != u"false";
}

QString switchText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

std::int32_t readColor(const IniFile &file, QStringView key)
{
    const QString text = file.value(kSettingsSection, key, QStringLiteral("clblack"));
    return colortext::textToColor(text.toStdString()).value_or(colortext::black);
}

int readTextSize(const IniFile &file)
{
    bool ok = false;
    const int size = file.value(kSettingsSection, u"Textsize", QString()).toInt(&ok);
    return ok && size >= SmallestTextSize && size <= LargestTextSize ? size : DefaultTextSize;
}

// Reads the file for a rewrite: its other sections and lines must survive,
// and a file we could not read must not be overwritten.
QString rewrite(const QString &path, const std::function<void(IniFile &)> &change)
{
    IniRead read = readIniFile(path);
    if (!read.canReplace)
        return read.problem;
    change(read.file);
    const QString error = writeIniFile(path, read.file);
    if (!error.isEmpty())
        return error;
    return read.problem;
}

} // namespace

const std::array<QString, 10> &defaultPhrases()
{
    static const std::array<QString, 10> phrases{
        QStringLiteral("Way To Go!"), QStringLiteral("Good One!"), QStringLiteral("Nice Trail"),
        QStringLiteral("Excellent!"), QStringLiteral("Brilliant!"), QStringLiteral("Wow, WTG!"),
        QStringLiteral("Thanks!"), QStringLiteral("Nice Round!"), QStringLiteral("Good Game Everyone!"),
        QStringLiteral("See ya!"),
    };
    return phrases;
}

SettingsRead readSettings(const QString &path)
{
    const IniRead read = readIniFile(path);
    const IniFile &file = read.file;
    SettingsRead result;
    result.problem = read.problem;
    GameSettings &s = result.settings;
    s.textSize = readTextSize(file);
    s.textColor = readColor(file, u"Textcolor");
    s.actionColor = readColor(file, u"Actioncolor");
    for (int k = 0; k < 10; ++k)
        s.phrases[k] = file.value(kSettingsSection, phraseKey(k), QString());
    s.playSounds = readSwitch(file, u"Playsounds");
    s.highScore = readSwitch(file, u"Highscore");
    s.winnersPath = readSwitch(file, u"Winnerspath");
    s.tiles = file.value(kSettingsSection, u"Tiles", QString());
    s.webServer = file.value(kSettingsSection, u"Webserver", QString());
    bool ok = false;
    const int opponents = file.value(kSettingsSection, u"Computeropponents", QString()).toInt(&ok);
    s.computerOpponents = ok && opponents >= 0 && opponents <= 5 ? opponents : 0;
    const QString strength = file.value(kSettingsSection, u"Computerstrength", QString()).trimmed().toLower();
    if (strength == u"easy" || strength == u"medium" || strength == u"hard")
        s.computerStrength = strength;
    return result;
}

QString writeSettings(const QString &path, const GameSettings &s)
{
    return rewrite(path, [&s](IniFile &file) {
        file.setValue(kSettingsSection, u"Textsize", QString::number(s.textSize));
        file.setValue(kSettingsSection, u"Textcolor", QString::fromStdString(colortext::colorToText(s.textColor)));
        file.setValue(kSettingsSection, u"Actioncolor", QString::fromStdString(colortext::colorToText(s.actionColor)));
        file.setValue(kSettingsSection, u"Playsounds", switchText(s.playSounds));
        file.setValue(kSettingsSection, u"Highscore", switchText(s.highScore));
        file.setValue(kSettingsSection, u"Winnerspath", switchText(s.winnersPath));
        file.setValue(kSettingsSection, u"Tiles", s.tiles);
    });
}

QString writeHighScore(const QString &path, bool on)
{
    return rewrite(path, [on](IniFile &file) {
        file.setValue(kSettingsSection, u"Highscore", switchText(on));
    });
}

QString writeComputerOpponents(const QString &path, int count, const QString &strength)
{
    return rewrite(path, [count, &strength](IniFile &file) {
        file.setValue(kSettingsSection, u"Computeropponents", QString::number(count));
        file.setValue(kSettingsSection, u"Computerstrength", strength);
    });
}

QString writePhrases(const QString &path, const std::array<QString, 10> &phrases)
{
    return rewrite(path, [&phrases](IniFile &file) {
        for (int k = 0; k < 10; ++k)
            file.setValue(kSettingsSection, phraseKey(k), phrases[k]);
    });
}
