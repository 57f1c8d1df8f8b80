#pragma once

#include <QDate>
#include <QList>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

#include <optional>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QTextBrowser;
struct GameSettings;

// "Quenzar - High Scores": shows the web server's Normal and Classic lists and
// posts the player's qualifying scores at the end of a game. One fetch runs at
// a time: a list asked for while one runs is dropped, but a posting waits its
// turn and is sent once the running fetch ends, so no score is lost.
class Thighscore : public QWidget {
    Q_OBJECT
public:
    // A Normal game score above this is posted.
    static constexpr int NormalThreshold = 49999;
    // A Classic game score above this is posted.
    static constexpr int ClassicThreshold = 19999;
    // A stalled server is given up after this long.
    static constexpr int TransferTimeout = 30 * 1000;
    // A list page is a few kilobytes; a reply larger than this is not one.
    static constexpr qint64 MaxPageSize = 1024 * 1024;
    // The longest refusal reason shown under the page, in characters.
    static constexpr int MaxReasonLength = 200;

    explicit Thighscore(QWidget *parent = nullptr);

    /** Takes the main window's background picture. */
    void setBackground(const QPixmap &picture);
    /** The settings file that "Post High Score" is saved in (default: the game's settings file);
     *  a "Post High Score" that another window saves there is followed from then on. */
    void setSettingsPath(const QString &path);
    /** Takes "Post High Score" and the web server's address as read from the settings file, without saving. */
    void loadsettings(const GameSettings &settings);
    /** Whether "Post High Score" is on. */
    bool posthighscore() const { return m_posthighscore; }

    /** True when a score of this variant (1 Normal, 2 Classic) is high enough to post. */
    static bool qualifies(int variant, int score);
    /** A date as the lists show it: month/day/two-digit year, "m/d/yy". */
    static QString scoredate(const QDate &date);

    /** "View" / "Normal High Scores" (1) and "Classic High Scores" (2): asks for the list page and shows the window (not modal). */
    void HighScores1Click(int variant);
    /** Asks for the list page of a variant. */
    void loadit(int variant);
    /** Posts a score to the list of a variant; while a fetch runs, the posting is queued behind it. */
    void sendscore(const QString &name, const QString &date, const QString &score, int variant);
    /** Starts fetching url and returns at once; false (and nothing started) while another fetch runs. */
    bool geturl(const QUrl &url);
    /** True while a fetch runs. */
    bool busy() const { return m_reply != nullptr; }
    /** A fetch has completed: its text replaces the page in `displayhtml`. */
    void getitDoneString(const QString &text);
    /** A link clicked in the page: handed to the desktop when it is http, https, ftp or mailto. */
    void displayhtmlHotSpotClick(const QUrl &link);

    /** The game has been won: with "Post High Score" on, not a solo game ("You") and a seat 1..6, posts a qualifying own score. Returns the own score when the game passed those checks (for the tally's best score), nothing otherwise. */
    std::optional<int> postwinnerscore(const QString &winnername, int ownnumber, const QString &ownname,
                                       const QString &scoretext, int variant,
                                       const QDate &today = QDate::currentDate());

    QLabel *label_heading;
    QTextBrowser *displayhtml;
    QLabel *label_status;
    QPushButton *FlatButton1;

public slots:
    /** "Options" / "Post High Score" was clicked: takes the new check state and saves it. */
    void checkbox_highscoreClick(bool checked);
    /** "Close": closes the window; it keeps its page. */
    void FlatButton1Click();

signals:
    /** A fetch has ended, with or without a page. */
    void fetchFinished(bool gotPage);
    /** Something the player should know (the switch could not be saved), for the chat log. */
    void notice(const QString &text);

private:
    bool fetch(const QUrl &url, bool isList);
    void getitFinished();
    void sendNextPosting();
    /** The server's reason when it refused a posting (400 or 429); empty otherwise. */
    QString refusalReason(QNetworkReply *reply) const;

    QNetworkAccessManager *m_net;
    QNetworkReply *m_reply = nullptr;
    QList<QUrl> m_pendingPostings; // in the order the games ended
    bool m_replyIsList = false;
    bool m_replyTooLarge = false;
    QUrl m_pageUrl;
    bool m_posthighscore = true;
    QString m_settingsPath;
    QString m_webServerSetting;
};
