// The winner's path panel fed any "resettiles", "resetbonus" and "thepath" contents and replay ticks: no field the host sends can upset the replay, and every replay ends.
#include "fields.h"
#include "framer.h"
#include "messages.h"
#include "winnerspath.h"

#include <QApplication>
#include <QPixmap>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

namespace {
WinnersPathPanel *panel = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both live until the process ends: widgets destroyed by exit() handlers
    // would outlive parts of Qt they need.
    static auto *app = new QApplication(*argc, *argv);
    // Fonts are loaded once, on first use, and kept: load them now, so that
    // what a later input allocates and keeps is really kept.
    // One panel for the whole run: showing a new window for every input
    // would cost far more than the replay itself.
    panel = new WinnersPathPanel;
    QPixmap picture(48, 48);
    picture.fill(Qt::gray);
    const auto source = [picture](int code) { return code >= 0 && code <= 6 ? picture : QPixmap(); };
    panel->setImageLists(source, source);
    panel->setBackground(QPixmap(312, 312));
    panel->thepath("Ann+f+0+0+1+10+10+1+2+s+10+");
    panel->Timer1Timer();
    panel->grab();
    Q_UNUSED(app);
    return 0;
}

// The input: messages as the host sends them, each ended by 0xFF. The three
// replay messages go to the panel; any other message is one replay tick, and
// an empty one switches the "Show Winner's Path" option.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Framer framer;
    std::deque<std::string> messages;
    framer.feed(std::string_view(reinterpret_cast<const char *>(data), size), messages);

    panel->setShowWinnersPath(true);
    for (const std::string &message : messages) {
        const SplitMessage split = splitMessage(message);
        try {
            if (split.name == msg::ResetTiles::name)
                panel->settileswinner(split.rest);
            else if (split.name == msg::ResetBonus::name)
                panel->setbonuswinner(split.rest);
            else if (split.name == msg::ThePath::name)
                panel->thepath(split.rest);
            else if (message.empty())
                panel->setShowWinnersPath(!panel->showWinnersPath());
            else
                panel->Timer1Timer();
        } catch (const ConversionError &) {
            // The client's dispatcher reports it; the panel must stay usable.
        }
    }
    panel->boardwinnerPaint();
    panel->imagesChanged();
    // However the path was made, the replay runs out.
    for (int tick = 0; panel->replaying(); ++tick) {
        if (tick > 1000)
            std::abort();
        panel->Timer1Timer();
    }
    return 0;
}
