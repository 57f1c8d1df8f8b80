/*
 * Reads and writes the player's preferences in the "quenzar" section of the settings file, always
 * through that file's SettingsStore. readSettings turns each key into a GameSettings field, falls
 * back to the built-in value for a key that is missing or does not parse, and passes on the
 * store's read problem. Each write function stores only its own keys and returns the store's error
 * text. This lets the options menu, the phrase editor and the main settings write each change
 * their part without touching the others.
 */
#include "gamesettings.h"

#include "inifile.h"
#include "settingsstore.h"

namespace {

constexpr int DefaultTextSize = 8;
// Sizes outside this range would make the chat log unreadable; they read as
// the built-in size like any other value that is not a text size.
constexpr int SmallestTextSize = 6;
constexpr int LargestTextSize = 72;

QString phraseKey(int index)
{
    // Indexes 0 to 9 name the keys "Phrase1" to "Phrase10".
    return QStringLiteral("Phrase") + QString::number(index + 1);
}

// A switch is off only when its stored value is exactly "false".
bool readSwitch(const IniFile &file, QStringView key)
{
    // A missing key reads as empty and so as on; "False" or "0" also read as on.
    return file.value(kSettingsSection, key, QString()) != u"false";
}

QString switchText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

std::int32_t readColor(const IniFile &file, QStringView key)
{
    const QString text = file.value(kSettingsSection, key, QStringLiteral("clblack"));
    // A missing key reads as "clblack"; a text that textToColor cannot read gives black.
    return colortext::textToColor(text.toStdString()).value_or(colortext::black);
}

int readTextSize(const IniFile &file)
{
    bool ok = false;
    const int size = file.value(kSettingsSection, u"Textsize", QString()).toInt(&ok);
    // For example, "12" reads as 12, while "4", "100" or "big" read as 8.
    return ok && size >= SmallestTextSize && size <= LargestTextSize ? size : DefaultTextSize;
}

// Every key goes through the file's one store, which keeps the rest of the
// file and tells the other windows what changed.
QString store(const QString &path, const SettingsStore::Values &values)
{
    return SettingsStore::forFile(path).set(kSettingsSection, values);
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
    const IniRead read = SettingsStore::forFile(path).read();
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
    // Off unless the player turned it on: listing shows the host's address to the world.
    s.listGame = file.value(kSettingsSection, u"Listgame", QString()) == u"true";
    s.winnersPath = readSwitch(file, u"Winnerspath");
    s.tiles = file.value(kSettingsSection, u"Tiles", QString());
    s.webServer = file.value(kSettingsSection, u"Webserver", QString());
    bool ok = false;
    const int opponents = file.value(kSettingsSection, u"Computeropponents", QString()).toInt(&ok);
    // A count that is not a number or lies outside 0 to 5 reads as 0; "7" gives 0.
    s.computerOpponents = ok && opponents >= 0 && opponents <= 5 ? opponents : 0;
    // Trimmed and lowered, so " Hard " reads as "hard"; any other text keeps the built-in
    // "medium".
    const QString strength = file.value(kSettingsSection, u"Computerstrength", QString()).trimmed().toLower();
    if (strength == u"easy" || strength == u"medium" || strength == u"hard")
        s.computerStrength = strength;
    return result;
}

QString writeSettings(const QString &path, const GameSettings &s)
{
    // Phrases, Listgame, the computer-opponent keys and Webserver are left out here; no function
    // in this file writes Webserver.
    return store(path, {
        {QStringLiteral("Textsize"), QString::number(s.textSize)},
        {QStringLiteral("Textcolor"), QString::fromStdString(colortext::colorToText(s.textColor))},
        {QStringLiteral("Actioncolor"), QString::fromStdString(colortext::colorToText(s.actionColor))},
        {QStringLiteral("Playsounds"), switchText(s.playSounds)},
        {QStringLiteral("Highscore"), switchText(s.highScore)},
        {QStringLiteral("Winnerspath"), switchText(s.winnersPath)},
        {QStringLiteral("Tiles"), s.tiles},
    });
}

QString writeHighScore(const QString &path, bool on)
{
    return store(path, {{QStringLiteral("Highscore"), switchText(on)}});
}

QString writeListGame(const QString &path, bool on)
{
    return store(path, {{QStringLiteral("Listgame"), switchText(on)}});
}

QString writeComputerOpponents(const QString &path, int count, const QString &strength)
{
    return store(path, {
        {QStringLiteral("Computeropponents"), QString::number(count)},
        {QStringLiteral("Computerstrength"), strength},
    });
}

QString writePhrases(const QString &path, const std::array<QString, 10> &phrases)
{
    SettingsStore::Values values;
    // All ten keys go to the store in a single set call, so the phrases are written together.
    for (int k = 0; k < 10; ++k)
        values.emplace_back(phraseKey(k), phrases[k]);
    return store(path, values);
}
