#include "chatform.h"

#include "aboutform.h"
#include "artwork.h"
#include "boardview.h"
#include "chatlines.h"
#include "commands.h"
#include "fields.h"
#include "fileslocation.h"
#include "gamestartform.h"
#include "helpform.h"
#include "highscoreform.h"
#include "hostaddress.h"
#include "gamelisting.h"
#include "lanannouncer.h"
#include "phrasesform.h"
#include "message.h"
#include "messages.h"
#include "mnemonics.h"
#include "ports.h"
#include "soundplayer.h"
#include "boardpanel.h"
#include "chatpanel.h"
#include "scorepanel.h"
#include "settingsstore.h"
#include "spylistform.h"
#include "storyform.h"
#include "tag.h"
#include "tallylistform.h"
#include "tilesets.h"
#include "uicolor.h"
#include "winnerspath.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

QString qstr(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Cell groups (x, y, code) of a deal or a bonus layer, all read before any is used.
std::vector<CellCode> cellgroups(std::string_view payload)
{
    std::vector<CellCode> groups;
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

std::optional<int> numberin(const QString &text)
{
    try {
        return toInt(text.toStdString());
    } catch (const ConversionError &) {
        return std::nullopt;
    }
}

QLabel *makelabel(QWidget *parent, const QString &text, const QRect &place, const QString &style)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setStyleSheet(style);
    return label;
}

} // namespace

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
                const std::pair<QStringView, QAction *> switches[] = {
                    {u"Playsounds", PlaySounds1}, {u"Highscore", checkbox_highscore}, {u"Winnerspath", checkbox_winnerspath}};
                for (const auto &[name, item] : switches)
                    if (section == kSettingsSection && key == name)
                        item->setChecked(value != u"false");
            });

    replayClock = panel_winnerspath->Timer1;
    turnClock = new QTimer(this);
    turnClock->setInterval(1000);
    connect(turnClock, &QTimer::timeout, this, &Tchat::Timer2Timer);

    hostLink = new HostLink(this);
    connect(hostLink, &HostLink::received, this, [this](const std::string &message) { dispatch(message); });
    connect(hostLink, &HostLink::closed, this, &QWidget::close);
    connect(hostLink, &HostLink::failed, this, &Tchat::reporterror);
    connect(hostLink, &HostLink::hostUnreachable, this, [this](const QString &address, quint16 port, const QString &reason) {
        addlinetochat(tr("Cannot reach the host at %1 port %2: %3. Trying again every %4 seconds.")
                          .arg(address)
                          .arg(port)
                          .arg(reason)
                          .arg(hostLink->retryInterval().count() / 1000.0),
                      noticecolour::blue);
    });

    announcer = new LanAnnouncer(this);
    buildrecords();
    FormCreate();
    // Read now as well as at login, so that a menu change before login
    // stores what the player chose, not the built-in values.
    Tchat::loadinifile();
}

Tchat::~Tchat() = default;

void Tchat::setwindows(Tspylist *spylistwindow, Tgamestart *gamestartwindow)
{
    spylist = spylistwindow;
    gamestart = gamestartwindow;
    if (spylist)
        connect(spylist, &Tspylist::kicking, this, &Tchat::kicking);
    if (gamestart)
        connect(gamestart, &Tgamestart::startgame, this, &Tchat::sendstartgame);
}

// ---------------------------------------------------------------- the window

