/*
 * Starts the lobby. --help and --version are answered from argv with plain stdio before any
 * QApplication exists. Otherwise it sets the application's name, version, desktop file name and
 * icon, and loads the window language. It then shows a LobbyWindow built on the settings file, the
 * default link port and the discovery port, and exits with the event loop's result.
 */
#include "fileslocation.h"
#include "lanannouncement.h"
#include "lobbylink.h"
#include "lobbywindow.h"
#include "version.h"
#include "windowlanguage.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>

namespace {

const char *const Usage =
    "Usage: quenzar-lobby\n"
    "The Quenzar lobby: asks for your name and whether to host or join, lists the\n"
    "games hosted on your local network and starts quenzar NAME ADDRESS true|false.\n"
    "Closing the lobby ends the game it started.\n"
    "\n"
    "Environment: QUENZAR_HOME (settings folder), QUENZAR_LOBBY_PORT (link, default 9001),\n"
    "QUENZAR_DISCOVERY_PORT (UDP, default 7773), QUENZAR_GAME (the game program).\n";

} // namespace

int main(int argc, char *argv[])
{
    // Answered before QApplication exists: without a display it would abort.
    for (int i = 1; i < argc; ++i) {
        // Any position counts, and the first of --help, -h or --version met decides; every other
        // argument is left for QApplication.
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quenzar-lobby %s\n", QUENZAR_VERSION);
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenzar-lobby"));
    QApplication::setApplicationVersion(QStringLiteral(QUENZAR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("quenzar-lobby"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quenzar-48.png")));
    loadWindowLanguage(app);

    LobbyWindow window(filesLocation().settingsFile(), LobbyLink::defaultPort(), discoveryPort());
    window.show();
    return app.exec();
}
