#pragma once

#include "gamesettings.h"
#include "hostlink.h"
#include "imagelist.h"
#include "tablestate.h"
#include "tiles.h"
#include "version.h"

#include <QColor>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class BoardPanel;
class BoardView;
class ChatPanel;
class GameListing;
class LanAnnouncer;
class QAction;
class QActionGroup;
class QColorDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMessageBox;
class QPushButton;
class QTextEdit;
class QTimer;
class ScorePanel;
class SoundPlayer;
class Tabout;
class Tdownload;
class Tgamestart;
class Thelp;
class Thighscore;
class Tphrases;
class Tspylist;
class Tstory;
class Ttallylist;
class WinnersPathPanel;

// The colours of the notices in the chat log.
namespace noticecolour {
inline const QColor blue(0, 0, 255);   // connection and game notices
inline const QColor navy(0, 0, 128);   // a spy has left
inline const QColor grey(156, 152, 120); // watching notices and option hints
} // namespace noticecolour

// The player's main window "Quenzar": connects to the match host (its own,
// when this player hosts) through its HostLink, hands each of the host's
// messages to its handler, which updates the TableState and draws what
// changed: the board, the scores, the clock, the winner and the chat.
class Tchat : public QMainWindow {
    Q_OBJECT
public:
    /** The version text sent at login. */
    static constexpr std::string_view versiontext = quenzarVersion;
    /** What the name label of a free seat reads. */
    static inline const QString &Waiting = TableState::Waiting;

    /** Builds the window; `params` are the command-line parameters (name, host, "true"). */
    explicit Tchat(const QStringList &params = {}, QWidget *parent = nullptr);
    ~Tchat() override;

    /** Hands over the windows made after this one, which the game's handlers reach. */
    void setwindows(Tspylist *spylist, Tgamestart *gamestart);
    /** The player of the game's sounds (not owned); without one the game is silent. */
    void setsoundplayer(SoundPlayer *player) { m_sounds = player; }

    // ---- start-up and connection ----
    /** Initial state of a new window. */
    void FormCreate();
    /** First show: reads the parameters. */
    void FormShow();
    /** Reads the parameters and hosts, joins or starts a solo game. */
    void processparams();
    /** Hosts this match: asks for the program's own host (`hostrequested`); `hosting` or `hostfailed` follows. */
    void hostpress();
    /** The own host listens on `port`: this window connects to it and takes the host player's part. */
    void hosting(quint16 port);
    /** The own host could not listen: the report, with the port and the system's reason below it. */
    void hostfailed(const QString &text, const QString &detail);
    /** Whether "Show Winner's Path" is checked, which the own host follows. */
    bool winnerspathshown() const;
    /** Connects to another player's host. */
    void joinpress();
    /** Answers the host's login request with number, version and name. */
    void sendloginfo(std::string_view number);
    /** "File" / "Exit". */
    void Exit1Click();
    /** Shows a failure without stopping anything (the default error handler). */
    void reporterror(const QString &text) { showerror(text, QString()); }
    /** Shows a failure in a box that does not block the game; `detail` goes below the text. While
        one box is open, later failures go to the chat log in grey, on one line that counts them. */
    virtual void showerror(const QString &text, const QString &detail);

    // ---- dispatch and roster ----
    /** Queues one received message for the dispatcher. */
    void queuemessage(std::string message);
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

    // ---- tally and high scores ----
    /** Posts the own score and records a personal best when the game ends. */
    virtual void postwinnerscore(const QString &winnername);
    /** Counts the finished game in the tally. */
    virtual void tallywinner(const QString &winnername);
    /** The tally's check of the best trail, with the own trail score after a blast. */
    virtual void tallytrailcheck(int value);
    /** The names on seats 1 to 6, without the own seat and the free ones. */
    QStringList seatedothers() const;
    /** "View" / "View Tally": the tally window with the players now at the table. */
    void ViewTally1Click();
    /** "View" / "Normal High Scores" and "Classic High Scores": the list of the item's variant (its tag). */
    void HighScores1Click(QAction *item);
    /** "Options" / "Post High Score": the menu has toggled the check; the high-score window takes it, and it is stored. */
    void checkbox_highscoreClick(bool checked);

    // ---- lobby download and the game's announcement on the local network ----
    /** Shows the window that offers to fetch the lobby (solo start), on top of this one. */
    virtual void showdownload();
    /** Starts telling the local network about the game this window hosts for other players. */
    void announcegame();
    /** The number of seats that are taken. */
    int seatstaken() const;

    // ---- chat and phrases ----
    /** Appends one line to the chat log (see ChatPanel::addlinetochat). */
    void addlinetochat(const QString &text, const QColor &colour);
    /** A chat or action line relayed by the host. */
    void chatrecieved(std::string_view payload);
    /** Sends what the entry line holds: a chat line, a "/me" action, or nothing; then empties it. */
    void sendit();
    /** A phrase button was pressed: sends its phrase. */
    void b_phrase10Click(const QString &text);
    /** A phrase for the bubble. */
    void phrase(std::string_view payload);
    /** The phrases of the ten buttons (their tool tips). */
    std::array<QString, 10> phrasetexts() const;
    /** "View" / "Phrase List": the phrase editor with the buttons' phrases. */
    void PhraseList1Click();
    /** "Clear Main Chat" in the Options menu: empties the log. */
    void ClearMainChat1Click();
    /** "Options" / "Text Color": the colour dialog; OK colours the entry line and stores it. */
    void TextColor1Click();
    /** "Options" / "Action Color": the colour dialog; the settings are stored however it closes. */
    void ActionColor1Click();
    /** A "Text Size" item: the log's font size becomes its number, stored. */
    void N14Click(QAction *item);

