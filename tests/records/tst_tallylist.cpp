// The tally window "Quenzar - Tally List": its lists, panels and the end-of-game
// calls the main window makes, offscreen.
#include "tallybook.h"
#include "tallylistform.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns every item's text in list order.
QStringList texts(const QListWidget *list)
{
    QStringList out;
    for (int k = 0; k < list->count(); ++k)
        out << list->item(k)->text();
    return out;
}

// Like texts, but keeps only the items that are ticked.
QStringList checkedTexts(const QListWidget *list)
{
    QStringList out;
    for (int k = 0; k < list->count(); ++k) {
        if (list->item(k)->checkState() == Qt::Checked)
            out << list->item(k)->text();
    }
    return out;
}

// Returns the first exact match, or nullptr when none exists.
QListWidgetItem *itemNamed(const QListWidget *list, const QString &name)
{
    const QList<QListWidgetItem *> items = list->findItems(name, Qt::MatchExactly);
    return items.isEmpty() ? nullptr : items.first();
}

// The opponent panel: the Total and Session columns, row by row.
QString panel(const Ttallylist &tally)
{
    // The eight labels follow the same order as the cells that counts reads: games, his wins, your
    // wins and neither, first for the totals and then for the session.
    return QStringList{tally.label_1->text(), tally.label_2->text(), tally.label_3->text(), tally.label_4->text(),
                       tally.label_5->text(), tally.label_6->text(), tally.label_7->text(), tally.label_8->text()}
        .join(QLatin1Char(' '));
}

QString ownLabels(const Ttallylist &tally)
{
    // The four own labels, in the order games, own wins, best score and trail.
    return QStringList{tally.mylabel_1->text(), tally.mylabel_2->text(), tally.mylabel_3->text(),
                       tally.mylabel_4->text()}
        .join(QLatin1Char(' '));
}

} // namespace

// init and cleanup give every slot a new directory and window, so tests do not share a file.
class TallyListTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checklistTicksTalliedNames();
    void tickingAPlayerStartsHisTally();
    void untickingInCurrentGameDeletesNothing();
    void deletingAsksFirst_data();
    void deletingAsksFirst();
    void selectingShowsTheOpponentPanel();
    void markupInANameShowsAsWritten();
    void ownWinCountsGameAndWin();
    void gameWonByOpponentUpdatesHisPanel();
    void soloGameChangesNothing();
    void spectatorCountsGamesButNeverOwnWins();
    void bestScoreFollowsMylabel3();
    void trailNeedsSomeoneAtTheTable();
    void loadingShowsTotalsAndStartsASession();
    void damagedFileGivesOneNotice();
    void windowLooksRight();

private:
    QString tallyPath() const { return m_dir->filePath(QStringLiteral("ravizovudede.tld")); }
    // The window's seat reader returns whatever was stored here last.
    void seat(const QStringList &names) { m_seated = names; }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Ttallylist> m_tally;
    QStringList m_seated;
};

// The directory is created before the window, whose tally file lives inside it.
void TallyListTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_tally = std::make_unique<Ttallylist>();
    m_seated.clear();
    // The lambda returns m_seated at the moment it is called, so a seat() made after init still
    // changes what the window reads later.
    m_tally->setseatreader([this] { return m_seated; });
    // The file does not exist yet, so the window starts with a fresh tally.
    m_tally->loadtally(tallyPath());
}

void TallyListTest::cleanup()
{
    // The window is destroyed before the directory that holds its file is removed.
    m_tally.reset();
    m_dir.reset();
}

void TallyListTest::checklistTicksTalliedNames()
{
    // The opponent is added straight to the book; loadchecklist then ticks each seated name that
    // already has a row.
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Bo"));
    seat({"Ann", "Bo", "Cy"});
    m_tally->loadchecklist();
    QCOMPARE(texts(m_tally->checklist), (QStringList{"Ann", "Bo", "Cy"}));
    QCOMPARE(checkedTexts(m_tally->checklist), QStringList{"Bo"});
}

