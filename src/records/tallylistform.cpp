/*
 * Builds the tally window on top of a TallyBook it owns: a panel with the player's own totals, a
 * panel with the selected opponent's total and session counts, and two checkable lists. Game calls
 * such as addgame, tallywinner, bestcheck and trailcheck forward to the book. The book's changed
 * signal drives showtally, which refreshes the labels and rebuilds the tallied list when its names
 * differ from the book's. Ticking a seated player starts following him; unticking a tallied player
 * asks, in a non-modal box, before deleting. m_filling makes the itemChanged handlers ignore check
 * states the code sets itself.
 */
#include "tallylistform.h"

#include "dialogkeys.h"
#include "fileslocation.h"
#include "tallybook.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString caption()
{
    return QCoreApplication::translate("Ttallylist", "Quenzar - Tally List");
}

// With a null name, the object name is left unset.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, Qt::Alignment align = Qt::AlignLeft)
{
    auto *label = new QLabel(text, parent);
    // Players' names are shown as written, markup and all.
    label->setTextFormat(Qt::PlainText);
    if (name)
        label->setObjectName(QLatin1String(name));
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

QFrame *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    return panel;
}

QListWidget *makeCheckList(QWidget *parent, const char *name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

Ttallylist::Ttallylist(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Ttallylist"));
    setWindowTitle(caption());
    setAutoFillBackground(true);
    // Light text, since the window takes the game's dark background picture.
    QPalette light = palette();
    light.setColor(QPalette::WindowText, Qt::white);
    setPalette(light);
    // The book is parented to the window, so it lives and dies with it.
    stringgrid_scores = new TallyBook(this);

    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;

    QFrame *mypanel = makePanel(this, "mypanel");
    auto *own = new QGridLayout(mypanel);
    const Qt::Alignment right = Qt::AlignRight;
    own->addWidget(makeLabel(mypanel, nullptr, tr("Total Games:")), 0, 0);
    // mylabel_1 to mylabel_4 show row-0 cells TotalGames, OwnWins, HighScore and HighestTrail.
    own->addWidget(mylabel_1 = makeLabel(mypanel, "mylabel_1", QStringLiteral("0"), right), 0, 1);
    own->addWidget(makeLabel(mypanel, nullptr, tr("Your Wins")), 1, 0);
    own->addWidget(mylabel_2 = makeLabel(mypanel, "mylabel_2", QStringLiteral("0"), right), 1, 1);
    own->addWidget(makeLabel(mypanel, nullptr, tr("High Score:")), 2, 0);
    own->addWidget(mylabel_3 = makeLabel(mypanel, "mylabel_3", QStringLiteral("0"), right), 2, 1);
    own->addWidget(makeLabel(mypanel, nullptr, tr("Highest Trail:")), 3, 0);
    own->addWidget(mylabel_4 = makeLabel(mypanel, "mylabel_4", QStringLiteral("0"), right), 3, 1);
    left->addWidget(mypanel);

    QFrame *hispanel = makePanel(this, "hispanel");
    auto *his = new QGridLayout(hispanel);
    label_hisnametop = makeLabel(hispanel, "label_hisnametop", QString(), Qt::AlignHCenter);
    QFont heading = label_hisnametop->font();
    heading.setBold(true);
    label_hisnametop->setFont(heading);
    his->addWidget(label_hisnametop, 0, 0, 1, 3);
    his->addWidget(makeLabel(hispanel, nullptr, tr("Total"), right), 1, 1);
    his->addWidget(makeLabel(hispanel, nullptr, tr("Session"), right), 1, 2);
    // "XX" stands in for a name until an opponent is selected.
    label_hisname = makeLabel(hispanel, "label_hisname", tr("%1 Wins:").arg(QStringLiteral("XX")));
    QLabel *rowCaptions[4] = {
        makeLabel(hispanel, nullptr, tr("Number of Games")),
        label_hisname,
        makeLabel(hispanel, nullptr, tr("Your Wins:")),
        makeLabel(hispanel, nullptr, tr("Neither Won:")),
    };
    // label_1 to label_4 form the Total column and label_5 to label_8 the Session column, matching
    // cells 1 to 8 with SessionOffset 4; row r gets counts[r] and counts[r + 4].
    QLabel **counts[8] = {&label_1, &label_2, &label_3, &label_4, &label_5, &label_6, &label_7, &label_8};
    for (int k = 0; k < 8; ++k) {
        const QByteArray name = "label_" + QByteArray::number(k + 1);
        *counts[k] = makeLabel(hispanel, name.constData(), QString(), right);
    }
    for (int r = 0; r < 4; ++r) {
        his->addWidget(rowCaptions[r], r + 2, 0);
        his->addWidget(*counts[r], r + 2, 1);
        his->addWidget(*counts[r + 4], r + 2, 2);
    }
    left->addWidget(hispanel);
    left->addStretch(1);
    columns->addLayout(left, 1);

    auto *lists = new QVBoxLayout;
    lists->addWidget(makeLabel(this, nullptr, tr("Players In Current Game")));
    checklist = makeCheckList(this, "checklist");
    lists->addWidget(checklist, 1);
    lists->addWidget(makeLabel(this, nullptr, tr("Players Being Tallied")));
    listbox_tally = makeCheckList(this, "listbox_tally");
    lists->addWidget(listbox_tally, 1);
    columns->addLayout(lists, 1);
    layout->addLayout(columns, 1);

    FlatButton1 = new QPushButton(tr("Ok"), this);
    FlatButton1->setObjectName(QStringLiteral("FlatButton1"));
    layout->addWidget(FlatButton1, 0, Qt::AlignRight);

    connect(FlatButton1, &QPushButton::clicked, this, &Ttallylist::FlatButton1Click);
    giveDialogKeys(this, FlatButton1);
    connect(checklist, &QListWidget::itemChanged, this, &Ttallylist::checklistClickCheck);
    connect(listbox_tally, &QListWidget::itemChanged, this, &Ttallylist::listbox_tallyClickCheck);
    connect(listbox_tally, &QListWidget::currentItemChanged, this, &Ttallylist::listbox_tallyClick);
    // Every change to the book, including one made by a game call while the window is hidden,
    // refreshes the window.
    connect(stringgrid_scores, &TallyBook::changed, this, &Ttallylist::showtally);
    connect(stringgrid_scores, &TallyBook::notice, this, &Ttallylist::notice);

    showtally();
    resize(520, 340);
}

void Ttallylist::setBackground(const QPixmap &picture)
{
    QPalette colours = palette();
    // A null picture falls back to black, which the white text palette still reads against.
    colours.setBrush(QPalette::Window, picture.isNull() ? QBrush(Qt::black) : QBrush(picture));
    setPalette(colours);
}

void Ttallylist::loadtally(const QString &path)
{
    // An empty path means the tally file at the default files location.
    stringgrid_scores->open(path.isEmpty() ? filesLocation().tallyFile() : path);
    filltallied();
    showtally();
}

void Ttallylist::loadchecklist()
{
    // Without a seat reader, the seated list keeps its last contents.
    if (m_seatreader)
        loadchecklist(m_seatreader());
}

void Ttallylist::loadchecklist(const QStringList &names)
{
    // Setting check states below fires itemChanged; m_filling keeps checklistClickCheck from
    // treating them as clicks.
    m_filling = true;
    checklist->clear();
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name, checklist);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // A seated player is shown ticked exactly when the book already follows him.
        item->setCheckState(stringgrid_scores->rowOf(name) >= 0 ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
}

void Ttallylist::ViewTally1Click()
{
    loadchecklist();
    show();
    raise();
    activateWindow();
}

void Ttallylist::addgame(const QString &winnername, bool ownwin)
{
    // The seat list is reloaded first so atTable holds the current seats; the book skips names it
    // does not follow.
    loadchecklist();
    QStringList atTable;
    for (int k = 0; k < checklist->count(); ++k)
        atTable.append(checklist->item(k)->text());
    stringgrid_scores->addgame(winnername, ownwin, atTable);
}

void Ttallylist::addtomine(int column)
{
    stringgrid_scores->addtomine(column);
}

void Ttallylist::addword(const QString &text, int column)
{
    stringgrid_scores->addword(text, column);
}

void Ttallylist::tallywinner(const QString &winnername, const QString &ownname)
{
    // The guard uses the seated list as last loaded; with nobody listed, no game is counted.
    if (checklist->count() == 0)
        return;
    if (winnername == ownname) {
        // The player's own win gives YourWins against each followed player at the table, and a
        // second commit adds to OwnWins.
        addgame(winnername, true);
        addtomine(TallyBook::OwnWins);
    } else {
        addgame(winnername);
    }
}

void Ttallylist::bestcheck(int score)
{
    // The high score is stored only when it beats the stored one.
    stringgrid_scores->raiseto(TallyBook::HighScore, score);
}

void Ttallylist::trailcheck(int value)
{
    if (checklist->count() == 0)
        return;
    stringgrid_scores->raiseto(TallyBook::HighestTrail, value);
}

void Ttallylist::FlatButton1Click()
{
    close();
}

void Ttallylist::setchecked(QListWidgetItem *item, bool checked)
{
    m_filling = true;
    // The handlers see m_filling set and ignore this change.
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
}

void Ttallylist::checklistClickCheck(QListWidgetItem *item)
{
    if (m_filling)
        return;
    const QString name = item->text();
    if (stringgrid_scores->rowOf(name) >= 0) {
        // Only "Players Being Tallied" deletes a tally; here a tallied name stays ticked.
        setchecked(item, true);
        return;
    }
    // A new name is followed only when it is ticked; unticking a name that is not followed does
    // nothing.
    if (item->checkState() == Qt::Checked && stringgrid_scores->addopponent(name))
        filltallied();
}

void Ttallylist::listbox_tallyClickCheck(QListWidgetItem *item)
{
    // Only an untick triggers the question; the re-tick after a No arrives with m_filling set.
    if (m_filling || item->checkState() == Qt::Checked)
        return;
    askdelete(item->text());
}

void Ttallylist::askdelete(const QString &name)
{
    auto *box = new QMessageBox(QMessageBox::Question, caption(),
                                tr("This will delete %1's Tally, Are you want to delete it?").arg(name),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setObjectName(QStringLiteral("confirm_delete"));
    // The box deletes itself on closing, so the finished handler below is its last use.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal: the game goes on while the question waits.
    box->setWindowModality(Qt::NonModal);
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    // The name is captured by value because the list item may be rebuilt before the answer comes.
    connect(box, &QMessageBox::finished, this, [this, box, name] {
        const bool yes = box->clickedButton() == box->button(QMessageBox::Yes);
        // After a deletion, the tallied list is rebuilt and every seated player no longer followed
        // is unticked.
        if (yes && stringgrid_scores->deleteopponent(name)) {
            filltallied();
            for (int k = 0; k < checklist->count(); ++k) {
                if (stringgrid_scores->rowOf(checklist->item(k)->text()) < 0)
                    setchecked(checklist->item(k), false);
            }
            return;
        }
        // On No, or when the name is no longer followed, its tallied entry is ticked again to undo
        // the player's untick.
        const QList<QListWidgetItem *> items = listbox_tally->findItems(name, Qt::MatchExactly);
        for (QListWidgetItem *item : items)
            setchecked(item, true);
    });
    // confirm_delete points at the latest box only.
    confirm_delete = box;
    box->show();
}

void Ttallylist::listbox_tallyClick()
{
    QListWidgetItem *item = listbox_tally->currentItem();
    const int row = item ? stringgrid_scores->rowOf(item->text()) : -1;
    QLabel *counts[8] = {label_1, label_2, label_3, label_4, label_5, label_6, label_7, label_8};
    // With no selection or an unknown name, the opponent panel falls back to its empty state.
    if (row < 1) {
        label_hisnametop->clear();
        label_hisname->setText(tr("%1 Wins:").arg(QStringLiteral("XX")));
        for (QLabel *label : counts)
            label->clear();
        return;
    }
    // The name comes from the book, so it shows in cleaned form.
    const QString name = stringgrid_scores->cell(row, 0);
    label_hisnametop->setText(tr("%1's Tally").arg(name));
    label_hisname->setText(tr("%1 Wins:").arg(name));
    for (int k = 0; k < 8; ++k)
        counts[k]->setText(stringgrid_scores->cell(row, k + 1));
}

void Ttallylist::showtally()
{
    mylabel_1->setText(stringgrid_scores->cell(0, TallyBook::TotalGames));
    mylabel_2->setText(stringgrid_scores->cell(0, TallyBook::OwnWins));
    mylabel_3->setText(stringgrid_scores->cell(0, TallyBook::HighScore));
    mylabel_4->setText(stringgrid_scores->cell(0, TallyBook::HighestTrail));
    QStringList shown;
    for (int k = 0; k < listbox_tally->count(); ++k)
        shown.append(listbox_tally->item(k)->text());
    // A changed name list needs a rebuild, which also refreshes the panel; otherwise only the
    // counts may have moved.
    if (shown != stringgrid_scores->names())
        filltallied();
    else
        listbox_tallyClick();
}

void Ttallylist::filltallied()
{
    // The selection is remembered by name because clear() destroys the items.
    const QString selected = listbox_tally->currentItem() ? listbox_tally->currentItem()->text() : QString();
    m_filling = true;
    listbox_tally->clear();
    for (const QString &name : stringgrid_scores->names()) {
        auto *item = new QListWidgetItem(name, listbox_tally);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // Every tallied entry starts ticked; unticking one is the request to delete it.
        item->setCheckState(Qt::Checked);
        if (name == selected)
            listbox_tally->setCurrentItem(item);
    }
    m_filling = false;
    // This refresh brings the opponent panel in line with the restored selection, or clears it
    // when the selection is gone.
    listbox_tallyClick();
}
