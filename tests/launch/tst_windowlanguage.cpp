#include "chatform.h"
#include "chatpanel.h"
#include "commands.h"
#include "helpform.h"
#include "lobbywindow.h"
#include "mnemonics.h"
#include "windowlanguage.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <cstdio>
#include <cstring>
#include <memory>

// The windows follow the desktop's language. Qt reads the language once per
// process, so each case starts this test program again in the given locale
// as a window program would start; that copy shows the lobby and presses Play
// with an empty name, opens the player window and lets it hear that the host
// runs another version, and prints what the player would read.
namespace {

const char ShowTextsArgument[] = "--show-window-texts";

// The child's side: one "key=text" line per text, in UTF-8.
// The third-level heading after the first one of a help page, where the keys for playing are told.
QString keyboardHeading(const QString &page)
{
    const QStringList headings = page.split(QStringLiteral("<h3>"));
    return headings.size() > 2 ? headings.at(2).section(QStringLiteral("</h3>"), 0, 0) : QString();
}

int showWindowTexts(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString language =
        loadWindowLanguage(app, {qEnvironmentVariable("QUENZAR_BUILD_DIR") + QStringLiteral("/translations")});
    QTemporaryDir dir;
    LobbyWindow window(dir.filePath(QStringLiteral("daravoduv.ini")), 0, 0);
    window.findChild<QLineEdit *>(QStringLiteral("edit_name"))->clear();
    window.findChild<QPushButton *>(QStringLiteral("button_play"))->click();
    const std::unique_ptr<QMenu> editMenu(
        window.findChild<QLineEdit *>(QStringLiteral("edit_name"))->createStandardContextMenu());

    // Joining a game that is never looked for: the window stays unconnected.
    Tchat player({QStringLiteral("Ann"), QStringLiteral("127.0.0.1"), QStringLiteral("false")});
    player.dispatch(std::string(cmd::wrongversion) + "+");

    const QList<std::pair<const char *, QString>> texts = {
        {"language", language},
        {"title", window.windowTitle()},
        // Captions as read, without the letter marked for Alt.
        {"play", withoutMnemonic(window.findChild<QPushButton *>(QStringLiteral("button_play"))->text())},
        {"notice", window.findChild<QLabel *>(QStringLiteral("label_status"))->text()},
        // The first entry of the name field's edit menu, without its shortcut.
        {"menu", editMenu->actions().value(0) ? editMenu->actions().value(0)->text().section(QLatin1Char('\t'), 0, 0)
                                              : QString()},
        {"player menu", withoutMnemonic(player.File1->title())},
        {"player notice", player.chatPanel().mainchat->toPlainText()},
        // The long help pages too: the keyboard section's heading on the documentation page.
        {"help", keyboardHeading(helpPages().at(5).html)},
    };
    for (const auto &[key, text] : texts)
        std::printf("%s=%s\n", key, text.toUtf8().constData());
    return 0;
}

} // namespace

class tst_windowlanguage : public QObject {
    Q_OBJECT

private slots:
    void windowsSpeakTheDesktopLanguage_data();
    void windowsSpeakTheDesktopLanguage();

private:
    QTemporaryDir m_home;
};

void tst_windowlanguage::windowsSpeakTheDesktopLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("play");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("playerMenu");
    QTest::addColumn<QString>("playerNotice");
    QTest::addColumn<QString>("help");

    const QString english = "You have a differnt version of the game then the host.";
    QTest::newRow("German") << "de_DE.UTF-8" << "de" << "Quenzar-Lobby" << "Spielen"
                            << "Bitte gib deinen Namen ein." << QString::fromUtf8("&Rückgängig") << "Datei"
                            << "Du hast eine andere Version des Spiels als der Gastgeber." << "Mit der Tastatur spielen";
    QTest::newRow("French") << "fr_FR.UTF-8" << "fr" << "Salon Quenzar" << "Jouer"
                            << "Veuillez saisir votre nom." << "&Annuler" << "Fichier"
                            << QString::fromUtf8("Vous avez une autre version du jeu que l'hôte.") << "Jouer au clavier";
    QTest::newRow("C stays English") << "C" << "" << "Quenzar Lobby" << "Play" << "Please enter your name."
                                     << "&Undo" << "File" << english << "Playing by keyboard";
    QTest::newRow("C.UTF-8 stays English") << "C.UTF-8" << "" << "Quenzar Lobby" << "Play"
                                           << "Please enter your name." << "&Undo" << "File" << english
                                           << "Playing by keyboard";
    QTest::newRow("a language without a catalogue stays English")
        << "sv_SE.UTF-8" << "" << "Quenzar Lobby" << "Play" << "Please enter your name." << "&Undo" << "File"
        << english << "Playing by keyboard";
}

void tst_windowlanguage::windowsSpeakTheDesktopLanguage()
{
    QFETCH(QString, lang);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *overriding : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(overriding));
    environment.insert(QStringLiteral("LANG"), lang);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUENZAR_HOME"), m_home.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ShowTextsArgument)});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);

    QMap<QString, QString> shown;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            shown.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    QTEST(shown.value(QStringLiteral("language")), "language");
    QTEST(shown.value(QStringLiteral("title")), "title");
    QTEST(shown.value(QStringLiteral("play")), "play");
    QTEST(shown.value(QStringLiteral("notice")), "notice");
    QTEST(shown.value(QStringLiteral("menu")), "menu");
    QTEST(shown.value(QStringLiteral("player menu")), "playerMenu");
    QTEST(shown.value(QStringLiteral("player notice")), "playerNotice");
    QTEST(shown.value(QStringLiteral("help")), "help");
}

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], ShowTextsArgument) == 0)
        return showWindowTexts(argc, argv);
    QApplication app(argc, argv);
    tst_windowlanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowlanguage.moc"
