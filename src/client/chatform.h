#pragma once

#include "framer.h"
#include "imagelist.h"
#include "tiles.h"

#include <QColor>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <deque>
#include <string>
#include <string_view>

class BoardView;
class DispatchTimer;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;
class QTimer;
class TServer;
class TSock;
class Tgamestart;
class Tspylist;

// The colours of the notices in the chat log.
namespace noticecolour {
inline const QColor blue(0, 0, 255);   // connection and game notices
inline const QColor navy(0, 0, 128);   // a spy has left
inline const QColor grey(156, 152, 120); // watching notices and option hints
} // namespace noticecolour

// The player's main window "Quenzar": connects to the match host (its own,
// when this player hosts), handles the host's messages one per dispatcher
// tick, and shows the board, the scores, the clock, the winner and the chat.
class Tchat : public QMainWindow {
    Q_OBJECT
public:
    /** The version text sent at login. */
    static constexpr std::string_view versiontext = QUENZAR_VERSION;

    /** Builds the window; `params` are the command-line parameters (name, host, "true"). */
    explicit Tchat(const QStringList &params = {}, QWidget *parent = nullptr);
    ~Tchat() override;

    /** Hands over the windows made after this one, which the game's handlers reach. */
    void setwindows(Tspylist *spylist, TServer *server, Tgamestart *gamestart);

    // ---- start-up and connection ----
    /** Initial state of a new window. */
    void FormCreate();
    /** First show: reads the parameters. */
    void FormShow();
    /** Reads the parameters and hosts, joins or starts a solo game. */
    void processparams();
    /** Hosts this match: the host starts listening, then this window connects to it. */
    void hostpress();
    /** Connects to another player's host. */
    void joinpress();
    /** Answers the host's login request with number, version and name. */
    void sendloginfo(std::string_view number);
    /** Cuts what a connection received into messages and queues them. */
    void sockRead(TSock *sender);
    /** A connection's status report; "Socket Closed" ends the program. */
    void sockInfo(TSock *sender, const QString &info);
    /** "File" / "Exit". */
    void Exit1Click();
    /** Shows a failure without stopping anything (the default error handler). */
    virtual void reporterror(const QString &text);

    // ---- dispatch and roster ----
    /** Queues one received message for the dispatcher. */
    void queuemessage(std::string message);
    /** The dispatcher tick: handles the oldest queued message. */
    void Timer3Timer();
    /** Handles one message at once, as the dispatcher does. */
    void dispatch(std::string_view message);
    /** A player or spy has arrived, or was already there. */
    void newplayerinfo(std::string_view payload);
    /** A connection ended. */
    void playerdisconnected(std::string_view payload);
    /** The host confirms a change of just-watch state. */
    void justwatching(std::string_view payload);
    /** The game variant of a match already running. */
    void loadstats(std::string_view payload);
    /** Refills the tally window's opponent list from the seats (the tally fills this in). */
    virtual void loadchecklist();
    /** Asks the host to remove a participant; only the logged-in host may. */
    void kicking(int number);
    /** Prepares `popup_kick` for the name label of `seat`. */
    void label_playername1ContextPopup(int seat);
    /** "Remove From Game" on a name label. */
    void RemoveFromGame1Click();
    /** "Set to Just Watch" on a name label. */
    void SettoJustWatch1Click();
    /** "Options" / "Just Watch": asks the host to watch or to play again. */
    void JustWatch1Click();
    /** "View" / "Spy List". */
    void SpyList1Click();

    // ---- board view and moves ----
    /** Restores the background of cell (x, y). */
    void fillspace(int x, int y);
    /** Redraws the whole board from the mirror. */
    void boardPaint();
    /** A new deal: 36 groups x, y, tile. */
    void settiles(std::string_view payload);
    /** The bonus layer of the deal: groups x, y, bonus. */
    void setbonus(std::string_view payload);
    /** The new Current and Next. */
    void setnexttile(std::string_view payload);
    /** The tile after Next. */
    void setnntile(std::string_view payload);
    /** A mouse button was released over the board at (X, Y). */
    void boardMouseUp(int X, int Y);
    /** The host refused the last click. */
    void error(std::string_view payload);
    /** The host blasted one clicked tile. */
    void removetile(std::string_view payload);
    /** A bomb blasted tiles. */
    void bombed(std::string_view payload);

    // ---- rounds, clock and winner ----
    /** The start-game picture button and "File" / "Start Game": shows the options dialog. */
    void button_startClick();
    /** Sends the host player's start of a game in the given variant. */
    void sendstartgame(int variant);
    /** A game has begun. */
    void startthegame(std::string_view payload);
    /** A mission begins: mission number and the seat that plays. */
    void getnextplayer(std::string_view payload);
    /** This player's turn has ended, with its reason. */
    void turnover(std::string_view payload);
    /** The scores of the seats; the rows are re-sorted by total. */
    void postscores(std::string_view payload);
    /** Resets the score panel and the tile mirror. */
    void clearall();
    /** The one-second clock: trail pop-up, turn clock, phrase bubble. */
    void Timer2Timer();
    /** The game has been won. */
    void winner(std::string_view payload);