void Tchat::buildwindow()
{
    clientarea = new QWidget(this);
    clientarea->setFixedSize(705, 522);
    clientarea->setAutoFillBackground(true);
    QPalette backdrop = clientarea->palette();
    backdrop.setColor(QPalette::Window, Qt::black);
    const QPixmap background = windowPicture(Artwork::Background);
    if (!background.isNull())
        backdrop.setBrush(QPalette::Window, QBrush(background));
    clientarea->setPalette(backdrop);
    setCentralWidget(clientarea);

    // Left column: the start button, the mascot with its speech bubble, the phrase buttons.
    button_startgame = new QPushButton(clientarea);
    button_startgame->setGeometry(16, 40, 118, 71);
    button_startgame->setFlat(true);
    button_startgame->setIcon(windowPicture(Artwork::StartGame));
    button_startgame->setIconSize(QSize(118, 71));
    button_startgame->setToolTip(tr("Start Game"));
    button_startgame->setStyleSheet("QPushButton { border: none; background: transparent; }");
    button_startgame->hide();
    connect(button_startgame, &QPushButton::clicked, this, &Tchat::button_startClick);

    chatpanel = new ChatPanel(clientarea);
    connect(chatpanel, &ChatPanel::entered, this, &Tchat::sendit);
    connect(chatpanel, &ChatPanel::phrasePressed, this, &Tchat::b_phrase10Click);
    image_bubble = chatpanel->image_bubble;
    label_bubble = chatpanel->label_bubble;
    b_phrase = chatpanel->b_phrase;
    panel_chat = chatpanel->panel_chat;
    mainchat = chatpanel->mainchat;
    mychat = chatpanel->mychat;
    PopupMenu1 = chatpanel->PopupMenu1;
    Copy1 = chatpanel->Copy1;
    ScrollChatOff1 = chatpanel->ScrollChatOff1;
    ClearMainChat2 = chatpanel->ClearMainChat2;
    PopupMenu2 = chatpanel->PopupMenu2;
    Paste1 = chatpanel->Paste1;

    image_zibbie = new QLabel(clientarea);
    image_zibbie->setGeometry(22, 158, 96, 96);
    image_zibbie->setPixmap(windowPicture(Artwork::Mascot));

    // The board.
    label_roundnum = makelabel(clientarea, tr("Welcome to Quenzar!"), QRect(144, 9, 313, 16),
                               "color: lime; background: transparent; font-weight: bold;");
    boardpanel = new BoardPanel(imagelist_pieces, imagelist_bonus, clientarea);
    boardpanel->setGeometry(144, 27, 314, 314);
    connect(boardpanel, &BoardPanel::mouseUp, this, &Tchat::boardMouseUp);
    panel_board = boardpanel;
    board = boardpanel->board;
    label_trailscore = boardpanel->label_trailscore;
    const QPixmap &mainimage = boardpanel->mainimage;

    // The score panel; its parts keep their names here, for the handlers.
    scores = new ScorePanel(imagelist_pieces, clientarea);
    scores->setGeometry(463, 8, 238, 335);
    connect(scores, &ScorePanel::namePopupRequested, this, [this](int seat, const QPoint &global) {
        label_playername1ContextPopup(seat);
        popup_kick->popup(global);
    });
    panel_score = scores;
    label_status = scores->label_status;
    label_timer = scores->label_timer;
    image_timer = scores->image_timer;
    image_turn = scores->image_turn;
    image_current = scores->image_current;
    image_next = scores->image_next;
    image_nntile = scores->image_nntile;
    image_bonus = scores->image_bonus;
    label_bonus = scores->label_bonus;
    label_numround = scores->label_numround;
    label_playername = scores->label_playername;
    label_score = scores->label_score;
    label_bonusn = scores->label_bonusn;
    image_eyes = scores->image_eyes;

    // Overlays over the board, made last so they lie on top.
    const QString overlay = "#%1 { background: black; }";
    panel_Over = new QFrame(clientarea);
    panel_Over->setGeometry(153, 128, 297, 65);
    panel_Over->setObjectName("panel_Over");
    panel_Over->setStyleSheet(overlay.arg("panel_Over"));
    makelabel(panel_Over, QString(), QRect(0, 0, 297, 65), "border: none;")->setPixmap(windowPicture(Artwork::Over));
    label_over = makelabel(panel_Over, tr("Welcome To Quenzar"), QRect(4, 4, 289, 57),
                           "color: yellow; background: transparent; border: none; font: bold 15px Arial;");
    label_over->setAlignment(Qt::AlignCenter);
    label_over->setWordWrap(true);
    panel_Over->hide();

    panel_winner = new QFrame(clientarea);
    panel_winner->setGeometry(153, 128, 297, 65);
    panel_winner->setObjectName("panel_winner");
    panel_winner->setStyleSheet(overlay.arg("panel_winner"));
    makelabel(panel_winner, QString(), QRect(0, 0, 297, 65), "border: none;")->setPixmap(windowPicture(Artwork::Winner));
    // Each text twice, silver one pixel behind lime, for a shadow.
    const QString big = "background: transparent; border: none; font: bold 18px Arial;";
    label_winner[1] = makelabel(panel_winner, QString(), QRect(5, 7, 289, 26), "color: silver;" + big);
    label_winner[2] = makelabel(panel_winner, QString(), QRect(4, 6, 289, 26), "color: lime;" + big);
    label_winner[3] = makelabel(panel_winner, tr("Has Won the Game!!"), QRect(5, 35, 289, 24), "color: silver;" + big);
    label_winner[4] = makelabel(panel_winner, tr("Has Won the Game!!"), QRect(4, 34, 289, 24), "color: lime;" + big);
    for (int k = 1; k <= 4; ++k)
        label_winner[k]->setAlignment(Qt::AlignCenter);
    panel_winner->hide();

    panel_winnerspath = new WinnersPathPanel(clientarea);
    panel_winnerspath->move(40, 3);
    panel_winnerspath->setBackground(mainimage);
    panel_winnerspath->setImageLists([this](int code) { return imagelist_pieces.pixmap(code); },
                                     [this](int code) { return imagelist_bonus.pixmap(code); });
    connect(panel_winnerspath, &WinnersPathPanel::notice, this,
            [this](const QString &text, std::int32_t colour) { addlinetochat(text, toQColor(colour)); });
    connect(panel_winnerspath, &WinnersPathPanel::failed, this, &Tchat::reporterror);
    panel_winnerspath->hide();

    QImage strip = tileStrip();
    imagelist_pieces.addStrip(strip, 0, 7);
    imagelist_bonus.addStrip(strip, 7, 5);

    // Tab goes the way the eye does: down the left column, the board, the replay's
    // close button over it, then the log and the entry under them.
    QWidget *previous = button_startgame;
    for (QPushButton *phrase : b_phrase) {
        setTabOrder(previous, phrase);
        previous = phrase;
    }
    for (QWidget *next : {static_cast<QWidget *>(board), static_cast<QWidget *>(panel_winnerspath->FlatButton1),
                          static_cast<QWidget *>(mainchat), static_cast<QWidget *>(mychat)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    connect(chatpanel, &ChatPanel::escapePressed, board, [this] { board->setFocus(Qt::OtherFocusReason); });
}

void Tchat::buildmenus()
{
    File1 = menuBar()->addMenu(tr("File"));
    StartGame1 = File1->addAction(tr("Start Game"), this, &Tchat::button_startClick);
    StartGame1->setEnabled(false);
    File1->addSeparator();
    Exit1 = File1->addAction(tr("Exit"), this, &Tchat::Exit1Click);

    Options1 = menuBar()->addMenu(tr("Options"));
    PlaySounds1 = Options1->addAction(tr("Play Sounds"));
    checkbox_highscore = Options1->addAction(tr("Post High Score"));
    checkbox_winnerspath = Options1->addAction(tr("Show Winner's Path"));
    for (QAction *item : {PlaySounds1, checkbox_highscore, checkbox_winnerspath}) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    // Qt has toggled the check by the time `triggered` arrives.
    connect(PlaySounds1, &QAction::triggered, this, &Tchat::PlaySounds1Click);
    connect(checkbox_highscore, &QAction::triggered, this, &Tchat::checkbox_highscoreClick);
    connect(checkbox_winnerspath, &QAction::triggered, this, &Tchat::checkbox_winnerspathClick);
    connect(checkbox_winnerspath, &QAction::toggled, panel_winnerspath, &WinnersPathPanel::setShowWinnersPath);
    connect(checkbox_winnerspath, &QAction::toggled, this, &Tchat::winnerspathchanged);
    Options1->addSeparator();
    TextColor1 = Options1->addAction(tr("Text Color"), this, &Tchat::TextColor1Click);
    ActionColor1 = Options1->addAction(tr("Action Color"), this, &Tchat::ActionColor1Click);
    TextSize1 = Options1->addMenu(tr("Text Size"));
    auto *sizes = new QActionGroup(this);
    const int pointsizes[] = {8, 10, 12, 14};
    for (int k = 0; k < 4; ++k) {
        QAction *item = TextSize1->addAction(QString::number(pointsizes[k]));
        item->setCheckable(true);
        setTag(item, pointsizes[k]);
        sizes->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { N14Click(item); });
        N8to14[k] = item;
    }
    Options1->addSeparator();
    ScrollChatOff2 = Options1->addAction(tr("Scroll Chat Off"));
    ScrollChatOff2->setShortcut(QKeySequence("Ctrl+S"));
    ScrollChatOff2->setCheckable(true);
    // The menu's item and the log's own show the same check.
    connect(ScrollChatOff2, &QAction::toggled, chatpanel, &ChatPanel::setScrollOff);
    connect(chatpanel, &ChatPanel::scrollOffChanged, ScrollChatOff2, &QAction::setChecked);
    ClearMainChat1 = Options1->addAction(tr("Clear Main Chat"), this, &Tchat::ClearMainChat1Click);
    Options1->addSeparator();
    JustWatch1 = Options1->addAction(tr("Just Watch"));
    JustWatch1->setCheckable(true);
    // The check mark follows the host's answer, not the click.
    connect(JustWatch1, &QAction::triggered, this, [this](bool checked) {
        JustWatch1->setChecked(!checked);
        JustWatch1Click();
    });

    buildcomputermenu();
    Options1->addSeparator();
    ListGame1 = Options1->addAction(tr("List Game on the Internet"));
    ListGame1->setCheckable(true);
    connect(ListGame1, &QAction::triggered, this, &Tchat::listgameClick);

    Tiles1 = menuBar()->addMenu(tr("Tile Set"));
    tilegroup = new QActionGroup(this);
    tilemenu();

    View1 = menuBar()->addMenu(tr("View"));
    ViewTally1 = View1->addAction(tr("View Tally"), this, &Tchat::ViewTally1Click);
    SpyList1 = View1->addAction(tr("Spy List"), this, &Tchat::SpyList1Click);
    PhraseList1 = View1->addAction(tr("Phrase List"), this, &Tchat::PhraseList1Click);
    TheStory1 = View1->addAction(tr("The Story"), this, &Tchat::TheStory1Click);
    View1->addSeparator();
    NormalHighScores1 = View1->addAction(tr("Normal High Scores"));
    setTag(NormalHighScores1, 1);
    ClassicHighScores1 = View1->addAction(tr("Classic High Scores"));
    setTag(ClassicHighScores1, 2);
    for (QAction *item : {NormalHighScores1, ClassicHighScores1})
        connect(item, &QAction::triggered, this, [this, item] { HighScores1Click(item); });

    Help1 = menuBar()->addMenu(tr("Help"));
    Help2 = Help1->addAction(tr("Content"), this, &Tchat::Help2Click);
    Help2->setShortcut(QKeySequence(Qt::Key_F1));
    Help1->addSeparator();
    About1 = Help1->addAction(tr("About"), this, &Tchat::About1Click);

    popup_kick = new QMenu(this);
    RemoveFromGame1 = popup_kick->addAction(tr("Remove From Game"), this, &Tchat::RemoveFromGame1Click);
    SettoJustWatch1 = popup_kick->addAction(tr("Set to Just Watch"), this, &Tchat::SettoJustWatch1Click);

    // Every command by keyboard: Alt and a letter of its caption, in every language.
    giveMnemonics(menuBar());
    for (QMenu *popup : {popup_kick, PopupMenu1, PopupMenu2})
        giveMnemonics(popup);

    menuBar()->setNativeMenuBar(false);
    adjustSize();
    setFixedSize(sizeHint());
}

// ---------------------------------------------------------------- start-up and connection

void Tchat::FormCreate()
{
    table.clearall();
    ishost = false;
    table.currentplayer = 0;
    label_trailscore->clear();
    table.scoreorder = {1, 2, 3, 4, 5, 6};
    scores->drawrows(table);
    boardPaint();
}

void Tchat::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // After the window is on screen, so a failure report has a window to sit on.
    QMetaObject::invokeMethod(this, &Tchat::FormShow, Qt::QueuedConnection);
}

