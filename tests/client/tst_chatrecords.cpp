// The records through the main window: the tally counted at the end of real
// games, the own score posted to a real quenzar-scores from the winner
// handling, the best trail, and the menu items of both windows.

#include "boardview.h"
#include "chatform.h"
#include "boardpanel.h"
#include "chatpanel.h"
#include "scorepanel.h"
#include "chatlognotices.h"
#include "commands.h"
#include "gamesettings.h"
#include "gamestartform.h"
#include "gamewindows.h"
#include "highscoreform.h"
#include "messagebuilders.h"
#include "patience.h"
#include "protocolclient.h"
#include "scoreserverprocess.h"
#include "screenshots.h"
#include "tag.h"
#include "tallybook.h"
#include "tallylistform.h"
#include "localhost.h"
#include "tserver.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Ticks "name" in the tally window's "Players In Current Game", as the player does.
bool follow(Tchat &chat, const QString &name)
{
    // Opens the tally window through the menu, as the player would. The result is true only if
    // exactly one list item has this name and the grid then gives that name a row number above 0.
    chat.ViewTally1->trigger();
    const QList<QListWidgetItem *> items = chat.tallylist->checklist->findItems(name, Qt::MatchExactly);
    if (items.size() != 1)
        return false;
    items.first()->setCheckState(Qt::Checked);
    return chat.tallylist->stringgrid_scores->rowOf(name) > 0;
}

// The eight counts of an opponent's row: total games, his wins, own wins, neither, then the same for the session.
QStringList countsOf(const Ttallylist &tally, const QString &name)
{
    // Reads columns 1 to 8. If the name has no row above 0, the list comes back empty and any
    // comparison fails.
    const int row = tally.stringgrid_scores->rowOf(name);
    QStringList counts;
    for (int column = 1; column <= 8 && row > 0; ++column)
        counts << tally.stringgrid_scores->cell(row, column);
    return counts;
}

// Blasts one tile that the Current box allows; false when the host did not take it.
bool blastOneTile(Tchat &chat)
{
    // The Current box's tag is the tile that may be blasted; 6 on either side matches anything.
    const int current = tag(chat.scorePanel().image_current);
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            const int tile = chat.state().boardtiles[x][y];
            if (tile > 0 && (tile == current || tile == 6 || current == 6)) {
                // Cells are 52 pixels apart, so cell (2,3) is clicked at (124,176).
                QTest::mouseClick(chat.boardPanel().board, Qt::LeftButton, {}, QPoint(x * 52 + 20, y * 52 + 20));
                // Only the first allowed tile is tried; the result says whether the host emptied
                // that cell within Patience.
                return QTest::qWaitFor([&] { return chat.state().boardtiles[x][y] == 0; }, Patience);
            }
        }
    }
    return false;
}

} // namespace

// Real host and guest windows on loopback play a game and compare the tallies. Postings go to one
// score server that all tests share, and some windows are seated just by feeding them messages.
class TestChatRecords : public QObject {
    Q_OBJECT

private:
    // Replaced in init, so each test gets its own folder.
    std::unique_ptr<QTemporaryDir> home;
    QTcpServer lobby;
    QTemporaryDir scoresFolder;
    // One score server for the whole run, so totals posted by earlier rows stay in its lists.
    ScoreServerProcess scores;

    // Each window keeps its own settings and tally, as on separate computers.
    std::unique_ptr<GameWindows> start(const QString &folder, const QStringList &params)
    {
        // The home variable is set per window just before createWindows, so each window's settings
        // and tally go into its own folder.
        QDir().mkpath(folder);
        qputenv("QUENZAR_HOME", QFile::encodeName(folder));
        auto windows = createWindows(params);
        windows->chat->show();
        return windows;
    }

    // A window logged in on `own` as `name`, with the others seated, for the winner handling.
    std::unique_ptr<Tchat> seated(int own, const QString &name, const QStringList &others)
    {
        // A window with no network: the login, name and seats are fed through dispatch.
        auto chat = std::make_unique<Tchat>();
        chat->dispatch(message(cmd::sendlogininfo, {std::to_string(own)}));
        chat->dispatch(message(cmd::newplayerinfo, {std::to_string(own), name.toStdString()}));
        // Other players take seats in order and skip own. With own 1 and {"Bo"}, Bo gets seat 2;
        // with own 3 and {"Bo","Cy"}, they get seats 1 and 2.
        for (int k = 0; k < others.size(); ++k)
            chat->dispatch(message(cmd::existingplayers, {std::to_string(k + 1 + (k + 1 >= own)), others[k].toStdString()}));
        return chat;
    }

