// The main window's layout and menus: the client area with the chat, the
// board, the score panel and the overlays at their places, then the menu bar
// and the name labels' pop-up. What the items do lives with the handlers
// (chatform.cpp) and the option commands (chatoptions.cpp).

#include "chatform.h"

#include "artwork.h"
#include "boardpanel.h"
#include "boardview.h"
#include "chatpanel.h"
#include "mnemonics.h"
#include "placedlabel.h"
#include "scorepanel.h"
#include "tag.h"
#include "uicolor.h"
#include "winnerspath.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>

// ---------------------------------------------------------------- the window

void Tchat::buildwindow()
{
    // Every part of the window is placed by fixed pixel geometry inside this 705 by 522 area.
    clientarea = new QWidget(this);
    clientarea->setFixedSize(705, 522);
    clientarea->setAutoFillBackground(true);
    QPalette backdrop = clientarea->palette();
    // Black is the fallback; a null background picture leaves the area plain black.
    backdrop.setColor(QPalette::Window, Qt::black);
    const QPixmap background = windowPicture(Artwork::Background);
    if (!background.isNull())
        backdrop.setBrush(QPalette::Window, QBrush(background));
    clientarea->setPalette(backdrop);
    // The main window takes ownership of the area and everything built on it.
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
    // The File menu's "Start Game" uses this same slot.
    connect(button_startgame, &QPushButton::clicked, this, &Tchat::button_startClick);

    chatpanel = new ChatPanel(clientarea);
    // The panel sends nothing on its own: Enter and phrase buttons reach the window's handlers
    // here.
    connect(chatpanel, &ChatPanel::entered, this, &Tchat::sendit);
    connect(chatpanel, &ChatPanel::phrasePressed, this, &Tchat::b_phrase10Click);

    image_zibbie = new QLabel(clientarea);
    image_zibbie->setGeometry(22, 158, 96, 96);
    image_zibbie->setPixmap(windowPicture(Artwork::Mascot));

    // The board.
    label_roundnum = makelabel(clientarea, tr("Welcome to Quenzar!"), QRect(144, 9, 313, 16),
                               "color: lime; background: transparent; font-weight: bold;");
    boardpanel = new BoardPanel(imagelist_pieces, imagelist_bonus, clientarea);
    boardpanel->setGeometry(144, 27, 314, 314);
    connect(boardpanel, &BoardPanel::mouseUp, this, &Tchat::boardMouseUp);
    // A reference into the board panel, valid only while the panel lives; the winner's path panel
    // uses it for its backdrop.
    const QPixmap &mainimage = boardpanel->mainimage;

    // The score panel; its parts keep their names here, for the handlers.
    scores = new ScorePanel(imagelist_pieces, clientarea);
    scores->setGeometry(463, 8, 238, 335);
    connect(scores, &ScorePanel::namePopupRequested, this, [this](int seat, const QPoint &global) {
        // The kick menu is set up for the clicked seat before it opens at the pointer.
        label_playername1ContextPopup(seat);
        popup_kick->popup(global);
    });

    // Overlays over the board, made last so they lie on top.
    const QString overlay = "#%1 { background: black; }";
    panel_Over = new QFrame(clientarea);
    panel_Over->setGeometry(153, 128, 297, 65);
    panel_Over->setObjectName("panel_Over");
    panel_Over->setStyleSheet(overlay.arg("panel_Over"));
    // The picture label fills the whole frame, and the text label made after it lies over it.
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
    // The lime label is created after the silver one, so it is drawn on top of the shadow.
    label_winner[2] = makelabel(panel_winner, QString(), QRect(4, 6, 289, 26), "color: lime;" + big);
    label_winner[3] = makelabel(panel_winner, tr("Has Won the Game!!"), QRect(5, 35, 289, 24), "color: silver;" + big);
    label_winner[4] = makelabel(panel_winner, tr("Has Won the Game!!"), QRect(4, 34, 289, 24), "color: lime;" + big);
    for (int k = 1; k <= 4; ++k)
        label_winner[k]->setAlignment(Qt::AlignCenter);
    panel_winner->hide();

    panel_winnerspath = new WinnersPathPanel(clientarea);
    panel_winnerspath->move(40, 3);
    panel_winnerspath->setBackground(mainimage);
    // The lambdas read the image lists at call time, so they see the tiles added to them a few
    // lines below.
    panel_winnerspath->setImageLists([this](int code) { return imagelist_pieces.pixmap(code); },
                                     [this](int code) { return imagelist_bonus.pixmap(code); });
    connect(panel_winnerspath, &WinnersPathPanel::notice, this,
            [this](const QString &text, std::int32_t colour) { addlinetochat(text, toQColor(colour)); });
    connect(panel_winnerspath, &WinnersPathPanel::failed, this, &Tchat::reporterror);
    panel_winnerspath->hide();

    QImage strip = tileStrip();
    // One strip feeds both lists: its first seven tiles go to the pieces, the five after them to
    // the bonus list.
    imagelist_pieces.addStrip(strip, 0, 7);
    imagelist_bonus.addStrip(strip, 7, 5);

    // Tab goes the way the eye does: down the left column, the board, the replay's
    // close button over it, then the log and the entry under them.
    QWidget *previous = button_startgame;
    for (QPushButton *phrase : chatpanel->b_phrase) {
        // Each call puts the next widget after the previous one, building a single chain from the
        // start button.
        setTabOrder(previous, phrase);
        previous = phrase;
    }
    for (QWidget *next : {static_cast<QWidget *>(boardpanel->board), static_cast<QWidget *>(panel_winnerspath->FlatButton1),
                          static_cast<QWidget *>(chatpanel->mainchat), static_cast<QWidget *>(chatpanel->mychat)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    connect(chatpanel, &ChatPanel::escapePressed, boardpanel->board,
            [this] { boardpanel->board->setFocus(Qt::OtherFocusReason); });
}

void Tchat::buildmenus()
{
    File1 = menuBar()->addMenu(tr("File"));
    StartGame1 = File1->addAction(tr("Start Game"), this, &Tchat::button_startClick);
    // Starts disabled, so a game cannot be started from the menu before anything enables it.
    StartGame1->setEnabled(false);
    File1->addSeparator();
    Exit1 = File1->addAction(tr("Exit"), this, &Tchat::Exit1Click);

    Options1 = menuBar()->addMenu(tr("Options"));
    PlaySounds1 = Options1->addAction(tr("Play Sounds"));
    checkbox_highscore = Options1->addAction(tr("Post High Score"));
    checkbox_winnerspath = Options1->addAction(tr("Show Winner's Path"));
    for (QAction *item : {PlaySounds1, checkbox_highscore, checkbox_winnerspath}) {
        item->setCheckable(true);
        // All three options start checked.
        item->setChecked(true);
    }
    // Qt has toggled the check by the time `triggered` arrives.
    connect(PlaySounds1, &QAction::triggered, this, &Tchat::PlaySounds1Click);
    connect(checkbox_highscore, &QAction::triggered, this, &Tchat::checkbox_highscoreClick);
    connect(checkbox_winnerspath, &QAction::triggered, this, &Tchat::checkbox_winnerspathClick);
    // Unlike `triggered`, `toggled` also fires when code changes the check, so the panel and
    // listeners follow settings as well as clicks.
    connect(checkbox_winnerspath, &QAction::toggled, panel_winnerspath, &WinnersPathPanel::setShowWinnersPath);
    connect(checkbox_winnerspath, &QAction::toggled, this, &Tchat::winnerspathchanged);
    Options1->addSeparator();
    TextColor1 = Options1->addAction(tr("Text Color"), this, &Tchat::TextColor1Click);
    ActionColor1 = Options1->addAction(tr("Action Color"), this, &Tchat::ActionColor1Click);
    TextSize1 = Options1->addMenu(tr("Text Size"));
    auto *sizes = new QActionGroup(this);
    // The group is exclusive by default, so exactly one size at most shows a check; each item's
    // tag carries its point size for `N14Click`.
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
    // The two items mirror each other; since `toggled` fires only on a real change, the pair does
    // not loop.
    connect(chatpanel, &ChatPanel::scrollOffChanged, ScrollChatOff2, &QAction::setChecked);
    ClearMainChat1 = Options1->addAction(tr("Clear Main Chat"), this, &Tchat::ClearMainChat1Click);
    Options1->addSeparator();
    JustWatch1 = Options1->addAction(tr("Just Watch"));
    JustWatch1->setCheckable(true);
    // The check mark follows the host's answer, not the click.
    connect(JustWatch1, &QAction::triggered, this, [this](bool checked) {
        // `checked` is the state Qt has just set, so setting its opposite undoes the click before
        // the request goes out.
        JustWatch1->setChecked(!checked);
        JustWatch1Click();
    });

    // The computer menu's items land here, between the watch and listing entries of Options.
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
    // Tags 1 and 2 match the variant numbers the game-start dialog emits for Normal and Classic.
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
    // The chat panel's menus must exist already, so this method runs only after `buildwindow`.
    for (QMenu *popup : {popup_kick, chatpanel->PopupMenu1, chatpanel->PopupMenu2})
        giveMnemonics(popup);

    // A non-native bar lies inside the window, so it counts in the size hint used just below.
    menuBar()->setNativeMenuBar(false);
    adjustSize();
    // Fixed after every menu is in place, so the window cannot be resized.
    setFixedSize(sizeHint());
}
