/*
 * Builds the story window: a picture of Zibbo beside a frameless text browser that holds the
 * translatable HTML story, with a Close button that only hides the window. The palette sets black
 * with white text on both the window and base roles, so the browser's background matches the
 * window.
 */
#include "storyform.h"

#include "dialogkeys.h"
#include "sharppicture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// Static, so the text can be had without building the window. The whole story is one tr string, so
// a translation replaces it in one piece and must keep its HTML tags.
QString Tstory::storyText()
{
    return tr(
        "<h2 style='color:#00ff00'>The Story of Zibbo</h2>"
        "<p>Far beyond the last lighthouse of the galaxy lies the Quenzar belt, a lazy river of "
        "planets that drift along in neat little rows of six. Zibbo, a small green keeper with "
        "very large eyes, has looked after the belt for as long as anyone can remember. He "
        "polishes the ringed planets, tucks the moons in at night and counts the cratered ones "
        "twice, just in case.</p>"
        "<p>One day the Grumbling Nebula sneezed. Planets tumbled out of their rows and jammed "
        "together, yellow against green, orange against purple, and red against everything, "
        "until not even a comet could squeeze through. The ships stopped sailing. The moons "
        "could no longer see each other. Zibbo's eyes grew larger still.</p>"
        "<p>Zibbo cannot clear the belt alone: his arms are just long enough to hold a cup of "
        "star tea. So he has sent a call across the galaxy for blasters, friendly pilots who "
        "clear the jams one planet at a time. The trick, he says, is to follow a trail. Blast a "
        "planet, then one right beside it, then the next, and the belt hums a little louder "
        "with every link. Transport ships carry a trail across the patch, a bomb clears a whole "
        "neighbourhood (do warn the neighbours), and the shiny 2x and 3x markers make the belt "
        "hum twice or three times as loud.</p>"
        "<p>Every mission the Nebula jams a fresh patch, and every blaster gets the very same "
        "patch to clear. When a mission is over, Zibbo replays the best trail for everyone to "
        "learn from. He calls it the Winner's Path, and he keeps a copy of each one in a "
        "shoebox under his bed.</p>"
        "<p>So take your seat, keep an eye on the Current box, and <b>help save Zibbo!!</b></p>");
}

Tstory::Tstory(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Tstory"));
    setWindowTitle(tr("Quenzar - The Story"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    // Base and Text are set as well, because the text browser paints its contents with those roles
    // rather than Window and WindowText.
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    image_zibbo = new QLabel(this);
    image_zibbo->setPixmap(QPixmap::fromImage(loadPicture(QStringLiteral(":/pictures/zibbie.png"))));
    // Top alignment keeps the picture level with the story's heading when the window grows taller.
    image_zibbo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    row->addWidget(image_zibbo);

    text_story = new QTextBrowser(this);
    text_story->setObjectName(QStringLiteral("text_story"));
    // Without a frame, the browser blends into the black window.
    text_story->setFrameShape(QFrame::NoFrame);
    text_story->setHtml(storyText());
    // Stretch factor 1 gives the browser all extra width, while the picture keeps its own size.
    row->addWidget(text_story, 1);
    // Stretch 1 gives the picture-and-text row all extra height over the Close button.
    layout->addLayout(row, 1);

    button_close = new QPushButton(tr("Close"), this);
    layout->addWidget(button_close, 0, Qt::AlignRight);
    // Close only hides the window, so it keeps its state and can be shown again.
    connect(button_close, &QPushButton::clicked, this, &QWidget::hide);
    giveDialogKeys(this, button_close);

    // This is only the initial size; the layout still allows resizing.
    resize(560, 420);
}