    QString listPage(Thighscore &window, int variant)
    {
        // The spy exists before loadit, so no emission can be missed. A timeout gives an empty
        // text.
        QSignalSpy done(&window, &Thighscore::fetchFinished);
        window.loadit(variant);
        if (!done.wait(Patience))
            return {};
        return window.displayhtml->toPlainText();
    }

private slots:
    void initTestCase()
    {
        // Announcements stay on loopback.
        qputenv("QUENZAR_DISCOVERY_TARGETS", "127.0.0.1");
        QVERIFY(lobby.listen(QHostAddress::LocalHost, 0));
        qputenv("QUENZAR_LOBBY_PORT", QByteArray::number(lobby.serverPort()));
        QVERIFY(scoresFolder.isValid());
        // Started once; its address is exported for every window.
        QVERIFY(scores.start(scoresFolder.path()));
        qputenv("QUENZAR_WEBSERVER", scores.address().toLatin1());
    }

    void init()
    {
        // A new temporary folder per test; the previous one is removed when the pointer replaces
        // it.
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        qputenv("QUENZAR_HOME", home->path().toUtf8());
        // Reset, because tests point QUENZAR_PORT at a host before starting a guest.
        qputenv("QUENZAR_PORT", "0");
    }

    void winAgainstTalliedOpponentIsCountedOnBothSides()
    {
        auto host = start(home->filePath("ann"), {"Ann", "127.0.0.1", "true"});
        Tchat &ann = *host->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*ann.chatPanel().mainchat), Patience);
        qputenv("QUENZAR_PORT", QByteArray::number(host->localhost->port()));
        auto guest = start(home->filePath("bo"), {"Bo", "127.0.0.1", "false"});
        Tchat &bo = *guest->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*bo.chatPanel().mainchat), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(ann.scorePanel().label_playername[2]->text(), QString("Bo"), Patience);
        QTRY_COMPARE_WITH_TIMEOUT(bo.scorePanel().label_playername[1]->text(), QString("Ann"), Patience);

        // Each side follows the other, so the game is counted against that opponent.
        QVERIFY(follow(ann, "Bo"));
        QVERIFY(ann.tallylist->isVisible());
        QVERIFY(follow(bo, "Ann"));

        // The game is started through the menu and the start window.
        ann.StartGame1->trigger();
        host->gamestart->button_start->click();
        QTRY_VERIFY_WITH_TIMEOUT(ann.state().canclick, Patience);
        QVERIFY(blastOneTile(ann));
        // A 10 ms second makes the timed game end within GamePatience.
        host->localhost->server().setSecondLength(std::chrono::milliseconds(10));
        QTRY_VERIFY_WITH_TIMEOUT(ann.panel_winner->isVisible() && bo.panel_winner->isVisible(), GamePatience);
        QCOMPARE(ann.label_winner[2]->text(), QString("Ann"));

        const Ttallylist &annTally = *ann.tallylist;
        // Games played 1 and own wins 1 for Ann; Bo's row reads 1 game, 0 his wins, 1 Ann's win, 0
        // neither, with the same four for the session.
        QCOMPARE(annTally.mylabel_1->text(), QString("1"));
        QCOMPARE(annTally.mylabel_2->text(), QString("1"));
        QCOMPARE(countsOf(annTally, "Bo"), QStringList({"1", "0", "1", "0", "1", "0", "1", "0"}));
        // Ann's final total is her best so far; it is far below what is posted.
        QCOMPARE(annTally.mylabel_3->text(), ann.scorePanel().label_score[1]->text());
        QVERIFY(ann.scorePanel().label_score[1]->text().toInt() > 0);

        // The tally's texts stand out from its dark background picture.
        QVERIFY(annTally.mylabel_1->palette().color(QPalette::WindowText).lightness() > 200);

        // From Bo's side the same game is a loss, with Ann's win in the second column.
        const Ttallylist &boTally = *bo.tallylist;
        QCOMPARE(boTally.mylabel_1->text(), QString("1"));
        QCOMPARE(boTally.mylabel_2->text(), QString("0"));
        QCOMPARE(countsOf(boTally, "Ann"), QStringList({"1", "1", "0", "0", "1", "1", "0", "0"}));

        // Written at once: the file already holds the game.
        TallyBook onDisk;
        // open returns an empty text on success. Row 0 holds the total games, and Bo's row the
        // wins against him.
        QVERIFY(onDisk.open(QDir(home->filePath("ann")).filePath("ravizovudede.tld")).isEmpty());
        QCOMPARE(onDisk.cell(0, TallyBook::TotalGames), QString("1"));
        QCOMPARE(onDisk.cell(onDisk.rowOf("Bo"), TallyBook::YourWins), QString("1"));

        // The record windows are shown only for the screenshot; the high-score fetch must finish
        // first.
        ann.ViewTally1->trigger();
        annTally.listbox_tally->setCurrentRow(0);
        ann.NormalHighScores1->trigger();
        QSignalSpy fetched(ann.highscore, &Thighscore::fetchFinished);
        QVERIFY(ann.highscore->isVisible());
        QVERIFY(fetched.wait(Patience));
        QVERIFY(ann.highscore->displayhtml->toPlainText().contains("Normal High Scores"));
        // The records windows laid over the main window, as a player sees them.
        saveShot(ann, {{ann.highscore, QPoint(ann.width() - 60, 30)}, {ann.tallylist, QPoint(160, ann.height() - 120)}},
                 "winner-records");
    }

    void spectatorCountsTheTableNeverAnOwnWin()
    {
        auto host = start(home->filePath("ann"), {"Ann", "127.0.0.1", "true"});
        Tchat &ann = *host->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*ann.chatPanel().mainchat), Patience);
        const quint16 port = host->localhost->port();
        // Five protocol clients fill seats 2 to 6, so Cy's window is placed at 7.
        std::vector<std::unique_ptr<ProtocolClient>> others;
        const char *names[] = {"Bo", "Dee", "Eve", "Fay", "Gus"};
        for (const char *name : names) {
            others.push_back(std::make_unique<ProtocolClient>());
            QVERIFY(others.back()->login(port, name) >= 2);
        }
        qputenv("QUENZAR_PORT", QByteArray::number(port));
        auto watcher = start(home->filePath("cy"), {"Cy", "127.0.0.1", "false"});
        Tchat &cy = *watcher->chat;
        QTRY_VERIFY_WITH_TIMEOUT(connectedNotice(*cy.chatPanel().mainchat), Patience);
        QCOMPARE(cy.state().playernumber, 7);
        QTRY_COMPARE_WITH_TIMEOUT(cy.scorePanel().label_playername[6]->text(), QString("Gus"), Patience);
        QVERIFY(follow(cy, "Ann"));
        QVERIFY(follow(cy, "Dee"));
        // Ann and the five clients make six entries at the table.
        QCOMPARE(cy.tallylist->checklist->count(), 6);

        ann.StartGame1->trigger();
        host->gamestart->button_start->click();
        QTRY_VERIFY_WITH_TIMEOUT(ann.state().canclick, Patience);
        QVERIFY(blastOneTile(ann));
        host->localhost->server().setSecondLength(std::chrono::milliseconds(10));
        QTRY_VERIFY_WITH_TIMEOUT(cy.panel_winner->isVisible(), GamePatience);
        QCOMPARE(cy.label_winner[2]->text(), QString("Ann"));

        const Ttallylist &tally = *cy.tallylist;
        // A spectator counts the game, never an own win, and has no best score.
        QCOMPARE(tally.mylabel_1->text(), QString("1"));
        QCOMPARE(tally.mylabel_2->text(), QString("0"));
        QCOMPARE(tally.mylabel_3->text(), QString("0"));
        QCOMPARE(countsOf(tally, "Ann"), QStringList({"1", "1", "0", "0", "1", "1", "0", "0"}));
        // Neither Ann nor Cy won against Dee, so Dee's row goes to the fourth column.
        QCOMPARE(countsOf(tally, "Dee"), QStringList({"1", "0", "0", "1", "1", "0", "0", "1"}));
    }

    void ownScoreIsPostedFromTheWinner_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QString>("winner");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<QString>("best");
        // Normal posts from 50000 and classic from 20000, whoever won; solo and spectator never
        // post. Best is the kept own total, and it stays 0 for solo and spectator.
        QTest::newRow("normal 50000 posts though Bo won") << 2 << "Ann" << QStringList{"Bo"} << "Bo" << 1 << 50000 << true << "50000";
        QTest::newRow("normal 49999 stays") << 2 << "Ann" << QStringList{"Bo"} << "Bo" << 1 << 49999 << false << "49999";
        QTest::newRow("classic 20000 posts") << 1 << "Ann" << QStringList{"Bo"} << "Ann" << 2 << 20000 << true << "20000";
        QTest::newRow("classic 19999 stays") << 1 << "Ann" << QStringList{"Bo"} << "Ann" << 2 << 19999 << false << "19999";
        QTest::newRow("solo never posts") << 1 << "You" << QStringList{} << "You" << 1 << 90000 << false << "0";
        QTest::newRow("spectator never posts") << 7 << "Cy" << QStringList{"Bo"} << "Bo" << 1 << 80000 << false << "0";
    }
    void ownScoreIsPostedFromTheWinner()
    {
        QFETCH(int, own);
        QFETCH(QString, name);
        QFETCH(QStringList, others);
        QFETCH(QString, winner);
        QFETCH(int, variant);
        QFETCH(int, total);
        QFETCH(bool, posted);
        QFETCH(QString, best);

        auto chat = seated(own, name, others);
        QVERIFY(chat->checkbox_highscore->isChecked());
        chat->dispatch(message(cmd::startgame, {"Bo", std::to_string(variant), "3", ""}));
        // A spectator has no seat of its own, so the scores are sent for seat 1.
        const std::string seat = std::to_string(own <= 6 ? own : 1);
        chat->dispatch(message(cmd::postscores, {seat, std::to_string(total), "0"}));
        // The post starts from the winner handling, so the spy must exist before that message.
        QSignalSpy fetched(chat->highscore, &Thighscore::fetchFinished);
        chat->dispatch(message(cmd::winner, {winner.toStdString()}));

        // busy() is true exactly while a post is under way.
        QCOMPARE(chat->highscore->busy(), posted);
        if (posted) {
            QVERIFY(fetched.wait(Patience));
            QCOMPARE(fetched.first().first().toBool(), true);
            const QString answer = chat->highscore->displayhtml->toPlainText();
            QVERIFY2(answer.contains(QString("Thank you, %1: your score of %2").arg(name).arg(total)), qPrintable(answer));
        }
        const QString list = listPage(*chat->highscore, variant);
        QVERIFY(list.contains(variant == 1 ? "Normal High Scores" : "Classic High Scores"));
        // The shared server keeps earlier rows' totals, so each row uses a number that is not
        // found inside any other posted total.
        QCOMPARE(list.contains(QString::number(total)), posted);
        QCOMPARE(chat->tallylist->mylabel_3->text(), best);
    }

    void postHighScoreOffPostsNothingAndIsKept()
    {
        auto chat = seated(2, "Ann", {"Bo"});
        // Turning the item off also turns off the high-score window's switch and saves false.
        chat->checkbox_highscore->trigger();
        QVERIFY(!chat->checkbox_highscore->isChecked());
        QVERIFY(!chat->highscore->posthighscore());
        QCOMPARE(readSettings(chat->settingsfile).settings.highScore, false);

        chat->dispatch(message(cmd::startgame, {"Bo", "1", "3", ""}));
        chat->dispatch(message(cmd::postscores, {"2", "70000", "0"}));
        chat->dispatch(message(cmd::winner, {"Bo"}));
        // Nothing is posted, and the best total stays 0.
        QVERIFY(!chat->highscore->busy());
        QCOMPARE(chat->tallylist->mylabel_3->text(), QString("0"));
        QVERIFY(!listPage(*chat->highscore, 1).contains("70000"));

        // The next start reads the switch into the menu and the high-score window alike.
        chat->PlaySounds1->trigger();
        // A new window reads the saved switch from the same home folder.
        Tchat again;
        QVERIFY(!again.checkbox_highscore->isChecked());
        QVERIFY(!again.highscore->posthighscore());
        again.checkbox_highscore->trigger();
        QVERIFY(again.highscore->posthighscore());
        QCOMPARE(readSettings(again.settingsfile).settings.highScore, true);
    }

    void ownTrailScoreIsTheHighestTrail()
    {
        auto chat = seated(2, "Ann", {"Bo"});
        chat->dispatch(message(cmd::startgame, {"Bo", "1", "3", ""}));
        QLabel *highest = chat->tallylist->mylabel_4;
        // slot, x, y, link, trail, tile score, total
        chat->dispatch(message(cmd::removetile, {"2", "0", "0", "1", "150", "30", "400"}));
        // Own seat 2 with a trail of 150 sets the highest trail.
        QCOMPARE(highest->text(), QString("150"));
        // Another seat's trail is not this player's.
        chat->dispatch(message(cmd::removetile, {"1", "1", "1", "1", "900", "90", "900"}));
        QCOMPARE(highest->text(), QString("150"));
        // A bomb reports a total: that is no trail.
        chat->dispatch(message(cmd::bombed, {"2", "1", "0", "0", "5000", "2", "2"}));
        QCOMPARE(highest->text(), QString("150"));
        chat->dispatch(message(cmd::bombed, {"2", "1", "210", "60", "5200", "3", "3"}));
        QCOMPARE(highest->text(), QString("210"));
        chat->dispatch(message(cmd::removetile, {"2", "4", "4", "0", "120", "10", "5300"}));
        // A lower trail leaves the highest at 210.
        QCOMPARE(highest->text(), QString("210"));
    }

    void soloTrailIsNotTallied()
    {
        auto chat = seated(1, "You", {});
        chat->dispatch(message(cmd::removetile, {"1", "0", "0", "1", "150", "30", "400"}));
        // With no other players the trail is not kept.
        QCOMPARE(chat->tallylist->mylabel_4->text(), QString("0"));
    }

    void viewTallyListsThePlayersAtTheTable()
    {
        auto chat = seated(3, "Ann", {"Bo", "Cy"});
        // Bo leaves before the tally is opened; Cy is followed, then the window is closed.
        chat->dispatch(message(cmd::playerdisconnected, {"1", "Bo"}));
        QVERIFY(follow(*chat, "Cy"));
        chat->tallylist->FlatButton1->click();
        QVERIFY(chat->tallylist->isHidden());
        chat->dispatch(message(cmd::existingplayers, {"5", "Dee"}));
        // Opening again lists only the players at the table, in seat order: Cy keeps his check and
        // the newcomer Dee starts unchecked.
        chat->ViewTally1->trigger();
        QListWidget *atTable = chat->tallylist->checklist;
        QVERIFY(chat->tallylist->isVisible());
        QCOMPARE(atTable->count(), 2);
        QCOMPARE(atTable->item(0)->text(), QString("Cy"));
        QCOMPARE(atTable->item(0)->checkState(), Qt::Checked);
        QCOMPARE(atTable->item(1)->text(), QString("Dee"));
        QCOMPARE(atTable->item(1)->checkState(), Qt::Unchecked);
    }

    void highScoreMenusShowTheirList_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("heading");
        QTest::newRow("normal") << "Normal High Scores" << "Normal High Scores";
        QTest::newRow("classic") << "Classic High Scores" << "Classic High Scores";
    }
    void highScoreMenusShowTheirList()
    {
        QFETCH(QString, item);
        QFETCH(QString, heading);
        Tchat chat;
        QAction *menuItem = nullptr;
        // The item is found by its text in the View menu; the last match wins.
        for (QAction *action : chat.View1->actions())
            if (action->text() == item)
                menuItem = action;
        QVERIFY(menuItem);
        QSignalSpy fetched(chat.highscore, &Thighscore::fetchFinished);
        menuItem->trigger();
        QVERIFY(chat.highscore->isVisible());
        QVERIFY(fetched.wait(Patience));
        QVERIFY(chat.highscore->displayhtml->toPlainText().contains(heading));
    }
};

// Builds main with an application object and runs the private slots in declaration order.
QTEST_MAIN(TestChatRecords)
#include "tst_chatrecords.moc"
