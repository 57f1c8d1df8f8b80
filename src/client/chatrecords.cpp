// Tchat's side of the records: the tally window and the high-score window,
// their menu items, and what the end of a game and the own blasts tell them.

#include "chatform.h"

#include "artwork.h"
#include "highscoreform.h"
#include "tag.h"
#include "tallylistform.h"

#include <QAction>
#include <QLabel>

#include <optional>

void Tchat::buildrecords()
{
    const QPixmap background = windowPicture(Artwork::Background);
    tallylist = new Ttallylist(this);
    tallylist->setBackground(background);
    tallylist->setseatreader([this] { return seatedothers(); });
    highscore = new Thighscore(this);
    highscore->setBackground(background);
    highscore->setSettingsPath(settingsfile);
    // Connected before the tally file is read, so trouble with it reaches the log.
    connect(tallylist, &Ttallylist::notice, this, [this](const QString &text) { addlinetochat(text, noticecolour::blue); });
    connect(highscore, &Thighscore::notice, this, [this](const QString &text) { addlinetochat(text, noticecolour::blue); });
    tallylist->loadtally();
}

QStringList Tchat::seatedothers() const
{
    QStringList names;
    for (int seat = 1; seat <= 6; ++seat) {
        if (seat != table.playernumber && table.seats[seat].connected)
            names.append(table.seats[seat].name);
    }
    return names;
}

void Tchat::loadchecklist()
{
    tallylist->loadchecklist();
}

void Tchat::ViewTally1Click()
{
    tallylist->ViewTally1Click();
}

void Tchat::HighScores1Click(QAction *item)
{
    highscore->HighScores1Click(tag(item));
}

void Tchat::checkbox_highscoreClick(bool checked)
{
    // All keys first, in their order; the high-score window then finds its key in place.
    saveinifile();
    highscore->checkbox_highscoreClick(checked);
}

void Tchat::postwinnerscore(const QString &winnername)
{
    if (const std::optional<int> total = highscore->postwinnerscore(winnername, table.playernumber, table.ownName(),
                                                                     table.ownTotal(), table.gamevariant))
        tallylist->bestcheck(*total);
}

void Tchat::tallywinner(const QString &winnername)
{
    // A spectator has no name on the score board, so the game is never his win.
    const QString ownname = table.ownName();
    // The table as it ends, also for a window that came in after the game began.
    tallylist->loadchecklist();
    tallylist->tallywinner(winnername, ownname);
}

void Tchat::tallytrailcheck(int value)
{
    tallylist->trailcheck(value);
}
