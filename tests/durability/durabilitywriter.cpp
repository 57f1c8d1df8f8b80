// The writer the durability test kills: saves the settings file or the tally
// file through the game's own writers, state after state, until it is killed;
// or saves once under a file-size limit and reports what the writer said.
//
//   durability_writer settings-loop PATH
//   durability_writer tally-loop PATH
//   durability_writer settings-full PATH LIMIT
//   durability_writer tally-full PATH LIMIT

#include "gamesettings.h"
#include "inifile.h"
#include "tallybook.h"
#include "writerstates.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

void ready()
{
    std::puts("ready");
    std::fflush(stdout);
}

int currentSettingsState(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return settingsStateOf(IniFile(file.readAll()).value(kSettingsSection, u"Tiles", QString()));
}

// Writes past `bytes` in any file fail with EFBIG instead of killing the writer.
bool limitFileSize(qint64 bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    limit.rlim_cur = rlim_t(bytes);
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString mode = args[1];
    const QString path = args[2];

    if (mode == "settings-loop") {
        const int first = currentSettingsState(path) + 1;
        for (int k = first;; ++k) {
            const QString error = writeSettings(path, settingsState(k));
            if (!error.isEmpty()) {
                std::printf("error %s\n", qPrintable(error));
                return 1;
            }
            if (k == first)
                ready();
        }
    }
    if (mode == "tally-loop") {
        TallyBook book;
        if (!book.open(path).isEmpty())
            return 1;
        QObject::connect(&book, &TallyBook::notice, [](const QString &text) {
            std::printf("error %s\n", qPrintable(text));
            std::exit(1);
        });
        const int first = book.cell(0, TallyBook::HighScore).toInt() + 1;
        for (int k = first;; ++k) {
            tallyState(book, k);
            if (k == first)
                ready();
        }
    }
    if (args.size() < 4 || !limitFileSize(args[3].toLongLong()))
        return 2;
    if (mode == "settings-full") {
        const QString error = writeSettings(path, settingsState(currentSettingsState(path) + 1));
        std::printf("%s\n", qPrintable(error));
        return error.isEmpty() ? 3 : 0;
    }
    if (mode == "tally-full") {
        TallyBook book;
        if (!book.open(path).isEmpty())
            return 1;
        QString notice;
        QObject::connect(&book, &TallyBook::notice, [&notice](const QString &text) { notice = text; });
        tallyState(book, book.cell(0, TallyBook::HighScore).toInt() + 1);
        std::printf("%s\n", qPrintable(notice));
        return notice.isEmpty() ? 3 : 0;
    }
    return 2;
}
