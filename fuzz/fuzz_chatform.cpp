// The player window's dispatcher, run offscreen, fed any sequence of host messages, clock ticks and clicks: no message can crash the window or escape its error report.
#include "chatform.h"
#include "fields.h"
#include "framer.h"
#include "message.h"
#include "commands.h"
#include "tiles.h"
#include "winnerspath.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <deque>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The real window with everything that would leave it (the host, message
// boxes, sounds, the score server) kept in.
class FuzzChat : public Tchat {
public:
    int errors = 0;
    int sends = 0;

    void showerror(const QString &, const QString &) override { ++errors; }
    void sendtohost(const std::string &text) override
    {
        if (splitMessage(text).name.empty())
            std::abort(); // every message the window sends has a name and its "+"
        ++sends;
    }
    void playsounds(const QString &) override {}
    void postwinnerscore(const QString &) override {}
    void showdownload() override {}
};

QTemporaryDir *home = nullptr;
// One window for the whole run: building it takes far longer than a message.
FuzzChat *chat = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and tally files of this run go to a folder of its own.
    home = new QTemporaryDir;
    qputenv("QUENZAR_HOME", home->path().toLocal8Bit());
    // Both live until the process ends: widgets destroyed by exit() handlers
    // would outlive parts of Qt they need.
    new QApplication(*argc, *argv);
    chat = new FuzzChat;
    // Fonts and pictures are loaded once, on first use, and kept: use them all
    // now, so that what a later input allocates and keeps is really kept.
    chat->dispatch(Message(cmd::chat).add("Ann chats: warm up the fonts|clRed").text());
    chat->dispatch(Message(cmd::newplayerinfo).add(1).add("Ann").text());
    chat->grab();
    chat->panel_winnerspath->grab();
    return 0;
}

// The input: one byte of pacing, then the bytes the host sent, as they come
// off the socket. The low half of the pacing byte makes the one-second
// clocks tick after every n-th message, the high half a click on the board.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int tickEvery = data[0] & 0x0F;
    const int clickEvery = data[0] >> 4;
    Framer framer;
    std::deque<std::string> messages;
    framer.feed(std::string_view(reinterpret_cast<const char *>(data + 1), size - 1), messages);
    // A fresh connection: no slot, no game.
    TableState &table = chat->state();
    table.playernumber = 0;
    table.loggedin = false;
    table.currentplayer = 0;
    table.gamestartlatch = false;
    table.canclick = false;
    int n = 0;
    for (const std::string &message : messages) {
        chat->dispatch(message);
        ++n;
        if (tickEvery != 0 && n % tickEvery == 0) {
            chat->Timer2Timer();
            chat->panel_winnerspath->Timer1Timer();
        }
        if (clickEvery != 0 && n % clickEvery == 0) {
            const int cell = n % (boardsize * boardsize);
            chat->boardMouseUp(cell / boardsize * 52 + 26, cell % boardsize * 52 + 26);
        }
    }
    // Message boxes and the window's parts deleted later go now, not at exit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