void Tchat::FormShow()
{
    processparams();
}

void Tchat::processparams()
{
    StartGame1->setEnabled(false);
    if (params.isEmpty()) {
        addlinetochat(tr("Loading Solo Game..Please wait."), noticecolour::blue);
        showdownload();
        hostaddress = "127.0.0.1";
        playername = "You";
        hostpress();
        return;
    }
    addlinetochat(tr("Loading Multi-player Game.. Please Wait."), noticecolour::blue);
    if (params.size() < 3)
        return;
    playername = params.at(0);
    hostaddress = params.at(1);
    if (params.at(2) == "true") {
        hostpress();
        announcegame();
    } else {
        joinpress();
    }
    hostLink->connectLobby(lobbyPort());
}

void Tchat::hostpress()
{
    emit hostrequested();
}

void Tchat::hosting(quint16 port)
{
    ishost = true;
    hostport = port;
    ComputerOpponents1->setEnabled(true);
    Strength1->setEnabled(true);
    hostLink->connectHost("127.0.0.1", port);
    StartGame1->setEnabled(true);
    button_startgame->show();
    if (spylist)
        spylist->popup_kickhimAction->setEnabled(true);
}

void Tchat::hostfailed(const QString &text, const QString &detail)
{
    showerror(text, detail);
}

