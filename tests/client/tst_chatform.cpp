// The main window's handlers, fed the host's messages through its dispatcher.

#include "aboutform.h"
#include "boards.h"
#include "boardpanel.h"
#include "boardview.h"
#include "helpform.h"
#include "storyform.h"
#include "commands.h"
#include "dispatchtimer.h"
#include "recordingchat.h"
#include "screenshots.h"
#include "spylistform.h"
#include "tag.h"
#include "winnerspath.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The log-line colours that chatLineColour results are compared against.
const QColor Blue(0, 0, 255);
const QColor Navy(0, 0, 128);
const QColor Grey(156, 152, 120);

// The deal of these tests, top row first.
const QStringList Deal = {
    "123451",
    "234512",
    "345123",
    "451234",
    "512345",
    "123456",
};

// Cells are 52 pixels apart, so x * 52 + 26 is a cell's centre: cell (3, 2) is read at (182, 130).
QRgb boardPixel(const Tchat &chat, int x, int y)
{
    return chat.boardPanel().board->buffer().toImage().pixel(x * 52 + 26, y * 52 + 26);
}

QRgb tilePixel(const Tchat &chat, int tile)
{
    // Centre of a 48-pixel piece image, for comparison with a board cell's centre.
    return chat.imagelist_pieces.pixmap(tile).toImage().pixel(24, 24);
}

} // namespace

class TestChatForm : public QObject {
    Q_OBJECT

private:
    // Recreated by init for every test, so no state carries over between tests.
    std::unique_ptr<RecordingChat> chat;
    std::unique_ptr<Tspylist> spylist;

    // Logged in as seat `own`, this seat's mission running, the deal above with a bonus layer, Current `current`.
    void playing(int own, const std::string &bonuses, int current)
    {
        // The seat is set before the arrival message so that the arrival is taken as the local
        // player's own.
        chat->state().playernumber = own;
        chat->state().loggedin = true;
        chat->dispatch(std::string(cmd::newplayerinfo) + "+" + std::to_string(own) + "+Ann");
        chat->dispatch(std::string(cmd::nextplayer) + "+1+" + std::to_string(own));
        // The deal, the bonus layer and the piece pair arrive in this order; the next piece is
        // always 2.
        chat->dispatch(std::string(cmd::settiles) + "+" + dealCells(Deal));
        chat->dispatch(std::string(cmd::setbonus) + "+" + bonuses);
        chat->dispatch(std::string(cmd::setnexttile) + "+" + std::to_string(current) + "+2");
        // Emptied so that each test sees only the messages and sounds its own steps cause.
        chat->sent.clear();
        chat->sounds.clear();
    }

    void saveShot(const QString &name) { ::saveShot(*chat, name); }

