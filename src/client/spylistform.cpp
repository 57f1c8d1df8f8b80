/*
 * Shows the spy list: a small tool window kept above the others, listing the watchers, with a
 * context menu that removes one. Mouse movement over the viewport keeps the row under the mouse in
 * the list's tag, and asking for the menu sets it again. The menu's action reads that tag to find
 * the entry and emits the entry's leading number.
 */
#include "spylistform.h"

#include "dialogkeys.h"
#include "mnemonics.h"
#include "tag.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

Tspylist::Tspylist(const QPixmap &background, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_background(background)
{
    setWindowTitle(tr("QZ- Spys"));
    setFixedSize(170, 195);
    // Closing this window alone does not quit the application.
    setAttribute(Qt::WA_QuitOnClose, false);

    listbox_spys = new QListWidget(this);
    listbox_spys->setGeometry(5, 5, 154, 130);
    listbox_spys->setMouseTracking(true);
    listbox_spys->viewport()->installEventFilter(this);
    // -1 means no row is under the mouse.
    setTag(listbox_spys, -1);

    popup_kickhim = new QMenu(this);
    popup_kickhimAction = popup_kickhim->addAction(tr("Remove From Game"));
    popup_kickhimAction->setObjectName("popup_kickhim");
    popup_kickhimAction->setEnabled(false);
    connect(popup_kickhimAction, &QAction::triggered, this, &Tspylist::popup_kickhimClick);
    listbox_spys->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listbox_spys, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The row is set again from the click point, so the menu acts on the row clicked even with
        // no mouse move before it.
        listbox_spysMouseMove(pos);
        popup_kickhim->popup(listbox_spys->viewport()->mapToGlobal(pos));
    });

    label_title = new QLabel(tr("Spy List"), this);
    label_title->setGeometry(5, 140, 100, 18);
    label_title->setStyleSheet("color: lime; font-weight: bold; background: transparent;");

    Button1 = new QPushButton(tr("Ok"), this);
    Button1->setGeometry(95, 162, 64, 24);
    connect(Button1, &QPushButton::clicked, this, &Tspylist::Button1Click);
    giveDialogKeys(this, Button1);
    giveMnemonics(popup_kickhim);
}

void Tspylist::Button1Click()
{
    close();
}

void Tspylist::listbox_spysMouseMove(const QPoint &pos)
{
    QListWidgetItem *item = listbox_spys->itemAt(pos);
    setTag(listbox_spys, item ? listbox_spys->row(item) : -1);
}

void Tspylist::popup_kickhimClick()
{
    const int index = tag(listbox_spys);
    // The tag can outlast changes to the list, so it is checked against the current count.
    if (index < 0 || index >= listbox_spys->count())
        return;
    const QString entry = listbox_spys->item(index)->text();
    bool ok = false;
    // An entry such as "3: name" gives 3; an entry with no number before the first colon emits
    // nothing.
    const int number = entry.section(':', 0, 0).toInt(&ok);
    if (ok)
        emit kicking(number);
}

void Tspylist::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Black goes down first, so a null or smaller background leaves no area unpainted.
    painter.fillRect(rect(), Qt::black);
    if (!m_background.isNull())
        painter.drawPixmap(0, 0, m_background);
}

bool Tspylist::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == listbox_spys->viewport() && event->type() == QEvent::MouseMove)
        listbox_spysMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
    // The event still goes on to the viewport's own handling.
    return QWidget::eventFilter(watched, event);
}