bool Tchat::winnerspathshown() const
{
    return checkbox_winnerspath->isChecked();
}

void Tchat::joinpress()
{
    // "host", "host:port" or "[v6]:port": a port written there wins over QUENZAR_PORT.
    const auto address = JoinAddress::parse(hostaddress);
    if (address)
        hostLink->connectHost(address->host, address->port.value_or(gamePort()));
    else
        hostLink->connectHost(hostaddress, gamePort());
    StartGame1->setEnabled(false);
}

void Tchat::sendloginfo(std::string_view number)
{
    table.playernumber = toInt(number);
    table.loggedin = true;
    sendtohost(msg::LoginInfo{table.playernumber, std::string(versiontext), playername.toStdString()}.text());
}

void Tchat::sendoperatorkey()
{
    // A headless host started with an operator key lets slot 1 remove players
    // only when its window knows the key; hosts without one ignore the message.
    const QString key = qEnvironmentVariable("QUENZAR_OPERATOR_KEY");
    if (table.playernumber == 1 && !key.isEmpty())
        sendtohost(msg::OperatorKey{key.toStdString()}.text());
}

void Tchat::sendtohost(const std::string &text)
{
    hostLink->send(text);
}

void Tchat::Exit1Click()
{
    close();
}

void Tchat::closeEvent(QCloseEvent *event)
{
    announcer->stop();
    if (listing)
        listing->stop();
    event->accept();
    emit closed();
}

