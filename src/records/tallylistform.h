#pragma once

#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMessageBox;
class QPushButton;
class TallyBook;

// "Quenzar - Tally List": the player's totals and his record against the
// opponents he chose to follow. It lives from start-up to exit; the table
// behind it is `stringgrid_scores`, written to the tally file after every change.
class Ttallylist : public QWidget {
    Q_OBJECT
public:
    explicit Ttallylist(QWidget *parent = nullptr);

    /** Takes the main window's background picture. */
    void setBackground(const QPixmap &picture);
    /** How the tally reads the names of the other seated players off the score board (no own seat, no "<Waiting>"). */
    void setseatreader(std::function<QStringList()> reader) { m_seatreader = std::move(reader); }

    /** Start-up: loads the tally file (default: the game's tally file); trouble with it arrives as notice(), so connect that first. */
    void loadtally(const QString &path = QString());

    /** Refills "Players In Current Game" through the seat reader. */
    void loadchecklist();
    /** Refills "Players In Current Game" with these names; tallied names are ticked. */
    void loadchecklist(const QStringList &names);
    /** "View" / "View Tally": refills the current-game list and shows the window (not modal). */
    void ViewTally1Click();

    /** One finished game won by winnername, or by the player himself when ownwin is set. */
    void addgame(const QString &winnername, bool ownwin = false);
    /** Adds one to a cell of the own totals and shows it. */
    void addtomine(int column);
    /** Sets a cell of the own totals to text and shows it. */
    void addword(const QString &text, int column);

    /** The game has been won: counts it when anyone else is at the table; ownname is the own name on the score board, empty for a spectator. */
    void tallywinner(const QString &winnername, const QString &ownname);
    /** Records score as the best score when it beats the one shown in `mylabel_3`. */
    void bestcheck(int score);
    /** After an own tile removal: records value as the highest trail figure when it beats the stored one and anyone else is at the table. */
    void trailcheck(int value);

    TallyBook *stringgrid_scores;
    QLabel *mylabel_1, *mylabel_2, *mylabel_3, *mylabel_4;
    QLabel *label_hisnametop, *label_hisname;
    QLabel *label_1, *label_2, *label_3, *label_4, *label_5, *label_6, *label_7, *label_8;
    QListWidget *checklist;
    QListWidget *listbox_tally;
    QPushButton *FlatButton1;
    /** The open question before an opponent's tally is deleted; null when none is open. */
    QPointer<QMessageBox> confirm_delete;

public slots:
    /** "Ok": closes the window; it keeps its contents. */
    void FlatButton1Click();

signals:
    /** Something the player should know about the tally file, for the chat log. */
    void notice(const QString &text);

private:
    void checklistClickCheck(QListWidgetItem *item);
    void listbox_tallyClickCheck(QListWidgetItem *item);
    void listbox_tallyClick();
    void askdelete(const QString &name);
    void showtally();
    void filltallied();
    void setchecked(QListWidgetItem *item, bool checked);

    std::function<QStringList()> m_seatreader;
    bool m_filling = false; // the lists are being filled by us, not clicked by the player
};