    // ---- hooks the later parts of the window fill in ----
    /** Plays the named game sound if sounds are on. */
    virtual void playsounds(const QString &name);
    /** Reads the settings file and applies it (at login). */
    virtual void loadinifile();
    /** Posts the own score and records a personal best when the game ends. */
    virtual void postwinnerscore(const QString &winnername);
    /** Counts the finished game in the tally. */
    virtual void tallywinner(const QString &winnername);
    /** The tally's check of the best trail, with the seat's last total by a bomb. */
    virtual void tallytrailcheck(int value);
    /** One step of the phrase bubble, run by every clock tick. */
    virtual void bubblestep();
    /** Shows the window that offers to fetch the lobby (solo start). */
    virtual void showdownload();
    /** A chat or action line relayed by the host. */
    void chatrecieved(std::string_view payload);
    /** A phrase for the bubble. */
    void phrase(std::string_view payload);
    /** The replay's dealt board. */
    void settileswinner(std::string_view payload);
    /** The replay's bonus layer. */
    void setbonuswinner(std::string_view payload);
    /** The best player's moves to replay. */
    void thepath(std::string_view payload);

    /** Appends one line to the chat log: bold up to the first ":", the rest regular. */
    void addlinetochat(const QString &text, const QColor &colour);
    /** Sends one message text to the host (the framer adds the terminator). */
    virtual void sendtohost(const std::string &text);

    // ---- state ----
    QStringList params;
    QString playername;
    QString hostaddress;
    bool ishost = false;
    int playernumber = 0;
    bool loggedin = false;
    std::deque<std::string> receivedlist;
    int gamevariant = 0;
    bool gamestartlatch = false;
    int currentplayer = 0;
    int clockseconds = 0;
    std::array<int, 6> scoreorder{1, 2, 3, 4, 5, 6};
    Board boardtiles{};
    Board boardbonus{};
    bool canclick = false;
    int bubblecounter = 0;
    QStringList phrasequeue;
    QString tilesetname;

    // ---- components ----
    QWidget *clientarea;
    QLabel *image_zibbie;
    QLabel *image_bubble;
    QLabel *label_bubble;
    std::array<QPushButton *, 10> b_phrase{};
    QPushButton *button_startgame;
    QLabel *label_roundnum;
    QFrame *panel_board;
    QPixmap mainimage;
    BoardView *board;
    QLabel *label_trailscore;
    QFrame *panel_score;
    QLabel *label_status;
    QLabel *label_timer;
    QLabel *image_timer;
    QLabel *image_turn;
    QLabel *image_current;
    QLabel *image_next;
    QLabel *image_nntile;
    QLabel *image_bonus;
    QLabel *label_bonus;
    QLabel *label_numround;
    std::array<QLabel *, 7> label_playername{};
    std::array<QLabel *, 7> label_score{};
    std::array<QLabel *, 7> label_bonusn{};
    std::array<QLabel *, 7> image_eyes{};
    QFrame *panel_chat;
    QTextEdit *mainchat;
    QLineEdit *mychat;
    QFrame *panel_Over;
    QLabel *label_over;
    QFrame *panel_winner;
    std::array<QLabel *, 5> label_winner{};
    QFrame *panel_winnerspath;
    ImageList imagelist_pieces{false};
    ImageList imagelist_bonus{true};

    QMenu *File1;
    QAction *StartGame1;
    QAction *Exit1;
    QMenu *Options1;
    QAction *PlaySounds1;
    QAction *checkbox_highscore;
    QAction *checkbox_winnerspath;
    QAction *TextColor1;
    QAction *ActionColor1;
    QMenu *TextSize1;
    std::array<QAction *, 4> N8to14{};
    QAction *ScrollChatOff2;
    QAction *ClearMainChat1;
    QAction *JustWatch1;
    QMenu *Tiles1;
    QMenu *View1;
    QAction *ViewTally1;
    QAction *SpyList1;
    QAction *PhraseList1;
    QAction *TheStory1;
    QAction *NormalHighScores1;
    QAction *ClassicHighScores1;
    QMenu *Help1;
    QAction *Help2;
    QAction *About1;
    QMenu *popup_kick;
    QAction *RemoveFromGame1;
    QAction *SettoJustWatch1;
    QMenu *PopupMenu1;
    QMenu *PopupMenu2;

    QTimer *Timer1;
    QTimer *Timer2;
    DispatchTimer *Timer3;

    TSock *sock = nullptr;
    TSock *Sock11 = nullptr;
    Tspylist *spylist = nullptr;
    TServer *server = nullptr;
    Tgamestart *gamestart = nullptr;

signals:
    /** The window has closed; the program ends. */
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildwindow();
    void buildmenus();
    void drawtile(int x, int y, int tile);
    void drawbonus(int x, int y, int bonus);
    void setbox(QLabel *box, int tile);
    void placerow(int seat, int row);
    void received(Framer &framer, const QByteArray &bytes);
    void havewrongversion(std::string_view payload);
    void wrongversion(std::string_view payload);
    void full(std::string_view payload);
    void setclockbar(int width);

    struct Command {
        std::string_view name;
        void (Tchat::*handler)(std::string_view);
    };
    static const Command dispatchtable[];

    Framer m_sockFramer;
    Framer m_lobbyFramer;
    QElapsedTimer m_lastTick;
    bool m_shown = false;
};