    // ---- winner's path ----
    /** The replay's dealt board. */
    void settileswinner(std::string_view payload);
    /** The replay's bonus layer. */
    void setbonuswinner(std::string_view payload);
    /** The best player's moves to replay. */
    void thepath(std::string_view payload);
    /** "Options" / "Show Winner's Path": the menu has toggled the check; the replay and the host follow it, and it is stored. */
    void checkbox_winnerspathClick();

    // ---- tile sets ----
    /** Builds the "Tile Set" menu from the tile folders. */
    void tilemenu();
    /** Adds the menu entry of one set. */
    void createtilemenu(const QString &name);
    /** A "Tile Set" entry: loads the set, repaints the board and stores the choice. */
    void tilemenuClick(QAction *entry);
    /** Loads a set into the image lists; a missing file changes nothing, an unreadable one is reported. True when loaded. */
    bool loadtile(const QString &name);

    // ---- settings, sounds and the small menu commands ----
    /** Reads the settings file and applies it (at start-up and at login). */
    virtual void loadinifile();
    /** Writes every setting except the phrases. */
    void saveinifile();
    /** Plays the named game sound if sounds are on. */
    virtual void playsounds(const QString &name);
    /** "Options" / "Play Sounds": the menu has toggled the check; it is stored. */
    void PlaySounds1Click();
    /** "Help" / "Content" (F1): the help window. */
    void Help2Click();
    /** "Help" / "About": the about window. */
    void About1Click();
    /** "View" / "The Story": the story window. */
    void TheStory1Click();

    /** Sends one message text to the host (the framer adds the terminator). */
    virtual void sendtohost(const std::string &text);

    /** What the window knows of the table: seats, spies, scores, board, clock. */
    TableState &state() { return table; }
    const TableState &state() const { return table; }
    /** The chat: log, entry line, phrase buttons and bubble. */
    ChatPanel &chatPanel() { return *chatpanel; }
    const ChatPanel &chatPanel() const { return *chatpanel; }
    /** The board and its trail score. */
    BoardPanel &boardPanel() { return *boardpanel; }
    const BoardPanel &boardPanel() const { return *boardpanel; }
    /** The status, clock, Current/Next and seat rows. */
    ScorePanel &scorePanel() { return *scores; }
    const ScorePanel &scorePanel() const { return *scores; }
    /** The connections to the host and the lobby, and the message dispatcher. */
    HostLink &link() { return *hostLink; }

    // ---- state ----
    QStringList params;
    QString playername;
    QString hostaddress;
    bool ishost = false;
    quint16 hostport = 0; // the own host's port while this window hosts
    std::int32_t textcolor = colortext::black;
    std::int32_t actioncolor = colortext::black;
    QString tilesetname;
    QString settingsfile;
    QStringList tilefolders;

    // ---- components ----
    ChatPanel *chatpanel;
    QWidget *clientarea;
    QLabel *image_zibbie;
    QPushButton *button_startgame;
    QLabel *label_roundnum;
    BoardPanel *boardpanel;
    ScorePanel *scores;
    QFrame *panel_Over;
    QLabel *label_over;
    QFrame *panel_winner;
    std::array<QLabel *, 5> label_winner{};
    WinnersPathPanel *panel_winnerspath;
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
    /** "Options" / "Computer Opponents" ("None", "1".."5") and "Strength": only for a game this window hosts. */
    QMenu *ComputerOpponents1 = nullptr;
    QMenu *Strength1 = nullptr;
    /** "Options" / "List Game on the Internet": a game this window hosts is listed in the score server's game directory. */
    QAction *ListGame1 = nullptr;
    QColorDialog *ColorDialog = nullptr;
    QColorDialog *ColorDialog2 = nullptr;
    QMenu *Tiles1;
    QActionGroup *tilegroup;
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

    QTimer *replayClock; // the replay's step clock (the replay panel's Timer1), owned by panel_winnerspath
    QTimer *turnClock;   // the one-second clock of the turn, the pop-up and the bubble (Timer2)
    Tspylist *spylist = nullptr;
    Tgamestart *gamestart = nullptr;
    Tphrases *phraseswindow = nullptr;
    Thelp *help = nullptr;
    Tabout *about = nullptr;
    Tstory *story = nullptr;
    Ttallylist *tallylist = nullptr;
    Thighscore *highscore = nullptr;
    Tdownload *download = nullptr;
    LanAnnouncer *announcer = nullptr;
    GameListing *listing = nullptr; // while a hosted game is listed on the Internet

signals:
    /** The window has closed; the program ends. */
    void closed();
    /** This window would host the match: the program's own host should start listening. */
    void hostrequested();
    /** "Show Winner's Path" was checked or cleared. */
    void winnerspathchanged(bool on);
    /** The computer opponents this window's own host should seat: how many (0..5) and how strong ("easy", "medium", "hard"). */
    void computeropponents(int count, const QString &strength);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildwindow();
    void buildcomputermenu();
    void computermenuClick();
    void listgameClick(bool on);
    void updatelisting();
    void buildmenus();
    void buildrecords();
    void drawspies();
    void sendoperatorkey();
    void havewrongversion(std::string_view payload);
    void wrongversion(std::string_view payload);
    void full(std::string_view payload);
    void applysettings(const GameSettings &settings);
    void showwindow(QWidget *window);

    struct Command {
        std::string_view name;
        void (Tchat::*handler)(std::string_view);
    };
    static const Command dispatchtable[];

    TableState table;
    HostLink *hostLink;
    QPointer<QMessageBox> errorbox; // the one error box open, if any
    int errorsheld = 0;             // failures since it opened, noted in the log
    QString errornotice;            // the log's line that counts them
    bool m_shown = false;
    SoundPlayer *m_sounds = nullptr;
};