void Tchat::showerror(const QString &text, const QString &detail)
{
    // One box at a time: a host that sends five hundred bad messages must not
    // open five hundred boxes. The log keeps one grey line that counts the rest.
    if (errorbox) {
        ++errorsheld;
        const QString notice = errorsheld == 1 ? text : tr("%1 more errors: %2").arg(errorsheld).arg(text);
        if (errorsheld > 1 && chatpanel->lastline() == errornotice)
            chatpanel->replacelastline(notice, noticecolour::grey);
        else
            addlinetochat(notice, noticecolour::grey);
        errornotice = notice;
        return;
    }
    errorsheld = 0;
    auto *box = new QMessageBox(QMessageBox::Critical, tr("Quenzar"), text, QMessageBox::Ok, this);
    if (!detail.isEmpty())
        box->setInformativeText(detail);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    errorbox = box;
}

// ---------------------------------------------------------------- dispatch and roster

void Tchat::queuemessage(std::string message)
{
    hostLink->queue(std::move(message));
}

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
    const bool watching = fields.remainder() == "1";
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
    auto *box = new QMessageBox(QMessageBox::Information, tr("Quenzar"), tr("Game is full"), QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    connect(box, &QMessageBox::finished, this, &QWidget::close);
    box->show();
}

void Tchat::kicking(int number)
{
    if (ishost && table.loggedin)
        sendtohost(msg::KickHim{table.playernumber, number}.text());
}

