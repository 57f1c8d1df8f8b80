/*
 * Handles the host's messages and the player's actions for the main window. dispatch splits each
 * message's name off, looks it up in dispatchtable and passes the rest to a handler. Handlers read
 * fields with FieldCutter, update the TableState `table`, and then redraw the board panel, the
 * score panel and the chat log from it. Player actions such as board clicks, chat, phrases, kicks
 * and watch switches go the other way, as msg texts sent through hostLink. A one-second turnClock
 * drives the table clock, the score popup and the chat bubble.
 */
#include "chatform.h"

#include "artwork.h"
#include "boardpanel.h"
#include "boardview.h"
#include "chatlines.h"
#include "chatpanel.h"
#include "commands.h"
#include "fields.h"
#include "fileslocation.h"
#include "gamestartform.h"
#include "lanannouncer.h"
#include "message.h"
#include "messages.h"
#include "phrasesform.h"
#include "scorepanel.h"
#include "settingsstore.h"
#include "spylistform.h"
#include "tag.h"
#include "winnerspath.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <optional>
#include <vector>

namespace {

QString qstr(std::string_view text)
{
    // The size is passed explicitly because a string_view need not be null-terminated.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Cell groups (x, y, code) of a deal or a bonus layer, all read before any is used.
std::vector<CellCode> cellgroups(std::string_view payload)
{
    std::vector<CellCode> groups;
    // The groups are collected in a local vector, so if reading throws, no group reaches the table
    // or the board.
    FieldCutter fields(payload);
    while (!fields.atEnd()) {
        CellCode group{};
        group.x = fields.number();
        group.y = fields.number();
        group.code = fields.number();
        groups.push_back(group);
    }
    return groups;
}

// Turns a text field that may not be a number into an empty optional instead of an exception;
// bombed and postscores use it for totals and last scores.
std::optional<int> numberin(const QString &text)
{
    try {
        return toInt(text.toStdString());
    } catch (const ConversionError &) {
        return std::nullopt;
    }
}

} // namespace

// The lookup in dispatch is linear, and names not listed here are ignored. Several names share one
// handler: chat and action both go to chatrecieved, and existingplayers goes to newplayerinfo.
const Tchat::Command Tchat::dispatchtable[] = {
    {cmd::sendlogininfo, &Tchat::sendloginfo},
    {cmd::chat, &Tchat::chatrecieved},
    {cmd::action, &Tchat::chatrecieved},
    {cmd::newplayerinfo, &Tchat::newplayerinfo},
    {cmd::havewrongversion, &Tchat::havewrongversion},
    {cmd::wrongversion, &Tchat::wrongversion},
    {cmd::existingplayers, &Tchat::newplayerinfo},
    {cmd::playerdisconnected, &Tchat::playerdisconnected},
    {cmd::startgame, &Tchat::startthegame},
    {cmd::nextplayer, &Tchat::getnextplayer},
    {cmd::winner, &Tchat::winner},
    {cmd::full, &Tchat::full},
    {cmd::justwatching, &Tchat::justwatching},
    {cmd::settiles, &Tchat::settiles},
    {cmd::setnexttile, &Tchat::setnexttile},
    {cmd::error, &Tchat::error},
    {cmd::removetile, &Tchat::removetile},
    {cmd::setbonus, &Tchat::setbonus},
    {cmd::turnover, &Tchat::turnover},
    {cmd::bombed, &Tchat::bombed},
    {cmd::phrase, &Tchat::phrase},
    {cmd::setnntile, &Tchat::setnntile},
    {cmd::postscores, &Tchat::postscores},
    {cmd::loadstats, &Tchat::loadstats},
    {cmd::resettiles, &Tchat::settileswinner},
    {cmd::thepath, &Tchat::thepath},
    {cmd::resetbonus, &Tchat::setbonuswinner},
};

Tchat::Tchat(const QStringList &parameters, QWidget *parent) : QMainWindow(parent), params(parameters)
{
    setWindowTitle(tr("Quenzar"));
    const FilesLocation files = filesLocation();
    settingsfile = files.settingsFile();
    tilefolders = files.tileFolders;
    buildwindow();
    buildmenus();
    // Names, totals and phrases come from other players' windows and are shown
    // as written: markup in a name is text, never a picture or a red headline.
    for (QLabel *label : clientarea->findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    // A switch that another window saves shows in the menus at once.
    connect(&SettingsStore::forFile(settingsfile), &SettingsStore::changed, this,
            [this](const QString &section, const QString &key, const QString &value) {
                // Only a change in kSettingsSection whose key matches one of the three names
                // touches a menu item; any value other than "false" checks it.
                const std::pair<QStringView, QAction *> switches[] = {
                    {u"Playsounds", PlaySounds1}, {u"Highscore", checkbox_highscore}, {u"Winnerspath", checkbox_winnerspath}};
                for (const auto &[name, item] : switches)
                    if (section == kSettingsSection && key == name)
                        item->setChecked(value != u"false");
            });

    // The replay reuses the winner's-path panel's own timer, while turnClock is separate and
    // started by settiles.
    replayClock = panel_winnerspath->Timer1;
    turnClock = new QTimer(this);
    turnClock->setInterval(1000);
    connect(turnClock, &QTimer::timeout, this, &Tchat::Timer2Timer);

    hostLink = new HostLink(this);
    connect(hostLink, &HostLink::received, this, [this](const std::string &message) { dispatch(message); });
    connect(hostLink, &HostLink::closed, this, &QWidget::close);
    connect(hostLink, &HostLink::failed, this, &Tchat::reporterror);
    // retryInterval's count is divided by 1000.0, so an interval of 2500 shows as 2.5 seconds.
    connect(hostLink, &HostLink::hostUnreachable, this, [this](const QString &address, quint16 port, const QString &reason) {
        addlinetochat(tr("Cannot reach the host at %1 port %2: %3. Trying again every %4 seconds.")
                          .arg(address)
                          .arg(port)
                          .arg(reason)
                          .arg(hostLink->retryInterval().count() / 1000.0),
                      noticecolour::blue);
    });

    announcer = new LanAnnouncer(this);
    // buildrecords runs before FormCreate, which already draws the score rows and the board.
    buildrecords();
    FormCreate();
    // Read now as well as at login, so that a menu change before login
    // stores what the player chose, not the built-in values.
    Tchat::loadinifile();
}

Tchat::~Tchat() = default;

// Either window may be null; every use of spylist or gamestart checks for that first.
void Tchat::setwindows(Tspylist *spylistwindow, Tgamestart *gamestartwindow)
{
    spylist = spylistwindow;
    gamestart = gamestartwindow;
    if (spylist)
        connect(spylist, &Tspylist::kicking, this, &Tchat::kicking);
    if (gamestart)
        connect(gamestart, &Tgamestart::startgame, this, &Tchat::sendstartgame);
}

// ---------------------------------------------------------------- dispatch and roster

void Tchat::queuemessage(std::string message)
{
    hostLink->queue(std::move(message));
}

// A message whose name is empty is dropped. Only a ConversionError from the handler is caught; it
// is reported without stopping the game, and any other exception passes through.
void Tchat::dispatch(std::string_view message)
{
    const SplitMessage split = splitMessage(message);
    if (split.name.empty())
        return;
    for (const Command &command : dispatchtable) {
        if (command.name != split.name)
            continue;
        try {
            (this->*command.handler)(split.rest);
        } catch (const ConversionError &e) {
            reporterror(QString::fromStdString(e.what()));
        }
        return;
    }
}

// The payload is a seat number followed by the name, and the name is the whole remainder. For the
// own arrival, the operator key, the ini file and the checklist are loaded. A spy redraws the spy
// list, while a seated player redraws the row and updates the announced seats and the listing.
void Tchat::newplayerinfo(std::string_view payload)
{
    FieldCutter fields(payload);
    const int number = fields.number();
    const QString name = qstr(fields.remainder());
    const TableState::Arrival arrival = table.arrive(number, name);
    if (arrival.self) {
        addlinetochat(tr("You are Connected."), noticecolour::blue);
        sendoperatorkey();
        loadinifile();
        loadchecklist();
    } else {
        addlinetochat(tr("%1 is Connected.").arg(name), noticecolour::blue);
    }
    if (arrival.spy) {
        drawspies();
        addlinetochat(arrival.self ? tr("You are spying.") : tr("%1 is spying.").arg(name), noticecolour::blue);
    } else if (arrival.seated) {
        scores->drawrow(table, number);
        announcer->setSeats(seatstaken());
        updatelisting();
    }
}

void Tchat::playerdisconnected(std::string_view payload)
{
    FieldCutter fields(payload);
    const int number = fields.number();
    const QString name = qstr(fields.remainder());
    // Each part of the Departure is optional, so one message can report a seat left, a seat freed
    // and a spy gone, or none of them.
    const TableState::Departure departure = table.leave(number, name);
    if (departure.seatLeft)
        addlinetochat(tr("%1 disconnected.").arg(*departure.seatLeft), noticecolour::blue);
    if (departure.seatFreed) {
        scores->drawrow(table, number);
        announcer->setSeats(seatstaken());
        updatelisting();
    }
    if (departure.spyLeft) {
        addlinetochat(tr("%1 has left.").arg(*departure.spyLeft), noticecolour::navy);
        drawspies();
    }
    loadchecklist();
}

void Tchat::justwatching(std::string_view payload)
{
    FieldCutter fields(payload);
    const int number = fields.number();
    // Only a remainder of exactly "1" means watching; anything else means playing again.
    const bool watching = fields.remainder() == "1";
    // When the table rejects the change, nothing is shown or redrawn.
    if (!table.setWatching(number, watching))
        return;
    if (number == table.playernumber)
        JustWatch1->setChecked(watching);
    addlinetochat((watching ? tr("%1 is just watching") : tr("%1 now playing again")).arg(table.seats[number].name),
                  noticecolour::grey);
    scores->drawrow(table, number);
}

void Tchat::loadstats(std::string_view payload)
{
    // Only the first number is used; the rest of the payload is ignored.
    table.gamevariant = FieldCutter(payload).number();
}

void Tchat::havewrongversion(std::string_view payload)
{
    addlinetochat(tr("%1 has a different version of the game then you.").arg(qstr(payload)), noticecolour::blue);
}

void Tchat::wrongversion(std::string_view)
{
    addlinetochat(tr("You have a differnt version of the game then the host."), noticecolour::blue);
}

void Tchat::full(std::string_view)
{
    // The box is non-modal, and closing it also closes the main window.
    auto *box = new QMessageBox(QMessageBox::Information, tr("Quenzar"), tr("Game is full"), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    connect(box, &QMessageBox::finished, this, &QWidget::close);
    box->show();
}

void Tchat::kicking(int number)
{
    // Only a logged-in host sends the kick; the host receives the sender's own number with the
    // target.
    if (ishost && table.loggedin)
        sendtohost(msg::KickHim{table.playernumber, number}.text());
}

void Tchat::label_playername1ContextPopup(int seat)
{
    // The seat is stored as the popup's tag, so RemoveFromGame1Click and SettoJustWatch1Click act
    // on the seat whose name was right-clicked.
    RemoveFromGame1->setEnabled(ishost && TableState::isSeat(seat) && table.seats[seat].connected);
    setTag(popup_kick, seat);
}

void Tchat::RemoveFromGame1Click()
{
    kicking(tag(popup_kick));
}

void Tchat::SettoJustWatch1Click()
{
    const int target = tag(popup_kick);
    // Only targets numbered 6 or less are sent.
    if (table.loggedin && target <= 6)
        sendtohost(msg::JustWatch{target, std::string(msg::JustWatch::watching)}.text());
}

void Tchat::JustWatch1Click()
{
    if (table.loggedin && table.playernumber <= 6)
        sendtohost(msg::JustWatch{table.playernumber, std::string(JustWatch1->isChecked() ? msg::JustWatch::playing
                                                                                       : msg::JustWatch::watching)}
                       .text());
}

void Tchat::SpyList1Click()
{
    if (spylist) {
        spylist->show();
        spylist->raise();
    }
}

void Tchat::drawspies()
{
    if (!spylist)
        return;
    spylist->listbox_spys->clear();
    // The list is rebuilt in full from table.spies, one "number: name" line per spy.
    for (const TableState::Spy &spy : table.spies)
        spylist->listbox_spys->addItem(QString("%1: %2").arg(spy.number).arg(spy.name));
}

// ---------------------------------------------------------------- board view and moves

void Tchat::boardPaint()
{
    boardpanel->paintboard(table);
}

void Tchat::settiles(std::string_view payload)
{
    const std::vector<CellCode> deal = cellgroups(payload);
    panel_winnerspath->hide();
    panel_Over->hide();
    // The deal goes into the table before anything is drawn, so the mirrors and the screen agree.
    table.deal(deal);
    // A round begins: the board takes the keys, unless a chat line is being written.
    if (!chatpanel->typing())
        boardpanel->board->setFocus(Qt::OtherFocusReason);
    // Every cell is restored first, which also wipes bonuses shown earlier; new bonuses arrive
    // through setbonus.
    for (int x = 0; x < boardsize; ++x)
        for (int y = 0; y < boardsize; ++y)
            boardpanel->fillspace(x, y);
    // Groups outside the board are kept in the table's deal but not drawn.
    for (const CellCode &cell : deal)
        if (onboard(cell.x, cell.y))
            boardpanel->drawtile(cell.x, cell.y, cell.code);
    scores->setclockbar(table.clockbar);
    // The clock is started only once and keeps ticking across rounds.
    if (!turnClock->isActive())
        turnClock->start();
}

void Tchat::setbonus(std::string_view payload)
{
    const std::vector<CellCode> bonuses = cellgroups(payload);
    table.dealbonus(bonuses);
    for (const CellCode &cell : bonuses)
        if (onboard(cell.x, cell.y))
            boardpanel->drawbonus(cell.x, cell.y, cell.code);
}

void Tchat::setnexttile(std::string_view payload)
{
    FieldCutter fields(payload);
    const int current = fields.number();
    const int next = fields.number();
    table.setnexttile(current, next);
    scores->drawtiles(table);
    // Runs after the table holds the new Current, since the cursor's cell is chosen from it.
    boardpanel->placecursor(table);
}

void Tchat::setnntile(std::string_view payload)
{
    scores->drawnntile(FieldCutter(payload).number());
}

void Tchat::boardMouseUp(int X, int Y)
{
    // X and Y are board pixels. An invalid click shows a status and a sendable one becomes a
    // SelectTile message; any other kind does nothing here.
    const TableState::Click click = table.click(X, Y);
    if (click.kind == TableState::Click::Invalid)
        scores->label_status->setText(tr("Invalid Move"));
    else if (click.kind == TableState::Click::Send && table.loggedin)
        sendtohost(msg::SelectTile{table.playernumber, click.x, click.y}.text());
}

void Tchat::error(std::string_view)
{
    scores->label_status->setText(tr("Invalid Tile"));
    // The host rejected the tile, so the player may click again.
    table.canclick = true;
}

void Tchat::removetile(std::string_view payload)
{
    // The fields are, in order: seat, x, y, link, trail, tile score text and total text.
    FieldCutter fields(payload);
    const int s = fields.number();
    const int x = fields.number();
    const int y = fields.number();
    const int link = fields.number();
    const int trail = fields.number();
    const QString tilescore = qstr(fields.text());
    const QString total = qstr(fields.text());
    const TableState::Blast blast = table.removetile(s, x, y, link, trail, total);
    if (!blast.valid)
        return;

    if (blast.popup > 0)
        scores->showpopup(blast.popup);
    // The cells the blast clears are redrawn empty before the blasted cell itself.
    for (auto [cx, cy] : blast.cleared)
        boardpanel->fillspace(cx, cy);
    scores->drawrow(table, s);
    boardpanel->showtilescore(tilescore, x, y);
    scores->label_status->setText(tr("Trail Score: %1").arg(trail));
    if (blast.transport) {
        // A transport overwrites the trail-score status that was just set.
        scores->label_status->setText(tr("Transport!"));
        playsounds("chain");
    } else {
        playsounds("remove");
    }
    // The background is restored before the blasted tile code is drawn, so the old tile does not
    // show through.
    boardpanel->fillspace(x, y);
    boardpanel->drawtile(x, y, tilecode::blasted);
    // Only the own blast moves the keyboard cursor later and counts toward the trail check.
    if (s == table.playernumber) {
        boardpanel->ownblast(x, y);
        tallytrailcheck(trail);
    }
}

void Tchat::bombed(std::string_view payload)
{
    FieldCutter fields(payload);
    const int s = fields.number();
    // The second field is skipped, and the total may be non-numeric, in which case it reaches the
    // table as an empty optional.
    fields.text();
    const int trail = fields.number();
    const QString tilescore = qstr(fields.text());
    const std::optional<int> total = numberin(qstr(fields.text()));
    std::vector<std::pair<int, int>> cells;
    // The remaining fields are read as x, y pairs until the payload ends.
    while (!fields.atEnd()) {
        const int x = fields.number();
        cells.emplace_back(x, fields.number());
    }
    if (!table.bombed(s, trail, total, cells))
        return;

    scores->drawrow(table, s);
    boardpanel->label_trailscore->setText(tilescore);
    scores->label_status->setText(tr("Trail Score: %1").arg(trail));
    // Off-board cells are skipped, and the bomb sound plays once for each drawn cell.
    for (auto [x, y] : cells) {
        if (!onboard(x, y))
            continue;
        boardpanel->fillspace(x, y);
        boardpanel->drawtile(x, y, tilecode::blasted);
        playsounds("bomb");
    }
    if (s == table.playernumber)
        tallytrailcheck(trail);
}

// ---------------------------------------------------------------- rounds, clock and winner

void Tchat::button_startClick()
{
    if (!gamestart)
        return;
    gamestart->show();
    gamestart->raise();
}

void Tchat::sendstartgame(int variant)
{
    sendtohost(msg::StartGameRequest{playername.toStdString(), variant}.text());
}

void Tchat::startthegame(std::string_view payload)
{
    FieldCutter fields(payload);
    const QString starter = qstr(fields.text());
    const int variant = fields.number();
    const QString missions = qstr(fields.text());
    // The missions label is set even when the table refuses to start the game.
    scores->label_numround->setText(tr("Missions Per Game: %1").arg(missions));
    if (!table.startgame(variant))
        return;
    button_startgame->hide();
    chatpanel->resetbubble();
    loadchecklist();
    playsounds("gamestart");
    scores->drawrows(table);
    panel_winner->hide();
    addlinetochat((variant == 2 ? tr("%1 has started a CLASSIC game.") : tr("%1 has started a game.")).arg(starter),
                  noticecolour::blue);
}

void Tchat::getnextplayer(std::string_view payload)
{
    FieldCutter fields(payload);
    const std::string_view mission = fields.text();
    // Parsing the mission only checks that it is a number: a non-number throws ConversionError
    // before anything changes, and the value is not used.
    toInt(mission);
    const int seat = fields.number();
    panel_winner->hide();
    boardpanel->label_trailscore->clear();
    label_roundnum->setText(tr("Mission: %1").arg(qstr(mission)));
    const bool seated = table.nextplayer(seat);
    scores->drawrows(table);
    // The rows are redrawn even when the seat is not taken, but then no turn is shown.
    if (!seated)
        return;
    scores->showturn(seat);
    const QString name = table.seats[seat].name;
    label_roundnum->setText(label_roundnum->text() + "  " + tr("%1's turn").arg(name));
    scores->label_status->setText(tr("%1's turn.").arg(name));
    // The turn sound depends on the seat's name matching the own player name, not on the seat
    // number.
    if (name == playername)
        playsounds("turn");
}

void Tchat::turnover(std::string_view payload)
{
    FieldCutter fields(payload);
    const int seat = fields.number();
    // The second field is skipped. Reason codes "1" to "4" set the overlay text, while any other
    // reason leaves the previous text and still shows the overlay.
    fields.text();
    const int total = fields.number();
    const std::string_view reason = fields.text();
    table.turnover(seat, total);
    scores->setclockbar(table.clockbar);
    if (TableState::isSeat(seat))
        scores->drawrow(table, seat);
    scores->label_status->setText(tr("Turn Over"));
    if (reason == "1") {
        label_over->setText(tr("Out of Moves!"));
        playsounds("nomove");
    } else if (reason == "2") {
        label_over->setText(tr("Cleared the Board! Bonus +200!"));
        playsounds("cleared");
    } else if (reason == "3") {
        label_over->setText(tr("Out of Time!"));
        playsounds("outtime");
    } else if (reason == "4") {
        label_over->setText(tr("Everyone has completed this turn!"));
        playsounds("cleared");
    }
    // The Winner's Path often covers the overlay at once; the log keeps the reason.
    if (reason == "1" || reason == "2" || reason == "3" || reason == "4")
        addlinetochat(label_over->text(), noticecolour::grey);
    scores->drawtiles(table);
    panel_Over->show();
    panel_Over->raise();
}

void Tchat::postscores(std::string_view payload)
{
    struct Row {
        int seat;
        QString total;
        std::optional<int> last;
    };
    std::vector<Row> rows;
    FieldCutter fields(payload);
    // The payload is read as triples of seat, total text and last score; every row is read before
    // the table is changed, then the table is sorted once and redrawn.
    while (!fields.atEnd()) {
        const int seat = fields.number();
        const QString total = qstr(fields.text());
        rows.push_back({seat, total, numberin(qstr(fields.text()))});
    }
    for (const Row &row : rows)
        table.postscore(row.seat, row.total, row.last);
    table.sortscores();
    scores->drawrows(table);
}

void Tchat::clearall()
{
    table.clearall();
    scores->drawrows(table);
}

void Tchat::Timer2Timer()
{
    table.tick();
    // The popup hides once the table's tick says its time is over.
    if (!table.popupShown())
        scores->hidepopup();
    scores->setclockbar(table.clockbar);
    scores->label_timer->setText(tr("Time: %1").arg(table.clockseconds));
    chatpanel->bubblestep();
}

void Tchat::winner(std::string_view payload)
{
    const QString name = qstr(payload);
    // Zeroing the clock stops the bar; turnClock itself keeps running.
    table.clockseconds = 0;
    table.clockbar = 0;
    scores->setclockbar(0);
    playsounds("gameover");
    addlinetochat(tr("%1 has Won the Game!").arg(name), noticecolour::blue);
    postwinnerscore(name);
    tallywinner(name);
    label_winner[1]->setText(name);
    label_winner[2]->setText(name);
    panel_winner->show();
    panel_winner->raise();
    // Only player number 1 gets START GAME back after a win.
    if (table.playernumber == 1) {
        button_startgame->show();
        button_startgame->raise();
    }
}

// ---------------------------------------------------------------- chat and phrases

void Tchat::addlinetochat(const QString &text, const QColor &colour)
{
    chatpanel->addlinetochat(text, colour);
}

void Tchat::chatrecieved(std::string_view payload)
{
    chatpanel->chatrecieved(qstr(payload));
}

void Tchat::sendit()
{
    if (!table.loggedin)
        return;
    // chatMessageFor may yield no message, for example for an entry it does not accept; the entry
    // is cleared either way.
    if (const auto message = chatMessageFor(table.playernumber, chatpanel->entryText(), textcolor, actioncolor))
        sendtohost(*message);
    chatpanel->clearEntry();
}

void Tchat::b_phrase10Click(const QString &text)
{
    if (table.loggedin)
        sendtohost(phraseMessageFor(table.playernumber, text, actioncolor));
}

void Tchat::phrase(std::string_view payload)
{
    chatpanel->phrase(qstr(payload));
}

std::array<QString, 10> Tchat::phrasetexts() const
{
    return chatpanel->phrasetexts();
}

void Tchat::PhraseList1Click()
{
    // The phrases window is created once and reused; at most ten of the returned texts are
    // applied.
    if (!phraseswindow) {
        phraseswindow = new Tphrases(this);
        phraseswindow->setBackground(windowPicture(Artwork::Background));
        phraseswindow->setSettingsPath(settingsfile);
        connect(phraseswindow, &Tphrases::phrasesDone, this, [this](const QStringList &texts) {
            for (int k = 0; k < 10 && k < texts.size(); ++k)
                chatpanel->setphrase(k, texts[k]);
        });
        connect(phraseswindow, &Tphrases::settingsError, this, &Tchat::reporterror);
    }
    phraseswindow->editphrases(phrasetexts());
}

// ---------------------------------------------------------------- winner's path

void Tchat::settileswinner(std::string_view payload)
{
    panel_winnerspath->settileswinner(payload);
}

void Tchat::setbonuswinner(std::string_view payload)
{
    panel_winnerspath->setbonuswinner(payload);
}

void Tchat::thepath(std::string_view payload)
{
    panel_winnerspath->thepath(payload);
    // After a game the host player's START GAME stays above the replay.
    if (!button_startgame->isHidden())
        button_startgame->raise();
}

void Tchat::checkbox_winnerspathClick()
{
    // The setting is saved on each toggle, and the SettingsStore connection in the constructor
    // lets other windows pick it up.
    saveinifile();
}