void TallyListTest::tickingAPlayerStartsHisTally()
{
    seat({"Ann", "Bo"});
    // ViewTally1Click shows the window, which the check below confirms.
    m_tally->ViewTally1Click();
    QVERIFY(m_tally->isVisible());
    // Bo is ticked before Ann, and the rows and lists follow that order.
    itemNamed(m_tally->checklist, "Bo")->setCheckState(Qt::Checked);
    itemNamed(m_tally->checklist, "Ann")->setCheckState(Qt::Checked);

    QCOMPARE(texts(m_tally->listbox_tally), (QStringList{"Bo", "Ann"}));
    QCOMPARE(checkedTexts(m_tally->listbox_tally), (QStringList{"Bo", "Ann"}));
    const TallyBook &book = *m_tally->stringgrid_scores;
    QCOMPARE(book.names(), (QStringList{"Bo", "Ann"}));
    // Row 1 is Bo and column 8 is the last session cell; a new row starts at "0".
    QCOMPARE(book.cell(1, 8), QStringLiteral("0"));

    // Written at once: a tally opened from the file already follows both.
    TallyBook reread;
    reread.open(tallyPath());
    QCOMPARE(reread.names(), (QStringList{"Bo", "Ann"}));
}

void TallyListTest::untickingInCurrentGameDeletesNothing()
{
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Bo"));
    seat({"Bo"});
    m_tally->loadchecklist();
    // Unticking a tallied player in the seat list removes nothing, restores the tick and opens no
    // confirmation box.
    itemNamed(m_tally->checklist, "Bo")->setCheckState(Qt::Unchecked);
    QCOMPARE(m_tally->stringgrid_scores->names(), QStringList{"Bo"});
    QCOMPARE(checkedTexts(m_tally->checklist), QStringList{"Bo"});
    QVERIFY(!m_tally->confirm_delete);
}

void TallyListTest::deletingAsksFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QStringList>("tallied");

    QTest::newRow("yes deletes") << QMessageBox::Yes << QStringList{"Ann"};
    QTest::newRow("no keeps") << QMessageBox::No << QStringList{"Ann", "Bo"};
}

void TallyListTest::deletingAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, tallied);

    seat({"Ann", "Bo"});
    m_tally->loadchecklist();
    itemNamed(m_tally->checklist, "Ann")->setCheckState(Qt::Checked);
    itemNamed(m_tally->checklist, "Bo")->setCheckState(Qt::Checked);
    // The game is counted before the delete, which lets the test check that row 0 keeps it.
    m_tally->addgame(QStringLiteral("Bo"));

    // Unticking in the tally list, rather than the seat list, is what opens the confirmation box.
    itemNamed(m_tally->listbox_tally, "Bo")->setCheckState(Qt::Unchecked);
    QPointer<QMessageBox> box = m_tally->confirm_delete;
    QVERIFY(box);
    QVERIFY(box->isVisible());
    // The box is not modal, so the test goes on while it is open.
    QVERIFY(!box->isModal());
    QCOMPARE(box->text(), QStringLiteral("This will delete Bo's Tally, Are you want to delete it?"));
    // Nothing happens before the answer.
    QCOMPARE(m_tally->stringgrid_scores->names(), (QStringList{"Ann", "Bo"}));

    // The answer takes effect only on the click, and then updates the book, both lists and the
    // file together.
    box->button(answer)->click();
    QCOMPARE(m_tally->stringgrid_scores->names(), tallied);
    QCOMPARE(texts(m_tally->listbox_tally), tallied);
    QCOMPARE(checkedTexts(m_tally->listbox_tally), tallied);
    QCOMPARE(checkedTexts(m_tally->checklist), tallied);
    // Deleting Bo's row leaves the game already counted in row 0.
    QCOMPARE(m_tally->stringgrid_scores->cell(0, TallyBook::TotalGames), QStringLiteral("1"));
    TallyBook reread;
    reread.open(tallyPath());
    QCOMPARE(reread.names(), tallied);
}

void TallyListTest::selectingShowsTheOpponentPanel()
{
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Ann"));
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Bo"));
    seat({"Ann", "Bo"});
    m_tally->loadchecklist();
    // Bo wins one game and the own win takes the other, so Bo reads "2 1 1 0" in both halves.
    m_tally->addgame(QStringLiteral("Bo"));
    m_tally->addgame(QStringLiteral("Me"), true);

    // Row 1 is Bo, who was added after Ann.
    m_tally->listbox_tally->setCurrentRow(1);
    QCOMPARE(m_tally->label_hisnametop->text(), QStringLiteral("Bo's Tally"));
    QCOMPARE(m_tally->label_hisname->text(), QStringLiteral("Bo Wins:"));
    QCOMPARE(panel(*m_tally), QStringLiteral("2 1 1 0 2 1 1 0"));
}

