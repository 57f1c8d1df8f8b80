#pragma once

#include <QString>

/// What the lobby remembers between runs, in its own section "lobby" of the
/// settings file it shares with the game; the game's section is never touched.
struct LobbySettings {
    QString name;
    QString address;
    bool host = true;

    /// Reads the lobby's section of the settings file at \a path; fall-backs for what is missing.
    static LobbySettings load(const QString &path);
    /// Writes the lobby's section into the file at \a path; an error text, empty on success.
    QString save(const QString &path) const;
};
