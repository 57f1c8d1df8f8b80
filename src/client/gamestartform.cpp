/*
 * A small tool window where the hosting player chooses Normal or Classic: on "Start Game" it emits
 * the variant number and hides itself, and it paints the given picture behind its fixed widgets.
 */
#include "gamestartform.h"

#include "dialogkeys.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

Tgamestart::Tgamestart(const QPixmap &background, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_background(background)
{
    setWindowTitle(tr("Quenzar - Game Start"));
    setFixedSize(257, 124);
    // Closing this window never ends the application, even when it is the last one visible.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Centred on the primary screen when there is one; otherwise the window keeps its default
    // place.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    label_title = new QLabel(tr("Game Options"), this);
    label_title->setGeometry(12, 8, 233, 20);
    label_title->setStyleSheet("color: lime; font-weight: bold; background: transparent;");

    checkbox_classic = new QCheckBox(tr("Classic Game"), this);
    checkbox_classic->setGeometry(24, 40, 200, 22);
    // Only the caption is styled: a style sheet on the whole box would also
    // clear the indicator, leaving nothing to see on the dark picture while
    // the box is unticked.
    QPalette caption = checkbox_classic->palette();
    caption.setColor(QPalette::WindowText, Qt::white);
    checkbox_classic->setPalette(caption);

    button_start = new QPushButton(tr("Start Game"), this);
    button_start->setGeometry(78, 82, 100, 28);
    connect(button_start, &QPushButton::clicked, this, &Tgamestart::button_startClick);
    giveDialogKeys(this, button_start);
}

void Tgamestart::button_startClick()
{
    // Classic is 2, and Normal is 1.
    emit startgame(checkbox_classic->isChecked() ? 2 : 1);
    hide();
}

void Tgamestart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The black fill covers the whole window when the picture is missing or smaller than 257 by
    // 124.
    painter.fillRect(rect(), Qt::black);
    if (!m_background.isNull())
        painter.drawPixmap(0, 0, m_background);
}