    // Used as the home directory for the whole run and removed with it when the test object goes
    // away.
    QTemporaryDir home;

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // Set before init creates the first window.
        qputenv("QUENZAR_HOME", home.path().toUtf8());
    }

    void init()
    {
        chat = std::make_unique<RecordingChat>();
        spylist = std::make_unique<Tspylist>(QPixmap());
        // The window gets a raw pointer to spylist, so cleanup resets chat before spylist.
        chat->setwindows(spylist.get(), nullptr);
    }
    void cleanup()
    {
        chat.reset();
        spylist.reset();
        // Removes the .ini file left in the home directory, so the next test starts without it.
        QFile::remove(QDir(home.path()).filePath("daravoduv.ini"));
    }

    void windowHasItsClientAreaAndFirstState()
    {
        QCOMPARE(chat->clientarea->size(), QSize(705, 522));
        QCOMPARE(chat->windowTitle(), QString("Quenzar"));
        QCOMPARE(chat->label_roundnum->text(), QString("Welcome to Quenzar!"));
        QCOMPARE(chat->scorePanel().label_status->text(), QString("Welcome To Quenzar"));
        QCOMPARE(chat->scorePanel().label_timer->text(), QString("Help Save Zibbo!!"));
        QVERIFY(chat->button_startgame->isHidden());
        QVERIFY(!chat->StartGame1->isEnabled());
        QVERIFY(chat->checkbox_winnerspath->isChecked() && chat->checkbox_highscore->isChecked());
        QVERIFY(chat->PlaySounds1->isChecked());
        for (int seat = 1; seat <= 6; ++seat) {
            QCOMPARE(chat->scorePanel().label_playername[seat]->text(), QString("<Waiting>"));
            QCOMPARE(chat->scorePanel().label_score[seat]->text(), QString("0"));
            // Rows lie 19 pixels apart from y 196: seat 1 at 196, seat 6 at 291.
            QCOMPARE(chat->scorePanel().label_playername[seat]->y(), 196 + 19 * (seat - 1));
        }
        QVERIFY(chat->panel_Over->isHidden() && chat->panel_winner->isHidden());
        QVERIFY(chat->panel_winnerspath->isHidden());
        QCOMPARE(chat->imagelist_pieces.count(), 7);
        QCOMPARE(chat->imagelist_bonus.count(), 5);
        chat->show();
        saveShot("empty");
    }

    void dispatcherIgnoresWhatItCannotName_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "";
        QTest::newRow("unknown command") << QString::fromUtf8(cmd::error) + "x+1";
        QTest::newRow("no plus") << QString::fromUtf8(cmd::wrongversion);
        QTest::newRow("empty command") << "+1+Ann";
        // The command name must match in its exact case, so this lower-case form is ignored like
        // the rows above.
        QTest::newRow("wrong case") << "cmd_wrongversion+";
    }
    void dispatcherIgnoresWhatItCannotName()
    {
        QFETCH(QString, message);
        chat->queuemessage(message.toStdString());
        // A valid message queued after the bad one; its effect on gamevariant shows the queue kept
        // going.
        chat->queuemessage(std::string(cmd::loadstats) + "+2+");
        // Spins the event loop until the dispatcher has drained the queue or the timeout passes.
        QTRY_COMPARE(chat->link().waiting(), std::size_t(0));
        QCOMPARE(chat->state().gamevariant, 2);
        QVERIFY(chatLines(*chat).isEmpty());
        QVERIFY(chat->sent.empty());
        QVERIFY(chat->errors.isEmpty());
    }

    void dispatcherHandlesQueuedMessagesInOrderAndSurvivesBadNumbers()
    {
        chat->state().playernumber = 1;
        chat->queuemessage(std::string(cmd::newplayerinfo) + "+2+Bo");
        // The non-numeric seat must raise one error without stopping the messages after it.
        chat->queuemessage(std::string(cmd::newplayerinfo) + "+x+Cy");
        chat->queuemessage(std::string(cmd::newplayerinfo) + "+3+Di");
        QVERIFY(chat->link().waiting() > 0);
        QTRY_COMPARE(chatLines(*chat), QStringList({"Bo is Connected.", "Di is Connected."}));
        QCOMPARE(chat->errors.size(), 1);
        const auto boxes = chat->findChildren<QMessageBox *>();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes.first()->isVisible());
        // The error box is non-modal, so it does not block later messages.
        QCOMPARE(boxes.first()->windowModality(), Qt::NonModal);
        QCOMPARE(chat->scorePanel().label_playername[3]->text(), QString("Di"));
        // With the queue empty, the dispatcher's timer has stopped.
        QVERIFY(!chat->link().dispatcher()->isActive());
    }

    void ownArrivalConnectsAndTakesTheSeat()
    {
        chat->state().playernumber = 1;
        chat->dispatch(std::string(cmd::newplayerinfo) + "+1+You");
        QCOMPARE(chatLines(*chat), QStringList({"You are Connected."}));
        QCOMPARE(chatLineColour(*chat, "You are Connected."), Blue);
        // The own arrival asks for exactly one checklist refill.
        QCOMPARE(chat->checklistRefills, 1);
        QCOMPARE(chat->scorePanel().label_playername[1]->text(), QString("You"));
    }

    void spyComesAndGoes()
    {
        chat->state().playernumber = 1;
        // Seats above six are spies: they are listed as number and name and take no score row.
        chat->dispatch(std::string(cmd::newplayerinfo) + "+8+Bo");
        QCOMPARE(spylist->listbox_spys->count(), 1);
        QCOMPARE(spylist->listbox_spys->item(0)->text(), QString("8: Bo"));
        QCOMPARE(chatLines(*chat), QStringList({"Bo is Connected.", "Bo is spying."}));
        QCOMPARE(chatLineColour(*chat, "Bo is spying."), Blue);
        for (int seat = 1; seat <= 6; ++seat)
            QCOMPARE(chat->scorePanel().label_playername[seat]->text(), QString("<Waiting>"));

        chat->dispatch(std::string(cmd::playerdisconnected) + "+8+Bo");
        QCOMPARE(chatLines(*chat).last(), QString("Bo has left."));
        QCOMPARE(chatLineColour(*chat, "Bo has left."), Navy);
        QCOMPARE(spylist->listbox_spys->count(), 0);
        // The spy's arrival and departure together cause one refill.
        QCOMPARE(chat->checklistRefills, 1);
    }

    void ownSpySlotSaysSo()
    {
        chat->state().playernumber = 7;
        chat->dispatch(std::string(cmd::newplayerinfo) + "+7+Eve");
        QCOMPARE(chatLines(*chat), QStringList({"You are Connected.", "You are spying."}));
    }

    void seatDepartureFreesTheSeatOnce()
    {
        chat->state().playernumber = 1;
        // A name containing '+' arrives split by the separator yet is shown whole, so everything
        // after the seat forms the name.
        chat->dispatch(std::string(cmd::newplayerinfo) + "+3+Ann+Co");
        QCOMPARE(chat->scorePanel().label_playername[3]->text(), QString("Ann+Co"));
        chat->dispatch(std::string(cmd::postscores) + "+3+120+40");
        chat->dispatch(std::string(cmd::playerdisconnected) + "+3+Ann+Co");
        QCOMPARE(chatLines(*chat).last(), QString("Ann+Co disconnected."));
        QCOMPARE(chatLineColour(*chat, "Ann+Co disconnected."), Blue);
        QCOMPARE(chat->scorePanel().label_playername[3]->text(), QString("<Waiting>"));
        // Leaving keeps the seat's score; only the name row returns to <Waiting>.
        QCOMPARE(chat->scorePanel().label_score[3]->text(), QString("120"));
        const int lines = chatLines(*chat).size();
        // A second departure for the same seat adds no line and changes nothing.
        chat->dispatch(std::string(cmd::playerdisconnected) + "+3+Ann+Co");
        QCOMPARE(chatLines(*chat).size(), lines);
        QCOMPARE(chat->scorePanel().label_playername[3]->text(), QString("<Waiting>"));
        QCOMPARE(chat->checklistRefills, 2);
    }

    void versionNoticesReadAsWritten()
    {
        // Both lines are compared with the exact texts the window writes.
        chat->dispatch(std::string(cmd::wrongversion) + "+");
        chat->dispatch(std::string(cmd::havewrongversion) + "+Bo");
        QCOMPARE(chatLines(*chat), QStringList({"You have a differnt version of the game then the host.",
                                                "Bo has a different version of the game then you."}));
        QCOMPARE(chatLineColour(*chat, "Bo has a different version of the game then you."), Blue);
    }

    void watchingMarksFollowTheHost_data()
    {
        QTest::addColumn<int>("seat");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("watching");
        QTest::addColumn<bool>("ownCheck");
        QTest::addColumn<QString>("notice");
        QTest::newRow("own seat watches") << 2 << "1" << true << true << "Ann is just watching";
        QTest::newRow("own seat plays again") << 2 << "2" << false << false << "Ann now playing again";
        QTest::newRow("other seat watches") << 4 << "1" << true << true << "Bo is just watching";
        QTest::newRow("other seat, unknown mode") << 4 << "x" << false << true << "Bo now playing again";
    }
    void watchingMarksFollowTheHost()
    {
        QFETCH(int, seat);
        QFETCH(QString, mode);
        QFETCH(bool, watching);
        QFETCH(bool, ownCheck);
        QFETCH(QString, notice);
        chat->state().playernumber = 2;
        chat->dispatch(std::string(cmd::newplayerinfo) + "+2+Ann");
        chat->dispatch(std::string(cmd::newplayerinfo) + "+4+Bo");
        // The own seat 2 is first set to watching, which is why the other-seat rows expect its
        // check to stay on.
        chat->dispatch(std::string(cmd::justwatching) + "+2+1");
        // The eye starts in the opposite state, so the assertion sees the handler change it.
        chat->scorePanel().image_eyes[4]->setVisible(!watching);
        chat->dispatch(std::string(cmd::justwatching) + "+" + std::to_string(seat) + "+" + mode.toStdString());
        QCOMPARE(chat->JustWatch1->isChecked(), ownCheck);
        QCOMPARE(!chat->scorePanel().image_eyes[seat]->isHidden(), watching);
        QCOMPARE(chatLines(*chat).last(), notice);
        QCOMPARE(chatLineColour(*chat, notice), Grey);
    }

    void justWatchAsksAndLeavesTheCheckToTheHost()
    {
        // Not logged in yet, so the trigger sends nothing.
        chat->JustWatch1->trigger();
        QVERIFY(chat->sent.empty());
        chat->state().playernumber = 3;
        chat->state().loggedin = true;
        // The trigger toggles the checkable action and the handler puts the check back, leaving
        // any change to the host's answer; a request from the unchecked state sends 1, from the
        // checked state 2.
        chat->JustWatch1->trigger();
        QVERIFY(!chat->JustWatch1->isChecked());
        chat->JustWatch1->setChecked(true);
        chat->JustWatch1->trigger();
        QVERIFY(chat->JustWatch1->isChecked());
        QCOMPARE(chat->sent, (std::vector<std::string>{std::string(cmd::justwatch) + "+3+1", std::string(cmd::justwatch) + "+3+2"}));
    }

    void kickMenuFollowsHostAndSeat_data()
    {
        QTest::addColumn<bool>("host");
        QTest::addColumn<int>("seat");
        QTest::addColumn<bool>("removeEnabled");
        QTest::addColumn<std::vector<std::string>>("sent");
        // The messages are kickhim with the own seat and the target seat, then justwatch with the
        // target seat and 1; a guest sends only the second.
        QTest::newRow("host, taken seat") << true << 2 << true
                                          << std::vector<std::string>{std::string(cmd::kickhim) + "+1+2+", std::string(cmd::justwatch) + "+2+1"};
        QTest::newRow("host, free seat") << true << 5 << false
                                         << std::vector<std::string>{std::string(cmd::kickhim) + "+1+5+", std::string(cmd::justwatch) + "+5+1"};
        QTest::newRow("guest, taken seat") << false << 2 << false
                                           << std::vector<std::string>{std::string(cmd::justwatch) + "+2+1"};
    }
    void kickMenuFollowsHostAndSeat()
    {
        QFETCH(bool, host);
        QFETCH(int, seat);
        QFETCH(bool, removeEnabled);
        QFETCH(std::vector<std::string>, sent);
        chat->ishost = host;
        chat->state().playernumber = 1;
        chat->dispatch(std::string(cmd::newplayerinfo) + "+2+Bo");
        // Opening the pop-up for a seat sets the seat that both actions act on.
        chat->label_playername1ContextPopup(seat);
        QCOMPARE(chat->RemoveFromGame1->isEnabled(), removeEnabled);
        QVERIFY(chat->SettoJustWatch1->isEnabled());
        // Without a login, neither action sends anything.
        chat->RemoveFromGame1Click();
        chat->SettoJustWatch1Click();
        QVERIFY(chat->sent.empty());
        chat->state().loggedin = true;
        chat->RemoveFromGame1Click();
        chat->SettoJustWatch1Click();
        QCOMPARE(chat->sent, sent);
    }

    void spyListRemovesTheSpyUnderThePointer()
    {
        chat->ishost = true;
        chat->state().loggedin = true;
        chat->state().playernumber = 1;
        chat->dispatch(std::string(cmd::newplayerinfo) + "+7+Ann");
        chat->dispatch(std::string(cmd::newplayerinfo) + "+9+Bo");
        // A row whose number cannot be read, which must yield no message.
        spylist->listbox_spys->addItem("x: broken");
        spylist->resize(170, 195);
        spylist->show();
        QListWidget *list = spylist->listbox_spys;
        // The row under the pointer selects the spy to kick; only seat 9 is expected to be sent.
        spylist->listbox_spysMouseMove(list->visualItemRect(list->item(1)).center());
        spylist->popup_kickhimClick();
        spylist->listbox_spysMouseMove(list->visualItemRect(list->item(2)).center());
        spylist->popup_kickhimClick();
        // A point below every row clears the selection, marked by tag -1, so the last kick sends
        // nothing.
        spylist->listbox_spysMouseMove(QPoint(5, 125));
        QCOMPARE(tag(list), -1);
        spylist->popup_kickhimClick();
        QCOMPARE(chat->sent, (std::vector<std::string>{std::string(cmd::kickhim) + "+1+9+"}));
    }

    void dealIsDrawnAndStartsTheClock()
    {
        chat->dispatch(std::string(cmd::settiles) + "+" + dealCells(Deal));
        // The bonus message holds triples of x, y and value: here 2 at (0, 0) and 1 at (5, 5).
        chat->dispatch(std::string(cmd::setbonus) + "+0+0+2+5+5+1");
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 6; ++y)
                QCOMPARE(chat->state().boardtiles[x][y], Deal[y][x].digitValue());
        QCOMPARE(boardPixel(*chat, 1, 0), tilePixel(*chat, 2));
        QCOMPARE(boardPixel(*chat, 3, 2), tilePixel(*chat, 1));
        QCOMPARE(chat->state().boardbonus[0][0], 2);
        QCOMPARE(chat->state().boardbonus[5][5], 1);
        // A fresh deal sets the clock to 90 seconds and its bar to 198 pixels.
        QCOMPARE(chat->scorePanel().image_timer->width(), 198);
        QCOMPARE(chat->state().clockseconds, 90);
        QVERIFY(chat->turnClock->isActive());
        // No click is allowed, since no seat is logged in during this test.
        QVERIFY(!chat->state().canclick);

        chat->dispatch(std::string(cmd::setnexttile) + "+4+6");
        // tag reads the number stored on a widget, here the current and the next piece.
        QCOMPARE(tag(chat->scorePanel().image_current), 4);
        QCOMPARE(tag(chat->scorePanel().image_next), 6);
        QVERIFY(!chat->state().canclick);

        // A repaint from the mirror gives the same picture.
        const QImage drawn = chat->boardPanel().board->buffer().toImage();
        // boardPaint redraws from the state mirror, and the result must equal the picture drawn
        // step by step.
        chat->boardPaint();
        QCOMPARE(chat->boardPanel().board->buffer().toImage(), drawn);
    }

    void clickIsSentOnlyWhenPlausible_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("plausible");
        // Deal[0][0] is 1, so current 1 fits cell (0, 0) and current 2 does not. Cell (5, 5) holds
        // 6, the multi piece, and a current 6 fits any cell.
        QTest::newRow("same colour") << 1 << 0 << 0 << true;
        QTest::newRow("other colour") << 2 << 0 << 0 << false;
        QTest::newRow("multi on the board") << 3 << 5 << 5 << true;
        QTest::newRow("multi current") << 6 << 2 << 4 << true;
    }
    void clickIsSentOnlyWhenPlausible()
    {
        QFETCH(int, current);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, plausible);
        playing(2, "", current);
        QVERIFY(chat->state().canclick);
        // The point lies inside cell (x, y), since 30 and 51 both stay below the 52-pixel pitch.
        chat->boardMouseUp(x * 52 + 30, y * 52 + 51);
        if (plausible) {
            // The click goes out as selecttile with the own seat, x and y, and further clicks wait
            // for the host's answer.
            QCOMPARE(chat->sent, std::vector<std::string>{std::string(cmd::selecttile) + "+2+" + std::to_string(x) + "+" +
                                                          std::to_string(y)});
            QVERIFY(!chat->state().canclick);
        } else {
            QVERIFY(chat->sent.empty());
            QCOMPARE(chat->scorePanel().label_status->text(), QString("Invalid Move"));
            QVERIFY(chat->state().canclick);
        }
    }

    void clickWaitsForTheHostsAnswer()
    {
        playing(1, "", 6);
        // Points to the right of and to the left of the board send nothing.
        chat->boardMouseUp(400, 20);
        chat->boardMouseUp(-1, 20);
        QVERIFY(chat->sent.empty());
        // A right click sends nothing either.
        QTest::mouseClick(chat->boardPanel().board, Qt::RightButton, {}, QPoint(10, 10));
        chat->boardMouseUp(70, 10);
        QCOMPARE(chat->sent, std::vector<std::string>{std::string(cmd::selecttile) + "+1+0+0"});
        // The host's error 3 shows Invalid Tile and opens the board for another click.
        chat->dispatch(std::string(cmd::error) + "+3");
        QCOMPARE(chat->scorePanel().label_status->text(), QString("Invalid Tile"));
        chat->boardMouseUp(70, 10);
        QCOMPARE(chat->sent, (std::vector<std::string>{std::string(cmd::selecttile) + "+1+0+0", std::string(cmd::selecttile) + "+1+1+0"}));
    }

    void clicksWaitForTheOwnTurn()
    {
        playing(1, "", 6);
        // Once the turn is over, clicks are not sent.
        chat->dispatch(std::string(cmd::turnover) + "+1+0+300+3");
        chat->boardMouseUp(10, 10);
        QVERIFY(chat->sent.empty());
    }

    void trailBreakPopsUpTheOldTrailAndClearsItsMarks()
    {
        playing(1, "", 1);
        // After the seat, each removetile message holds x, y, a flag that is 1 where a new trail
        // begins, and three numbers. The second message shows these as trail score 30, label 20
        // and seat score 30.
        chat->dispatch(std::string(cmd::removetile) + "+1+0+0+0+10+10+10");
        QVERIFY(chat->scorePanel().label_bonus->isHidden());
        QCOMPARE(chat->state().boardtiles[0][0], 0);
        QCOMPARE(boardPixel(*chat, 0, 0), tilePixel(*chat, 0));
        chat->dispatch(std::string(cmd::removetile) + "+1+1+1+0+30+20+30");
        QCOMPARE(chat->scorePanel().label_status->text(), QString("Trail Score: 30"));
        QCOMPARE(chat->boardPanel().label_trailscore->text(), QString("20"));
        QCOMPARE(chat->boardPanel().label_trailscore->pos(), QPoint(56, 56));
        QCOMPARE(chat->scorePanel().label_score[1]->text(), QString("30"));
        QVERIFY(chat->scorePanel().label_bonus->isHidden());

        // The flag starts a new trail: the old trail's score of 30 pops up, and its cells (0, 0)
        // and (1, 1) become -1 and are drawn from the board's background image.
        chat->dispatch(std::string(cmd::removetile) + "+1+4+3+1+10+10+40");
        QCOMPARE(chat->scorePanel().label_bonus->text(), QString("30"));
        QVERIFY(!chat->scorePanel().label_bonus->isHidden() && !chat->scorePanel().image_bonus->isHidden());
        QCOMPARE(chat->state().boardtiles[0][0], -1);
        QCOMPARE(chat->state().boardtiles[1][1], -1);
        QCOMPARE(chat->state().boardtiles[4][3], 0);
        QCOMPARE(boardPixel(*chat, 0, 0), chat->boardpanel->mainimage.toImage().pixel(26, 26));
        QCOMPARE(chat->sounds, QStringList({"remove", "remove", "remove"}));

        // The pop-up stays for two to three clock ticks.
        chat->Timer2Timer();
        chat->Timer2Timer();
        QVERIFY(!chat->scorePanel().label_bonus->isHidden());
        chat->Timer2Timer();
        QVERIFY(chat->scorePanel().label_bonus->isHidden() && chat->scorePanel().image_bonus->isHidden());
    }

    void transportSaysSoAndChains()
    {
        // The bonus layer "2+3+1" puts bonus 1 at (2, 3), so removing that cell is the transport.
        playing(1, "2+3+1", 3);
        chat->dispatch(std::string(cmd::removetile) + "+1+2+3+0+10+10+10");
        QCOMPARE(chat->scorePanel().label_status->text(), QString("Transport!"));
        QCOMPARE(chat->sounds, QStringList({"chain"}));
        QCOMPARE(chat->state().boardbonus[2][3], 0);
    }

    void bombBlastsEveryReportedTile()
    {
        playing(1, "2+2+2+1+1+1", 1);
        // After the seat come four numbers, then x, y pairs for five cells, (1, 1), (1, 2), (2,
        // 1), (2, 2) and (3, 3), each with its own bomb sound.
        chat->dispatch(std::string(cmd::bombed) + "+1+0+150+50+150+1+1+1+2+2+1+2+2+3+3");
        QCOMPARE(chat->sounds, QStringList({"bomb", "bomb", "bomb", "bomb", "bomb"}));
        for (auto [x, y] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 3}}) {
            QCOMPARE(chat->state().boardtiles[x][y], 0);
            QCOMPARE(chat->state().boardbonus[x][y], 0);
            QCOMPARE(boardPixel(*chat, x, y), tilePixel(*chat, 0));
        }
        // Cell (0, 0) was not listed and keeps its piece.
        QCOMPARE(chat->state().boardtiles[0][0], 1);
        QCOMPARE(tag(chat->scorePanel().label_score[1]), 150);
        QCOMPARE(tag(chat->scorePanel().label_bonusn[1]), 150);
        QCOMPARE(chat->scorePanel().label_status->text(), QString("Trail Score: 150"));
        QCOMPARE(chat->boardPanel().label_trailscore->text(), QString("50"));
    }

    void scoreRowsSortByTotal_data()
    {
        QTest::addColumn<QString>("scores");
        QTest::addColumn<QList<int>>("order");
        // Triples of seat, total and last score. Rows sort by total from high to low and equal
        // totals keep seat order, so 2 and 3 at 300 come first, then 1 and 5, then 4 before 6 at
        // 0.
        QTest::newRow("ties keep their order") << "1+100+100+2+300+300+3+300+300+4+0+0+5+50+50+6+0+0"
                                               << QList<int>{2, 3, 1, 5, 4, 6};
        QTest::newRow("all equal") << "1+0+0+2+0+0+3+0+0+4+0+0+5+0+0+6+0+0" << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("reversed") << "1+1+1+2+2+2+3+3+3+4+4+4+5+5+5+6+6+6" << QList<int>{6, 5, 4, 3, 2, 1};
        // A total that cannot be read leaves every seat in place instead of failing.
        QTest::newRow("a total that is no number stays") << "1+10+0+2+x+0+3+30+0" << QList<int>{1, 2, 3, 4, 5, 6};
        // Seat 7 is a spy and takes no row, so seat 3 with 5 leads the others at 0.
        QTest::newRow("spies are skipped") << "7+900+900+3+5+5" << QList<int>{3, 1, 2, 4, 5, 6};
    }
    void scoreRowsSortByTotal()
    {
        QFETCH(QString, scores);
        QFETCH(QList<int>, order);
        chat->dispatch(std::string(cmd::postscores) + "+" + scores.toStdString());
        for (int r = 0; r < 6; ++r) {
            const int seat = order[r];
            QCOMPARE(chat->state().scoreorder[r], seat);
            // All four parts of a seat's row move together to row r's y.
            for (QLabel *part : {chat->scorePanel().label_playername[seat], chat->scorePanel().label_score[seat], chat->scorePanel().label_bonusn[seat],
                                 chat->scorePanel().image_eyes[seat]})
                QCOMPARE(part->y(), 196 + 19 * r);
        }
    }

    void lastScoresShowAndClear()
    {
        chat->dispatch(std::string(cmd::postscores) + "+1+100+40+2+0+0");
        // A non-zero last score shows with a plus sign; a zero shows nothing.
        QCOMPARE(chat->scorePanel().label_bonusn[1]->text(), QString("+40"));
        QCOMPARE(chat->scorePanel().label_bonusn[2]->text(), QString());
        // A last score that is not a number keeps the old text and raises no error.
        chat->dispatch(std::string(cmd::postscores) + "+1+100+0+2+10+x");
        QCOMPARE(chat->scorePanel().label_bonusn[1]->text(), QString("+40"));
        QCOMPARE(chat->scorePanel().label_score[2]->text(), QString("10"));
        QVERIFY(chat->errors.isEmpty());
        // The next turn clears the last scores.
        chat->dispatch(std::string(cmd::nextplayer) + "+2+1");
        QCOMPARE(chat->scorePanel().label_bonusn[1]->text(), QString());
    }

    void clockBarShrinksThenFollowsTheSeconds()
    {
        chat->dispatch(std::string(cmd::settiles) + "+" + dealCells(Deal));
        QList<int> widths;
        // The bar loses 3 pixels a tick from 198 until it meets the seconds left: after 54 ticks
        // it is 198 - 162 = 36 with 36 seconds left, and from then on its width equals the
        // seconds.
        for (int tick = 0; tick < 60; ++tick) {
            chat->Timer2Timer();
            widths << chat->scorePanel().image_timer->width();
        }
        QCOMPARE(widths.mid(0, 3), QList<int>({195, 192, 189}));
        QCOMPARE(chat->scorePanel().label_timer->text(), QString("Time: 30"));
        const int meets = int(widths.indexOf(36));
        QCOMPARE(meets, 53);
        QCOMPARE(widths.mid(54), QList<int>({35, 34, 33, 32, 31, 30}));

        // Forty more ticks run past zero: the clock stops at 0 and the bar keeps 1 pixel.
        for (int tick = 0; tick < 40; ++tick)
            chat->Timer2Timer();
        QCOMPARE(chat->state().clockseconds, 0);
        QCOMPARE(chat->scorePanel().label_timer->text(), QString("Time: 0"));
        QCOMPARE(chat->scorePanel().image_timer->width(), 1);
    }

    void gameStartAnnouncesOnce()
    {
        chat->dispatch(std::string(cmd::winner) + "+Bo");
        chat->dispatch(std::string(cmd::postscores) + "+1+100+40");
        // The repeated start only updates the mission count, so the announcement appears once;
        // variant 2 is named CLASSIC.
        chat->dispatch(std::string(cmd::startgame) + "+Ann+2+6+");
        chat->dispatch(std::string(cmd::startgame) + "+Ann+2+7+");
        QCOMPARE(chatLines(*chat).last(), QString("Ann has started a CLASSIC game."));
        QCOMPARE(chatLines(*chat).count("Ann has started a CLASSIC game."), 1);
        // The winner message plays gameover and the first start plays gamestart.
        QCOMPARE(chat->sounds, QStringList({"gameover", "gamestart"}));
        QCOMPARE(chat->scorePanel().label_numround->text(), QString("Missions Per Game: 7"));
        QCOMPARE(chat->state().gamevariant, 2);
        QCOMPARE(chat->scorePanel().label_score[1]->text(), QString("0"));
        QVERIFY(chat->panel_winner->isHidden());
        // The start resets the bubble's count: the next tick serves a waiting phrase at once.
        chat->dispatch(std::string(cmd::phrase) + "+Bo  says: Hi|clBlack");
        chat->Timer2Timer();
        QVERIFY(!chat->chatPanel().label_bubble->isHidden());
        QCOMPARE(chat->checklistRefills, 1);

        chat->dispatch(std::string(cmd::nextplayer) + "+1+1");
        // A start in variant 1 is announced without a variant name.
        chat->dispatch(std::string(cmd::startgame) + "+Bo+1+3+");
        QCOMPARE(chatLines(*chat).last(), QString("Bo has started a game."));
    }

    void turnAnnouncementMarksTheSeat()
    {
        chat->playername = "Ann";
        chat->state().playernumber = 3;
        chat->dispatch(std::string(cmd::newplayerinfo) + "+3+Ann");
        chat->dispatch(std::string(cmd::postscores) + "+3+10+0");
        // nextplayer carries the mission number and then the seat whose turn it is.
        chat->dispatch(std::string(cmd::nextplayer) + "+2+3");
        QCOMPARE(chat->label_roundnum->text(), QString("Mission: 2  Ann's turn"));
        QCOMPARE(chat->scorePanel().label_status->text(), QString("Ann's turn."));
        QCOMPARE(chat->state().currentplayer, 3);
        QVERIFY(chat->scorePanel().label_playername[3]->font().bold());
        QVERIFY(!chat->scorePanel().label_playername[1]->font().bold());
        // The turn arrow sits on the current seat's row.
        QCOMPARE(chat->scorePanel().image_turn->y(), chat->scorePanel().label_playername[3]->y());
        QCOMPARE(chat->sounds, QStringList({"turn"}));

        // A mission number that cannot be read is reported and leaves the caption unchanged.
        chat->dispatch(std::string(cmd::nextplayer) + "+x+3");
        QCOMPARE(chat->errors.size(), 1);
        QCOMPARE(chat->label_roundnum->text(), QString("Mission: 2  Ann's turn"));
    }

    void turnOverShowsItsReason_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("sounds");
        // Reasons 1 to 4 each have a text and a sound, with 2 and 4 sharing the cleared sound; an
        // unknown reason leaves the default status text and plays nothing.
        QTest::newRow("out of moves") << "1" << "Out of Moves!" << QStringList{"nomove"};
        QTest::newRow("cleared") << "2" << "Cleared the Board! Bonus +200!" << QStringList{"cleared"};
        QTest::newRow("out of time") << "3" << "Out of Time!" << QStringList{"outtime"};
        QTest::newRow("everyone done") << "4" << "Everyone has completed this turn!" << QStringList{"cleared"};
        QTest::newRow("unknown") << "9" << "Welcome To Quenzar" << QStringList{};
    }
    void turnOverShowsItsReason()
    {
        QFETCH(QString, reason);
        QFETCH(QString, text);
        QFETCH(QStringList, sounds);
        playing(1, "", 1);
        // After seat 1 come 5, the score 1230 and the reason.
        chat->dispatch(std::string(cmd::turnover) + "+1+5+1230+" + reason.toStdString());
        QCOMPARE(chat->label_over->text(), text);
        QCOMPARE(chat->sounds, sounds);
        // The reason is also written into the log, where the replay cannot cover it.
        if (sounds.isEmpty()) {
            QVERIFY(!chatLines(*chat).contains(text));
        } else {
            QCOMPARE(chatLines(*chat).last(), text);
            QCOMPARE(chatLineColour(*chat, text), Grey);
        }
        QVERIFY(!chat->panel_Over->isHidden());
        QCOMPARE(chat->scorePanel().label_score[1]->text(), QString("1230"));
        QCOMPARE(chat->scorePanel().label_status->text(), QString("Turn Over"));
        // A finished turn belongs to no seat: current player 0, the clock and its bar at 0, and
        // both piece images empty.
        QCOMPARE(chat->state().currentplayer, 0);
        QVERIFY(!chat->state().canclick);
        QCOMPARE(chat->state().clockseconds, 0);
        QCOMPARE(chat->scorePanel().image_timer->width(), 0);
        QVERIFY(chat->scorePanel().image_current->pixmap().isNull());
        QVERIFY(chat->scorePanel().image_next->pixmap().isNull());

        // The next deal hides the turn-over panel.
        chat->dispatch(std::string(cmd::settiles) + "+" + dealCells(Deal));
        QVERIFY(chat->panel_Over->isHidden());
    }

    void winnerIsAnnounced_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<bool>("startButton");
        // Only seat 1 gets the start button after a win.
        QTest::newRow("hosting player") << 1 << true;
        QTest::newRow("other player") << 2 << false;
    }
    void winnerIsAnnounced()
    {
        QFETCH(int, own);
        QFETCH(bool, startButton);
        playing(own, "", 1);
        chat->dispatch(std::string(cmd::winner) + "+Bo");
        QCOMPARE(chatLines(*chat).last(), QString("Bo has Won the Game!"));
        QCOMPARE(chatLineColour(*chat, "Bo has Won the Game!"), Blue);
        QCOMPARE(chat->sounds, QStringList({"gameover"}));
        QVERIFY(!chat->panel_winner->isHidden());
        QCOMPARE(chat->label_winner[1]->text(), QString("Bo"));
        QCOMPARE(chat->label_winner[2]->text(), QString("Bo"));
        QCOMPARE(chat->label_winner[3]->text(), QString("Has Won the Game!!"));
        QCOMPARE(chat->scorePanel().image_timer->width(), 0);
        QCOMPARE(!chat->button_startgame->isHidden(), startButton);
        // The next turn hides the winner panel.
        chat->dispatch(std::string(cmd::nextplayer) + "+1+1");
        QVERIFY(chat->panel_winner->isHidden());
    }

    void startButtonStaysAboveTheReplay()
    {
        // A later child in the client area's child list is painted above an earlier sibling, so
        // list order gives stacking order.
        const auto above = [this](QWidget *upper, QWidget *lower) {
            const QObjectList &stack = chat->clientarea->children();
            return stack.indexOf(upper) > stack.indexOf(lower);
        };
        playing(1, "", 1);
        chat->dispatch(std::string(cmd::resettiles) + "+" + dealCells(Deal));
        chat->dispatch(std::string(cmd::thepath) + "+Bo+f+2+2+1+10+10+3+4+s+10+");
        chat->dispatch(std::string(cmd::winner) + "+Bo");
        QVERIFY(above(chat->button_startgame, chat->panel_winnerspath));
        // The path may also come after the winner.
        chat->dispatch(std::string(cmd::thepath) + "+Bo+f+2+2+1+10+10+3+4+s+10+");
        QVERIFY(!chat->panel_winnerspath->isHidden());
        QVERIFY(above(chat->button_startgame, chat->panel_winnerspath));    saveShot("start-over-replay");
    }

    void turnArrowFollowsItsPlayerWhenRowsResort()
    {
        playing(2, "", 1);
        // Seat 2 starts on the second row, y 215.
        QCOMPARE(chat->scorePanel().image_turn->y(), 196 + 19);
        chat->dispatch(std::string(cmd::turnover) + "+2+5+300+1");
        // Seat 2's total of 300 moves it to the first row, and the arrow must move with it.
        chat->dispatch(std::string(cmd::postscores) + "+1+100+0+2+300+300");
        QCOMPARE(chat->scorePanel().label_playername[2]->y(), 196);
        QCOMPARE(chat->scorePanel().image_turn->y(), 196);    saveShot("arrow-after-sort");
    }

    void chatLogHeadIsBold()
    {
        // The text up to the first colon is set bold as the line's head; the rest keeps the normal
        // weight.
        chat->addlinetochat("Bo chats: hi: there", Qt::darkGreen);
        chat->addlinetochat("You are Connected.", Blue);
        const QTextBlock first = chat->chatPanel().mainchat->document()->begin();
        QTextBlock::iterator part = first.begin();
        QCOMPARE(part.fragment().text(), QString("Bo chats:"));
        QVERIFY(part.fragment().charFormat().fontWeight() == QFont::Bold);
        ++part;
        QCOMPARE(part.fragment().text(), QString(" hi: there"));
        QVERIFY(part.fragment().charFormat().fontWeight() != QFont::Bold);
        const QTextBlock second = first.next();
        // A line with no colon gets no bold head.
        QVERIFY(second.begin().fragment().charFormat().fontWeight() != QFont::Bold);
        QCOMPARE(chatLines(*chat).size(), 2);
    }
    void soundsFollowTheEventsAndTheSwitch()
    {
        // The first pass runs with sounds on, the second after the switch turned them off;
        // playing() empties the list before each pass.
        for (bool on : {true, false}) {
            if (!on)
                chat->PlaySounds1->trigger();
            // Bonus 1 sits at (1, 0) for the transport and bonus 2 at (2, 2); the bomb message
            // lists the cells (0, 1), (0, 2) and (1, 1).
            playing(1, "1+0+1+2+2+2", 1);
            // A removal, a bomb's three tiles, a transport, the turn's end by the clock.
            chat->dispatch(std::string(cmd::removetile) + "+1+0+0+1+10+10+10");
            // The unreadable field after the seat does not stop the bomb's sounds.
            chat->dispatch(std::string(cmd::bombed) + "+1+x+30+20+30+0+1+0+2+1+1");
            chat->dispatch(std::string(cmd::removetile) + "+1+1+0+2+20+30+30");
            chat->dispatch(std::string(cmd::turnover) + "+1+30+30+3");
            QCOMPARE(chat->sounds, on ? QStringList({"remove", "bomb", "bomb", "bomb", "chain", "outtime"})
                                      : QStringList());
        }
    }

    void replayRunsThroughTheWindow()
    {
        chat->show();
        chat->dispatch(std::string(cmd::resettiles) + "+" + dealCells(Deal));
        // Triples of x, y and bonus for the replay board.
        chat->dispatch(std::string(cmd::resetbonus) + "+0+0+0+2+2+2+3+3+1");
        QVERIFY(chat->panel_winnerspath->isHidden());
        // The path ends with s and the final score 370, which shows once the replay finishes.
        const std::string path = std::string(cmd::thepath) +
            "+Bo+f+2+2+1+10+10+3+4+t+1+1+0+20+30+4+5+t+3+3+0+30+60+4+5+f+0+0+1+10+70+5+0+s+370+";
        chat->dispatch(path);
        QVERIFY(chat->panel_winnerspath->isVisible());
        QCOMPARE(chat->panel_winnerspath->geometry(), QRect(40, 3, 393, 364));
        QCOMPARE(chat->panel_winnerspath->label_name->text(), QString("Bo"));
        QVERIFY(chat->replayClock->isActive());

        // The click and the two cells its bomb blasted come in one tick.
        chat->panel_winnerspath->Timer1Timer();
        QCOMPARE(chat->panel_winnerspath->tileswinner[2][2], 0);
        QCOMPARE(chat->panel_winnerspath->tileswinner[1][1], 0);
        QCOMPARE(chat->panel_winnerspath->tileswinner[3][3], 0);
        QCOMPARE(chat->panel_winnerspath->tileswinner[0][0], 1);
        QCOMPARE(chat->panel_winnerspath->label_score->text(), QString("60"));
        saveShot("replay");

        // "X" hides the panel; the replay goes on unseen and ends with the final score.
        chat->panel_winnerspath->FlatButton1->click();
        QVERIFY(chat->panel_winnerspath->isHidden());
        QVERIFY(chat->panel_winnerspath->replaying());
        // One more tick runs the rest of the replay here, ending at the final score with the
        // replay stopped.
        chat->panel_winnerspath->Timer1Timer();
        QCOMPARE(chat->panel_winnerspath->tileswinner[0][0], 0);
        QCOMPARE(chat->panel_winnerspath->label_score->text(), QString("370"));
        QVERIFY(!chat->panel_winnerspath->replaying());

        // The next path shows the panel again from its beginning; the next deal hides it.
        chat->dispatch(path);
        QVERIFY(chat->panel_winnerspath->isVisible());
        QCOMPARE(chat->panel_winnerspath->label_score->text(), QString("0"));
        QVERIFY(chat->panel_winnerspath->replaying());
        chat->dispatch(std::string(cmd::settiles) + "+" + dealCells(Deal));
        QVERIFY(chat->panel_winnerspath->isHidden());
        // With the option on, no notice is written to the log.
        QVERIFY(chatLines(*chat).isEmpty());
    }

    void replayOptionOffGivesTheNoticeInstead()
    {
        // The trigger turns the option off, and showWinnersPath reports that.
        chat->checkbox_winnerspath->trigger();
        QVERIFY(!chat->checkbox_winnerspath->isChecked());
        QVERIFY(!chat->panel_winnerspath->showWinnersPath());
        chat->dispatch(std::string(cmd::resettiles) + "+" + dealCells(Deal));
        // With the option off, the reset deal does not reach the replay board, which stays at -1.
        QCOMPARE(chat->panel_winnerspath->tileswinner[0][0], -1);
        chat->dispatch(std::string(cmd::thepath) + "+Bo+f+2+2+1+10+10+3+4+s+10+");
        QVERIFY(chat->panel_winnerspath->isHidden());
        const QString notice = "Your options are not set to view the winner's path.";
        QCOMPARE(chatLines(*chat), QStringList({notice}));
        QCOMPARE(chatLineColour(*chat, notice), Grey);
    }

    void badReplayFieldIsReported()
    {
        // A non-number in the reset deal is reported once.
        chat->dispatch(std::string(cmd::resettiles) + "+0+0+x");
        QCOMPARE(chat->errors.size(), 1);
        // The second f step holds x where a number belongs; the error shows only when the replay
        // reaches it, and the replay clock stops.
        chat->dispatch(std::string(cmd::thepath) + "+Bo+f+2+2+1+10+10+3+4+f+x+0+1+10+20+3+4+s+20+");
        chat->panel_winnerspath->Timer1Timer();
        chat->panel_winnerspath->Timer1Timer();
        QCOMPARE(chat->errors.size(), 2);
        QVERIFY(!chat->replayClock->isActive());
    }

    void playersTextShowsAsWritten()
    {
        // A name with markup, which every label must show as literal text.
        const QString name = "<b>x</b><img src=\"tile.png\">";
        const std::string wire = name.toStdString();
        chat->show();
        chat->state().playernumber = 2;
        chat->dispatch(std::string(cmd::newplayerinfo) + "+1+" + wire);
        chat->dispatch(std::string(cmd::nextplayer) + "+1+1");
        chat->dispatch(std::string(cmd::phrase) + "+" + wire + "  says: Hi|clNavy");
        // Four ticks bring the waiting phrase into the bubble.
        for (int k = 0; k < 4; ++k)
            chat->Timer2Timer();
        chat->dispatch(std::string(cmd::resettiles) + "+" + dealCells(Deal));
        chat->dispatch(std::string(cmd::thepath) + "+" + wire + "+f+2+2+1+10+10+3+4+s+10+");
        chat->dispatch(std::string(cmd::winner) + "+" + wire);

        QCOMPARE(chat->scorePanel().label_playername[1]->text(), name);
        QCOMPARE(chat->label_winner[2]->text(), name);
        QCOMPARE(chat->scorePanel().label_status->text(), name + "'s turn.");
        QStringList shown;
        for (QLabel *label : chat->findChildren<QLabel *>()) {
            if (!label->text().contains(name))
                continue;
            shown << label->text();
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        // The seat's row, the mission caption, the status line, the bubble, the replay's name, the banner twice.
        QCOMPARE(shown.size(), 7);
        saveShot("markup-name");
    }

    void operatorKeyFollowsTheLogin_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("sent");
        QTest::newRow("slot 1 with a key") << 1 << QByteArray("s3cret") << true;
        QTest::newRow("slot 1 without") << 1 << QByteArray() << false;
        QTest::newRow("slot 2 with a key") << 2 << QByteArray("s3cret") << false;
    }
    void operatorKeyFollowsTheLogin()
    {
        QFETCH(int, slot);
        QFETCH(QByteArray, key);
        QFETCH(bool, sent);
        // The key is set in the environment while the login messages are handled, then removed so
        // that no later test sees it.
        qputenv("QUENZAR_OPERATOR_KEY", key);
        chat->dispatch(std::string(cmd::sendlogininfo) + "+" + std::to_string(slot));
        // The login request is answered with exactly one message before the seat is taken.
        QCOMPARE(chat->sent.size(), size_t(1));
        chat->dispatch(std::string(cmd::newplayerinfo) + "+" + std::to_string(slot) + "+Ann");
        qunsetenv("QUENZAR_OPERATOR_KEY");
        const std::vector<std::string> operatorKey{std::string(cmd::operatorkey) + "+s3cret"};
        // Only slot 1 with a non-empty key sends the key after its arrival.
        QCOMPARE(std::vector<std::string>(chat->sent.begin() + 1, chat->sent.end()),
                 sent ? operatorKey : std::vector<std::string>());
    }

    void helpAboutAndStoryOpenFromTheMenus()
    {
        chat->show();
        // Help opens from its action, which is also bound to F1, showing the first of its 8 pages.
        chat->Help2->trigger();
        QVERIFY(chat->help && chat->help->isVisible());
        QCOMPARE(chat->Help2->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(chat->help->list_pages->count(), 8);
        QCOMPARE(chat->help->list_pages->currentRow(), 0);
        chat->help->list_pages->setCurrentRow(6);
        ::saveShot(*chat->help, "help");
        chat->help->close();
        QVERIFY(chat->help->isHidden());
        // Triggering it again after closing shows the same help window.
        chat->Help2->trigger();
        QVERIFY(chat->help->isVisible());

        chat->About1->trigger();
        QVERIFY(chat->about && chat->about->isVisible());
        QCOMPARE(chat->about->versionText(), QString("1.0.8"));
        // The About window's text must match Tchat::versiontext.
        QCOMPARE(chat->about->versionText(), QString::fromLatin1(Tchat::versiontext.data(), Tchat::versiontext.size()));
        chat->TheStory1->trigger();
        QVERIFY(chat->story && chat->story->isVisible());
        // None of the three windows is modal, so the game window stays usable while they are open.
        for (QWidget *window : std::initializer_list<QWidget *>{chat->help, chat->about, chat->story})
            QVERIFY(!window->isModal());
    }
};

QTEST_MAIN(TestChatForm)
#include "tst_chatform.moc"