void Tchat::label_playername1ContextPopup(int seat)
{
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
    table.deal(deal);
    // A round begins: the board takes the keys, unless a chat line is being written.
    if (!chatpanel->typing())
        board->setFocus(Qt::OtherFocusReason);
    for (int x = 0; x < boardsize; ++x)
        for (int y = 0; y < boardsize; ++y)
            boardpanel->fillspace(x, y);
    for (const CellCode &cell : deal)
        if (onboard(cell.x, cell.y))
            boardpanel->drawtile(cell.x, cell.y, cell.code);
    scores->setclockbar(table.clockbar);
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
    boardpanel->placecursor(table);
}

void Tchat::setnntile(std::string_view payload)
{
    scores->drawnntile(FieldCutter(payload).number());
}

void Tchat::boardMouseUp(int X, int Y)
{
    const TableState::Click click = table.click(X, Y);
    if (click.kind == TableState::Click::Invalid)
        label_status->setText(tr("Invalid Move"));
    else if (click.kind == TableState::Click::Send && table.loggedin)
        sendtohost(msg::SelectTile{table.playernumber, click.x, click.y}.text());
}

void Tchat::error(std::string_view)
{
    label_status->setText(tr("Invalid Tile"));
    table.canclick = true;
}

void Tchat::removetile(std::string_view payload)
{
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
    for (auto [cx, cy] : blast.cleared)
        boardpanel->fillspace(cx, cy);
    scores->drawrow(table, s);
    boardpanel->showtilescore(tilescore, x, y);
    label_status->setText(tr("Trail Score: %1").arg(trail));
    if (blast.transport) {
        label_status->setText(tr("Transport!"));
        playsounds("chain");
    } else {
        playsounds("remove");
    }
    boardpanel->fillspace(x, y);
    boardpanel->drawtile(x, y, tilecode::blasted);
    if (s == table.playernumber) {
        boardpanel->ownblast(x, y);
        tallytrailcheck(trail);
    }
}

void Tchat::bombed(std::string_view payload)
{
    FieldCutter fields(payload);
    const int s = fields.number();
    fields.text();
    const int trail = fields.number();
    const QString tilescore = qstr(fields.text());
    const std::optional<int> total = numberin(qstr(fields.text()));
    std::vector<std::pair<int, int>> cells;
    while (!fields.atEnd()) {
        const int x = fields.number();
        cells.emplace_back(x, fields.number());
    }
    if (!table.bombed(s, trail, total, cells))
        return;

    scores->drawrow(table, s);
    label_trailscore->setText(tilescore);
    label_status->setText(tr("Trail Score: %1").arg(trail));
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
    label_numround->setText(tr("Missions Per Game: %1").arg(missions));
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
    toInt(mission);
    const int seat = fields.number();
    panel_winner->hide();
    label_trailscore->clear();
    label_roundnum->setText(tr("Mission: %1").arg(qstr(mission)));
    const bool seated = table.nextplayer(seat);
    scores->drawrows(table);
    if (!seated)
        return;
    scores->showturn(seat);
    const QString name = table.seats[seat].name;
    label_roundnum->setText(label_roundnum->text() + "  " + tr("%1's turn").arg(name));
    label_status->setText(tr("%1's turn.").arg(name));
    if (name == playername)
        playsounds("turn");
}

void Tchat::turnover(std::string_view payload)
{
    FieldCutter fields(payload);
    const int seat = fields.number();
    fields.text();
    const int total = fields.number();
    const std::string_view reason = fields.text();
    table.turnover(seat, total);
    scores->setclockbar(table.clockbar);
    if (TableState::isSeat(seat))
        scores->drawrow(table, seat);
    label_status->setText(tr("Turn Over"));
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
    if (!table.popupShown())
        scores->hidepopup();
    scores->setclockbar(table.clockbar);
    label_timer->setText(tr("Time: %1").arg(table.clockseconds));
    chatpanel->bubblestep();
}

