/*
 * Starts the game. It answers --help and --version without needing a display, and refuses to run
 * when the chosen Qt platform has no display to reach. It then lets only one copy run per instance
 * name before building every window and showing the chat window. Closing the chat window quits the
 * application.
 */
#include "chatform.h"
#include "gamewindows.h"
#include "singleinstance.h"
#include "version.h"
#include "windowlanguage.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

const char Usage[] =
    "Usage: quenzar [NAME HOST true|false]\n"
    "\n"
    "Without parameters, starts a solo game. With NAME HOST true, hosts a game\n"
    "as NAME; with NAME HOST false (anything but \"true\"), joins the game hosted\n"
    "at HOST.\n"
    "\n"
    "Environment: QUENZAR_HOME, QUENZAR_PORT (game port, default 7772),\n"
    "QUENZAR_LOBBY_PORT (default 9001), QUENZAR_INSTANCE (lets several copies\n"
    "run side by side), QUENZAR_WEBSERVER (host[:port] of the score server).\n";

// True unless DISPLAY names a display of this machine whose server socket is missing.
bool x11Reachable()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return false;
    // Example: DISPLAY ":0.0" gives an empty host and number "0", so /tmp/.X11-unix/X0 must exist.
    // "otherhost:0" names another machine and is taken as reachable without a check.
    const qsizetype colon = display.lastIndexOf(':');
    const QByteArray host = display.left(colon);
    if (colon < 0 || !(host.isEmpty() || host == "unix"))
        return true;
    const QByteArray number = display.mid(colon + 1).split('.').first();
    return QFileInfo::exists("/tmp/.X11-unix/X" + QString::fromLatin1(number));
}

bool hasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11 = x11Reachable();
    const bool wayland = !qgetenv("WAYLAND_DISPLAY").isEmpty();
    // With no platform chosen, either X11 or Wayland will do; any other named platform needs
    // neither.
    if (platform.isEmpty())
        return x11 || wayland;
    if (platform.startsWith("xcb"))
        return x11;
    if (platform.startsWith("wayland"))
        return wayland;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Checked before QApplication exists, so help and version work on a machine with no display.
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--help") == 0 || std::strcmp(argv[k], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[k], "--version") == 0) {
            std::printf("quenzar %s\n", QUENZAR_VERSION);
            return 0;
        }
    }
    if (!hasDisplay()) {
        std::fputs("quenzar: no display: set DISPLAY or run under xvfb-run\n", stderr);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Quenzar");
    loadWindowLanguage(app);

    SingleInstance guard(qEnvironmentVariable("QUENZAR_INSTANCE"));
    // A later copy under the same instance name has already asked the first copy to come forward,
    // so it ends with success.
    if (!guard.claim())
        return 0;

    const auto windows = createWindows(QApplication::arguments().mid(1));
    guard.setWindow(windows->chat.get());
    QObject::connect(windows->chat.get(), &Tchat::closed, &app, &QApplication::quit);
    windows->chat->show();
    return app.exec();
}
