/*
 * Builds the about window in code: a black, fixed-size top-level window stacking a picture, a lime
 * title, the bold version caption, grey credits and an OK button. The version label is filled from
 * the compile-time version macro, and versionText() reads that label back, so the caption shown
 * and the text returned are always the same.
 */
#include "aboutform.h"

#include "dialogkeys.h"
#include "sharppicture.h"
#include "version.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor Lime(0, 255, 0);

// Overrides only WindowText on a copy of the widget's palette, so the labels keep the window's
// inherited black Window colour.
void colour(QWidget *widget, const QColor &text)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, text);
    widget->setPalette(colours);
}

} // namespace

Tabout::Tabout(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Tabout"));
    setWindowTitle(tr("About Quenzar"));
    // Without auto-fill, the black Window colour set below would not be painted as the background.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(6);

    image_about = new QLabel(this);
    image_about->setPixmap(QPixmap::fromImage(loadPicture(QStringLiteral(":/pictures/zibbie.png"))));
    image_about->setAlignment(Qt::AlignCenter);
    layout->addWidget(image_about);

    label_title = new QLabel(QStringLiteral("Quenzar"), this);
    QFont title = label_title->font();
    title.setPointSize(20);
    title.setBold(true);
    label_title->setFont(title);
    label_title->setAlignment(Qt::AlignCenter);
    colour(label_title, Lime);
    layout->addWidget(label_title);

    version = new QLabel(QStringLiteral(QUENZAR_VERSION), this);
    version->setObjectName(QStringLiteral("version"));
    version->setAlignment(Qt::AlignCenter);
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    layout->addWidget(version);

    label_credits = new QLabel(
        tr("A tile-blasting game for one to six players.\n"
                       "Help Zibbo clear the Quenzar belt, one trail at a time.\n\n"
                       "Code: GPL-3.0-or-later. Artwork and sounds: CC-BY-SA-4.0,\n"
                       "made by the game's own generators."),
        this);
    label_credits->setAlignment(Qt::AlignCenter);
    colour(label_credits, QColor(200, 200, 200));
    layout->addWidget(label_credits);

    button_ok = new QPushButton(tr("OK"), this);
    button_ok->setDefault(true);
    layout->addWidget(button_ok, 0, Qt::AlignCenter);
    // OK hides the window rather than destroying it, so it can be shown again with its widgets
    // intact.
    connect(button_ok, &QPushButton::clicked, this, &QWidget::hide);
    giveDialogKeys(this, button_ok);

    // Fixed at the layout's preferred size but at least 340 pixels wide; the height of 0 lets the
    // hint's own height stand.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

QString Tabout::versionText() const
{
    return version->text();
}