void Tchat::winner(std::string_view payload)
{
    const QString name = qstr(payload);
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

void Tchat::ClearMainChat1Click()
{
    chatpanel->ClearMainChat1Click();
}

void Tchat::TextColor1Click()
{
    if (!ColorDialog) {
        ColorDialog = new QColorDialog(this);
        ColorDialog->setOption(QColorDialog::DontUseNativeDialog);
        connect(ColorDialog, &QColorDialog::colorSelected, this, [this](const QColor &colour) {
            textcolor = fromQColor(colour);
            chatpanel->setentrycolour(textcolor);
            saveinifile();
        });
    }
    ColorDialog->setCurrentColor(toQColor(textcolor));
    showwindow(ColorDialog);
}

void Tchat::ActionColor1Click()
{
    if (!ColorDialog2) {
        ColorDialog2 = new QColorDialog(this);
        ColorDialog2->setOption(QColorDialog::DontUseNativeDialog);
        connect(ColorDialog2, &QColorDialog::colorSelected, this,
                [this](const QColor &colour) { actioncolor = fromQColor(colour); });
        connect(ColorDialog2, &QDialog::finished, this, &Tchat::saveinifile);
    }
    ColorDialog2->setCurrentColor(toQColor(actioncolor));
    showwindow(ColorDialog2);
}

void Tchat::N14Click(QAction *item)
{
    chatpanel->setTextSize(tag(item));
    item->setChecked(true);
    saveinifile();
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
    saveinifile();
}

// ---------------------------------------------------------------- computer opponents

void Tchat::buildcomputermenu()
{
    Options1->addSeparator();
    ComputerOpponents1 = Options1->addMenu(tr("Computer Opponents"));
    Strength1 = Options1->addMenu(tr("Strength"));
    auto *counts = new QActionGroup(this);
    for (int n = 0; n <= 5; ++n) {
        QAction *item = ComputerOpponents1->addAction(n == 0 ? tr("None") : QString::number(n));
        item->setCheckable(true);
        item->setData(n);
        counts->addAction(item);
        connect(item, &QAction::triggered, this, &Tchat::computermenuClick);
    }
    auto *strengths = new QActionGroup(this);
    // The settings file keeps the English name; the menu shows it translated.
    for (const char *name : {QT_TR_NOOP("Easy"), QT_TR_NOOP("Medium"), QT_TR_NOOP("Hard")}) {
        QAction *item = Strength1->addAction(tr(name));
        item->setCheckable(true);
        item->setData(QString::fromLatin1(name).toLower());
        strengths->addAction(item);
        connect(item, &QAction::triggered, this, &Tchat::computermenuClick);
    }
    ComputerOpponents1->actions().first()->setChecked(true);
    Strength1->actions().at(1)->setChecked(true);
    // Only a window that hosts seats computer opponents; hostpress enables them.
    ComputerOpponents1->setEnabled(false);
    Strength1->setEnabled(false);
}

void Tchat::computermenuClick()
{
    int count = 0;
    QString strength = QStringLiteral("medium");
    for (QAction *item : ComputerOpponents1->actions())
        if (item->isChecked())
            count = item->data().toInt();
    for (QAction *item : Strength1->actions())
        if (item->isChecked())
            strength = item->data().toString();
    const QString problem = writeComputerOpponents(settingsfile, count, strength);
    if (!problem.isEmpty())
        reporterror(problem);
    if (ishost)
        emit computeropponents(count, strength);
}

// ---------------------------------------------------------------- tile sets

void Tchat::tilemenu()
{
    for (const TileSet &set : findTileSets(tilefolders))
        createtilemenu(set.name);
}

void Tchat::createtilemenu(const QString &name)
{
    // Any file name is listed as it is; "&" would otherwise mark a shortcut key.
    QAction *entry = Tiles1->addAction(QString(name).replace('&', "&&"));
    entry->setData(name);
    entry->setToolTip(name);
    entry->setStatusTip(name);
    entry->setCheckable(true);
    tilegroup->addAction(entry);
    connect(entry, &QAction::triggered, this, [this, entry] { tilemenuClick(entry); });
}

void Tchat::tilemenuClick(QAction *entry)
{
    const QString name = entry->data().toString();
    const QString previous = tilesetname;
    if (!loadtile(name) && !tileSetFile(tilefolders, name).isEmpty()) {
        // Unreadable: the set in use stays chosen, in the menu and in the file.
        tilesetname = previous;
        for (QAction *other : tilegroup->actions())
            other->setChecked(other->data().toString() == previous);
        return;
    }
    tilesetname = name;
    boardPaint();
    scores->drawtiles(table);
    saveinifile();
}

bool Tchat::loadtile(const QString &name)
{
    const QString file = tileSetFile(tilefolders, name);
    if (file.isEmpty())
        return false;
    const TileStrip read = readTileStrip(file);
    if (!read.error.isEmpty()) {
        reporterror(read.error);
        return false;
    }
    for (QAction *entry : tilegroup->actions())
        entry->setChecked(entry->data().toString() == name);
    tilesetname = name;
    imagelist_pieces.clear();
    imagelist_pieces.addStrip(read.strip, 0, 7);
    imagelist_bonus.clear();
    imagelist_bonus.addStrip(read.strip, 7, 5);
    panel_winnerspath->imagesChanged();
    if (help)
        help->setImageLists([this](int code) { return imagelist_pieces.pixmap(code); },
                            [this](int code) { return imagelist_bonus.pixmap(code); });
    return true;
}

// ---------------------------------------------------------------- settings, sounds, help

void Tchat::loadinifile()
{
    const SettingsRead read = readSettings(settingsfile);
    if (!read.problem.isEmpty())
        reporterror(read.problem);
    applysettings(read.settings);
    highscore->loadsettings(read.settings);
}

void Tchat::applysettings(const GameSettings &settings)
{
    chatpanel->setTextSize(settings.textSize);
    for (QAction *item : N8to14)
        item->setChecked(tag(item) == settings.textSize);
    textcolor = settings.textColor;
    actioncolor = settings.actionColor;
    chatpanel->setentrycolour(textcolor);
    for (int k = 0; k < 10; ++k)
        if (!settings.phrases[k].isEmpty())
            chatpanel->setphrase(k, settings.phrases[k]);
    PlaySounds1->setChecked(settings.playSounds);
    checkbox_highscore->setChecked(settings.highScore);
    checkbox_winnerspath->setChecked(settings.winnersPath);
    ListGame1->setChecked(settings.listGame);
    for (QAction *item : ComputerOpponents1->actions())
        item->setChecked(item->data().toInt() == settings.computerOpponents);
    for (QAction *item : Strength1->actions())
        item->setChecked(item->data().toString() == settings.computerStrength);
    if (ishost)
        emit computeropponents(settings.computerOpponents, settings.computerStrength);
    // A stored set that cannot be loaded now stays the chosen one, so that
    // the next write does not lose it. The settings are read at start-up and
    // again at login: a set already tried is not tried (nor reported) twice.
    if (!settings.tiles.isEmpty() && settings.tiles != tilesetname && !loadtile(settings.tiles))
        tilesetname = settings.tiles;
}

void Tchat::saveinifile()
{
    GameSettings settings;
    settings.textSize = chatpanel->textSize();
    settings.textColor = textcolor;
    settings.actionColor = actioncolor;
    settings.playSounds = PlaySounds1->isChecked();
    settings.highScore = checkbox_highscore->isChecked();
    settings.winnersPath = checkbox_winnerspath->isChecked();
    settings.tiles = tilesetname;
    const QString error = writeSettings(settingsfile, settings);
    if (!error.isEmpty())
        reporterror(error);
}

void Tchat::playsounds(const QString &name)
{
    if (PlaySounds1->isChecked() && m_sounds)
        m_sounds->play(name);
}

void Tchat::PlaySounds1Click()
{
    saveinifile();
}

void Tchat::showwindow(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

void Tchat::Help2Click()
{
    if (!help) {
        help = new Thelp(this);
        help->setImageLists([this](int code) { return imagelist_pieces.pixmap(code); },
                            [this](int code) { return imagelist_bonus.pixmap(code); });
    }
    help->showpage(0);
}

void Tchat::About1Click()
{
    if (!about)
        about = new Tabout(this);
    showwindow(about);
}

void Tchat::TheStory1Click()
{
    if (!story)
        story = new Tstory(this);
    showwindow(story);
}