void TallyListTest::markupInANameShowsAsWritten()
{
    const QString name = QStringLiteral("<b>x</b><img src=\"tile.png\">");
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Ann"));
    m_tally->stringgrid_scores->addopponent(name);
    seat({"Ann", name});
    m_tally->loadchecklist();
    m_tally->listbox_tally->setCurrentRow(1);
    // The name appears character for character, with its markup included.
    QCOMPARE(m_tally->label_hisnametop->text(), name + QStringLiteral("'s Tally"));
    // Both labels use plain-text format, so the markup is never rendered.
    for (QLabel *label : {m_tally->label_hisnametop, m_tally->label_hisname})
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TallyListTest::ownWinCountsGameAndWin()
{
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Ann"));
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Bo"));
    seat({"Ann", "Bo"});
    m_tally->loadchecklist();
    // The winner equals the own name, so the own counts read "1 1 0 0" and each seated opponent
    // gets your win.
    m_tally->tallywinner(QStringLiteral("Me"), QStringLiteral("Me"));

    QCOMPARE(ownLabels(*m_tally), QStringLiteral("1 1 0 0"));
    m_tally->listbox_tally->setCurrentRow(0);
    QCOMPARE(panel(*m_tally), QStringLiteral("1 0 1 0 1 0 1 0"));
    m_tally->listbox_tally->setCurrentRow(1);
    QCOMPARE(panel(*m_tally), QStringLiteral("1 0 1 0 1 0 1 0"));
}

void TallyListTest::gameWonByOpponentUpdatesHisPanel()
{
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Ann"));
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Cy"));
    // Cy has a row but no seat, while Dee has a seat but no row.
    seat({"Ann", "Dee"});
    m_tally->loadchecklist();
    m_tally->listbox_tally->setCurrentRow(0);
    // Cy left before the end; the seats are read again when the game is counted.
    m_tally->tallywinner(QStringLiteral("Dee"), QStringLiteral("Me"));
    // Ann gets a game and a "neither" because an untallied player won.
    QCOMPARE(panel(*m_tally), QStringLiteral("1 0 0 1 1 0 0 1"));
    // The game is counted but no own win is.
    QCOMPARE(ownLabels(*m_tally), QStringLiteral("1 0 0 0"));
    m_tally->listbox_tally->setCurrentRow(1);
    // Cy was not seated, so his row is untouched.
    QCOMPARE(panel(*m_tally), QStringLiteral("0 0 0 0 0 0 0 0"));
}

void TallyListTest::soloGameChangesNothing()
{
    m_tally->loadchecklist();
    // With no seats at all, nothing is counted, as the check that no file exists shows.
    m_tally->tallywinner(QStringLiteral("You"), QStringLiteral("You"));
    QCOMPARE(ownLabels(*m_tally), QStringLiteral("0 0 0 0"));
    QVERIFY(!QFile::exists(tallyPath()));
}

void TallyListTest::spectatorCountsGamesButNeverOwnWins()
{
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Ann"));
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Bo"));
    // A spectator sees every seat; he has no name on the score board.
    seat({"Ann", "Bo", "Cy"});
    m_tally->loadchecklist();
    // An empty own name marks a spectator: games are counted, but no winner is ever the player.
    m_tally->tallywinner(QStringLiteral("Ann"), QString());
    m_tally->tallywinner(QStringLiteral("Cy"), QString());

    // Two games are counted against zero own wins.
    QCOMPARE(ownLabels(*m_tally), QStringLiteral("2 0 0 0"));
    m_tally->listbox_tally->setCurrentRow(0);
    // Ann won once and Cy won once, so Ann has "2 1 0 1" and Bo "2 0 0 2".
    QCOMPARE(panel(*m_tally), QStringLiteral("2 1 0 1 2 1 0 1"));
    m_tally->listbox_tally->setCurrentRow(1);
    QCOMPARE(panel(*m_tally), QStringLiteral("2 0 0 2 2 0 0 2"));
}

void TallyListTest::bestScoreFollowsMylabel3()
{
    // A lower score later leaves the higher one in place, both in the label and in the file.
    m_tally->bestcheck(52000);
    QCOMPARE(m_tally->mylabel_3->text(), QStringLiteral("52000"));
    m_tally->bestcheck(51000);
    QCOMPARE(m_tally->mylabel_3->text(), QStringLiteral("52000"));
    TallyBook reread;
    reread.open(tallyPath());
    QCOMPARE(reread.cell(0, TallyBook::HighScore), QStringLiteral("52000"));
}

void TallyListTest::trailNeedsSomeoneAtTheTable()
{
    m_tally->loadchecklist();
    // With no seats, the trail value is not recorded.
    m_tally->trailcheck(900);
    QCOMPARE(m_tally->mylabel_4->text(), QStringLiteral("0"));
    seat({"Ann"});
    // The seats are reread here, so the same call now records 900.
    m_tally->loadchecklist();
    m_tally->trailcheck(900);
    QCOMPARE(m_tally->mylabel_4->text(), QStringLiteral("900"));
    // A lower trail leaves 900 in place.
    m_tally->trailcheck(400);
    QCOMPARE(m_tally->mylabel_4->text(), QStringLiteral("900"));
}

void TallyListTest::loadingShowsTotalsAndStartsASession()
{
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Ann"));
    seat({"Ann"});
    m_tally->loadchecklist();
    m_tally->tallywinner(QStringLiteral("Me"), QStringLiteral("Me"));
    m_tally->bestcheck(70000);

    // A second window loads the file the first one wrote.
    Ttallylist next;
    next.loadtally(tallyPath());
    QCOMPARE(ownLabels(next), QStringLiteral("1 1 70000 0"));
    QCOMPARE(texts(next.listbox_tally), QStringList{"Ann"});
    QCOMPARE(checkedTexts(next.listbox_tally), QStringList{"Ann"});
    next.listbox_tally->setCurrentRow(0);
    // The totals carry over, while the session half starts again at zero.
    QCOMPARE(panel(next), QStringLiteral("1 0 1 0 0 0 0 0"));
}

void TallyListTest::damagedFileGivesOneNotice()
{
    QFile file(tallyPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text starts with the signature but is no valid container.
    file.write("WRZL but not really");
    file.close();

    Ttallylist tally;
    QSignalSpy notices(&tally, &Ttallylist::notice);
    tally.loadtally(tallyPath());
    QCOMPARE(notices.count(), 1);
    QVERIFY(notices.at(0).at(0).toString().contains(QStringLiteral("ravizovudede.tld.bad")));
    QVERIFY(QFile::exists(tallyPath() + QStringLiteral(".bad")));
    // After the failed load, the own labels show the fresh tally's zeros.
    QCOMPARE(ownLabels(tally), QStringLiteral("0 0 0 0"));
}

void TallyListTest::windowLooksRight()
{
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Ann"));
    m_tally->stringgrid_scores->addopponent(QStringLiteral("Bo"));
    // Bo has a row but no seat, and Cy has a seat but no row.
    seat({"Ann", "Cy"});
    m_tally->addgame(QStringLiteral("Ann"));
    m_tally->addgame(QStringLiteral("Me"), true);
    m_tally->addtomine(TallyBook::OwnWins);
    m_tally->bestcheck(61230);
    m_tally->trailcheck(740);
    m_tally->ViewTally1Click();
    m_tally->listbox_tally->setCurrentRow(0);
    QCOMPARE(m_tally->windowTitle(), QStringLiteral("Quenzar - Tally List"));
    QCOMPARE(m_tally->FlatButton1->text(), QStringLiteral("Ok"));

    // The grabbed window image is saved under /tmp/shots/records for viewing.
    const QImage shot = m_tally->grab().toImage();
    QVERIFY(!shot.isNull());
    QDir().mkpath(QStringLiteral("/tmp/shots/records"));
    shot.save(QStringLiteral("/tmp/shots/records/tallylist.png"));

    // Ok hides the window, and the panel keeps its values.
    m_tally->FlatButton1->click();
    QVERIFY(!m_tally->isVisible());
    QCOMPARE(panel(*m_tally), QStringLiteral("2 1 1 0 2 1 1 0"));
}

// Starts a QApplication, which the widgets need.
QTEST_MAIN(TallyListTest)
#include "tst_tallylist.moc"
