#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The windows speak the desktop's language: English is written in the code,
// German and French come from the game's catalogues (quenzar_de.qm, ...).
// Only what the windows show is translated; what goes over the wire or into
// the settings and tally files stays as written.

/** Folders searched for the catalogues: beside the program (the build tree), then where the package puts them. */
QStringList translationFolders();

/**
 * Installs the game's catalogue (the first found in `folders`) and Qt's own
 * (standard buttons, edit menus) for the desktop's language as Qt reads it
 * from LANGUAGE, LC_ALL, LC_MESSAGES and LANG. Returns the catalogue's
 * language ("de"), or an empty text when the windows stay English.
 */
QString loadWindowLanguage(QCoreApplication &app, const QStringList &folders = translationFolders());
