#pragma once

#include "colortext.h"

#include <QString>

#include <array>
#include <cstdint>

// The player's preferences as the settings file "daravoduv.ini" keeps them in
// its section "quenzar". Every field starts at its built-in value, which is
// also what a missing key reads as.
struct GameSettings {
    int textSize = 8;                          // "Textsize": chat log font size in points
    std::int32_t textColor = colortext::black; // "Textcolor": own chat lines and the entry line
    std::int32_t actionColor = colortext::black; // "Actioncolor": actions and phrases
    std::array<QString, 10> phrases;           // "Phrase1".."Phrase10"; empty keeps the built-in phrase
    bool playSounds = true;                    // "Playsounds"
    bool highScore = true;                     // "Highscore"
    bool winnersPath = true;                   // "Winnerspath"
    QString tiles;                             // "Tiles": tile set name, empty for the built-in set
    QString webServer;                         // "Webserver": host[:port] of the score server, empty for the built-in one; read only
    int computerOpponents = 0;                 // "Computeropponents": 0..5 computer opponents at an own host
    QString computerStrength = QStringLiteral("medium"); // "Computerstrength": easy, medium or hard
    bool listGame = false;                     // "Listgame": list a hosted game in the score server's game directory
};

/** The section of the settings file that belongs to the game. */
inline constexpr char16_t kSettingsSection[] = u"quenzar";

/** The phrases of the ten phrase buttons before the player changes them. */
const std::array<QString, 10> &defaultPhrases();

// What reading the settings file gave.
struct SettingsRead {
    GameSettings settings;
    QString problem; // for the player when the file could not be read; empty otherwise
};

/** Reads every key of the settings file at path, with the fall-backs for what is missing or does not parse. */
SettingsRead readSettings(const QString &path);

/** Writes every key except the phrases, keeping everything else in the file; returns an error text, empty on success. */
QString writeSettings(const QString &path, const GameSettings &settings);

/** Writes the "Highscore" key only ("Options" / "Post High Score"); returns an error text, empty on success. */
QString writeHighScore(const QString &path, bool on);

/** Writes the two computer-opponent keys only ("Options" / "Computer Opponents" and "Strength"); returns an error text, empty on success. */
QString writeComputerOpponents(const QString &path, int count, const QString &strength);

/** Writes the "Listgame" key only ("Options" / "List Game on the Internet"); returns an error text, empty on success. */
QString writeListGame(const QString &path, bool on);

/** Writes the ten phrase keys only (the phrase editor's "Done"); returns an error text, empty on success. */
QString writePhrases(const QString &path, const std::array<QString, 10> &phrases);
