/*
 * Finds and installs the translation catalogues for the desktop's locale. The game's own catalogue
 * comes from the first folder that holds one, then Qt's standard catalogue is loaded; both are
 * parented to the application. Qt's catalogue is only tried once the game's own has loaded, so the
 * windows never mix two non-English languages.
 */
#include "windowlanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QStringList translationFolders()
{
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.filePath(QStringLiteral("translations")),
            QDir::cleanPath(program.filePath(QStringLiteral("../share/quenzar/translations")))};
}

QString loadWindowLanguage(QCoreApplication &app, const QStringList &folders)
{
    const QLocale desktop;
    auto *own = new QTranslator(&app);
    bool loaded = false;
    for (const QString &folder : folders) {
        if (own->load(desktop, QStringLiteral("quenzar"), QStringLiteral("_"), folder)) {
            loaded = true;
            break;
        }
    }
    if (!loaded) {
        delete own;
        return {};
    }
    QCoreApplication::installTranslator(own);

    // Qt's catalogue names the standard buttons; without it they stay English.
    auto *qt = new QTranslator(&app);
    if (qt->load(desktop, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // language() holds a locale name such as "de_DE" or "de"; the part before the first "_" is
    // returned, "de" in both cases.
    return own->language().section(QLatin1Char('_'), 0, 0);
}
