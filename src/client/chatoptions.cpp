// The main window's option commands: the chat's colours and text size, the
// computer opponents, tile sets, the settings file, sounds and the help,
// about and story windows.

#include "chatform.h"

#include "aboutform.h"
#include "chatpanel.h"
#include "fields.h"
#include "helpform.h"
#include "highscoreform.h"
#include "scorepanel.h"
#include "soundplayer.h"
#include "storyform.h"
#include "tag.h"
#include "tilesets.h"
#include "uicolor.h"
#include "winnerspath.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QMenu>

// ---------------------------------------------------------------- chat options

void Tchat::ClearMainChat1Click()
{
    chatpanel->ClearMainChat1Click();
}

void Tchat::TextColor1Click()
{
    // The dialog is made once and kept for later opens. Its colorSelected signal fires only when
    // the dialog is accepted, so Cancel leaves textcolor, the entry line and the settings file
    // untouched.
    if (!ColorDialog) {
        ColorDialog = new QColorDialog(this);
        ColorDialog->setOption(QColorDialog::DontUseNativeDialog);
        connect(ColorDialog, &QColorDialog::colorSelected, this, [this](const QColor &colour) {
            textcolor = fromQColor(colour);
            chatpanel->setentrycolour(textcolor);
            saveinifile();
        });
    }
    // This is set on every open, so the dialog starts from the stored colour rather than from
    // whatever it last showed.
    ColorDialog->setCurrentColor(toQColor(textcolor));
    // The dialog is shown without blocking, so the game keeps running while it is open.
    showwindow(ColorDialog);
}

void Tchat::ActionColor1Click()
{
    // Unlike the text colour, only actioncolor changes on OK. Nothing is repainted here.
    if (!ColorDialog2) {
        ColorDialog2 = new QColorDialog(this);
        ColorDialog2->setOption(QColorDialog::DontUseNativeDialog);
        connect(ColorDialog2, &QColorDialog::colorSelected, this,
                [this](const QColor &colour) { actioncolor = fromQColor(colour); });
        // finished follows colorSelected when the dialog is accepted, so the value written is the
        // new one. On Cancel, the unchanged settings are written again.
        connect(ColorDialog2, &QDialog::finished, this, &Tchat::saveinifile);
    }
    ColorDialog2->setCurrentColor(toQColor(actioncolor));
    showwindow(ColorDialog2);
}

void Tchat::N14Click(QAction *item)
{
    // The item's tag is its point size; for example, the "14" item gives the log a 14-point font.
    chatpanel->setTextSize(tag(item));
    item->setChecked(true);
    saveinifile();
}

// ---------------------------------------------------------------- computer opponents

void Tchat::buildcomputermenu()
{
    Options1->addSeparator();
    ComputerOpponents1 = Options1->addMenu(tr("Computer Opponents"));
    Strength1 = Options1->addMenu(tr("Strength"));
    auto *counts = new QActionGroup(this);
    // Six items are made, "None" plus 1 to 5. Each item's data is its count, which
    // computermenuClick reads back.
    for (int n = 0; n <= 5; ++n) {
        QAction *item = ComputerOpponents1->addAction(n == 0 ? tr("None") : QString::number(n));
        item->setCheckable(true);
        item->setData(n);
        counts->addAction(item);
        connect(item, &QAction::triggered, this, &Tchat::computermenuClick);
    }
    auto *strengths = new QActionGroup(this);
    // The settings file keeps the English name; the menu shows it translated.
    for (const char *name : {QT_TR_NOOP("Easy"), QT_TR_NOOP("Medium"), QT_TR_NOOP("Hard")}) {
        QAction *item = Strength1->addAction(tr(name));
        item->setCheckable(true);
        item->setData(QString::fromLatin1(name).toLower());
        strengths->addAction(item);
        connect(item, &QAction::triggered, this, &Tchat::computermenuClick);
    }
    // The defaults are "None" and "Medium", the second strength item. applysettings replaces them
    // once the settings are read.
    ComputerOpponents1->actions().first()->setChecked(true);
    Strength1->actions().at(1)->setChecked(true);
    // Only a window that hosts seats computer opponents; hostpress enables them.
    ComputerOpponents1->setEnabled(false);
    Strength1->setEnabled(false);
}

void Tchat::computermenuClick()
{
    // These are the fallbacks if no item is checked: no opponents, medium strength.
    int count = 0;
    QString strength = QStringLiteral("medium");
    for (QAction *item : ComputerOpponents1->actions())
        if (item->isChecked())
            count = item->data().toInt();
    for (QAction *item : Strength1->actions())
        if (item->isChecked())
            strength = item->data().toString();
    // The choice is stored even when this window does not host, so it is ready when it later
    // hosts.
    const QString problem = writeComputerOpponents(settingsfile, count, strength);
    if (!problem.isEmpty())
        reporterror(problem);
    // Only a hosting window has its own host to seat opponents.
    if (ishost)
        emit computeropponents(count, strength);
}

// ---------------------------------------------------------------- tile sets

void Tchat::tilemenu()
{
    // Each tile set found in the folders gets one entry, in the order findTileSets returns them.
    for (const TileSet &set : findTileSets(tilefolders))
        createtilemenu(set.name);
}

void Tchat::createtilemenu(const QString &name)
{
    // Any file name is listed as it is; "&" would otherwise mark a shortcut key.
    QAction *entry = Tiles1->addAction(QString(name).replace('&', "&&"));
    // The data keeps the unescaped name, which tilemenuClick and loadtile match against.
    entry->setData(name);
    entry->setToolTip(name);
    entry->setStatusTip(name);
    entry->setCheckable(true);
    tilegroup->addAction(entry);
    connect(entry, &QAction::triggered, this, [this, entry] { tilemenuClick(entry); });
}

void Tchat::tilemenuClick(QAction *entry)
{
    const QString name = entry->data().toString();
    const QString previous = tilesetname;
    // loadtile returns false both when no file is found and when the file cannot be read. A
    // non-empty file path singles out the unreadable case, which loadtile has already reported.
    if (!loadtile(name) && !tileSetFile(tilefolders, name).isEmpty()) {
        // Unreadable: the set in use stays chosen, in the menu and in the file.
        tilesetname = previous;
        // The exclusive group has already checked the clicked entry, so the check is moved back to
        // the set still in use.
        for (QAction *other : tilegroup->actions())
            other->setChecked(other->data().toString() == previous);
        return;
    }
    tilesetname = name;
    // The board and the Current/Next tiles are redrawn with the new images before the choice is
    // stored.
    boardPaint();
    scores->drawtiles(table);
    saveinifile();
}

bool Tchat::loadtile(const QString &name)
{
    const QString file = tileSetFile(tilefolders, name);
    if (file.isEmpty())
        return false;
    const TileStrip read = readTileStrip(file);
    if (!read.error.isEmpty()) {
        reporterror(read.error);
        return false;
    }
    // The menu check is set here too, so a set loaded from the settings file also shows as chosen.
    for (QAction *entry : tilegroup->actions())
        entry->setChecked(entry->data().toString() == name);
    tilesetname = name;
    imagelist_pieces.clear();
    // The strip holds the pieces first and the bonuses after them. For a strip of 12 images,
    // images 0 to 6 become the seven pieces and images 7 to 11 the five bonuses.
    imagelist_pieces.addStrip(read.strip, 0, 7);
    imagelist_bonus.clear();
    imagelist_bonus.addStrip(read.strip, 7, 5);
    panel_winnerspath->imagesChanged();
    // If the help window already exists, its image lookups are handed over again; Help2Click gives
    // them to a help window made later.
    if (help)
        help->setImageLists([this](int code) { return imagelist_pieces.pixmap(code); },
                            [this](int code) { return imagelist_bonus.pixmap(code); });
    return true;
}

// ---------------------------------------------------------------- settings, sounds, help

void Tchat::loadinifile()
{
    const SettingsRead read = readSettings(settingsfile);
    // The problem is reported, but whatever settings were read are still applied.
    if (!read.problem.isEmpty())
        reporterror(read.problem);
    applysettings(read.settings);
    // highscore must already exist when this runs.
    highscore->loadsettings(read.settings);
}

void Tchat::applysettings(const GameSettings &settings)
{
    chatpanel->setTextSize(settings.textSize);
    for (QAction *item : N8to14)
        item->setChecked(tag(item) == settings.textSize);
    textcolor = settings.textColor;
    actioncolor = settings.actionColor;
    chatpanel->setentrycolour(textcolor);
    // An empty stored phrase leaves that button's current phrase in place.
    for (int k = 0; k < 10; ++k)
        if (!settings.phrases[k].isEmpty())
            chatpanel->setphrase(k, settings.phrases[k]);
    PlaySounds1->setChecked(settings.playSounds);
    checkbox_highscore->setChecked(settings.highScore);
    checkbox_winnerspath->setChecked(settings.winnersPath);
    ListGame1->setChecked(settings.listGame);
    for (QAction *item : ComputerOpponents1->actions())
        item->setChecked(item->data().toInt() == settings.computerOpponents);
    for (QAction *item : Strength1->actions())
        item->setChecked(item->data().toString() == settings.computerStrength);
    // When hosting, the own host is told the stored opponents at once, without waiting for a menu
    // click.
    if (ishost)
        emit computeropponents(settings.computerOpponents, settings.computerStrength);
    // A stored set that cannot be loaded now stays the chosen one, so that
    // the next write does not lose it. The settings are read at start-up and
    // again at login: a set already tried is not tried (nor reported) twice.
    if (!settings.tiles.isEmpty() && settings.tiles != tilesetname && !loadtile(settings.tiles))
        tilesetname = settings.tiles;
}

void Tchat::saveinifile()
{
    GameSettings settings;
    // Only these fields are gathered here. The computer opponents and the Internet listing are
    // written by their own writers, and the phrases are not written.
    settings.textSize = chatpanel->textSize();
    settings.textColor = textcolor;
    settings.actionColor = actioncolor;
    settings.playSounds = PlaySounds1->isChecked();
    settings.highScore = checkbox_highscore->isChecked();
    settings.winnersPath = checkbox_winnerspath->isChecked();
    settings.tiles = tilesetname;
    const QString error = writeSettings(settingsfile, settings);
    if (!error.isEmpty())
        reporterror(error);
}

void Tchat::playsounds(const QString &name)
{
    // Sound needs both the menu check and a player set through setsoundplayer; either one missing
    // keeps the game silent.
    if (PlaySounds1->isChecked() && m_sounds)
        m_sounds->play(name);
}

void Tchat::PlaySounds1Click()
{
    // The menu has already toggled the check, and playsounds reads it on each call, so storing it
    // is all that is left to do.
    saveinifile();
}

void Tchat::showwindow(QWidget *window)
{
    window->show();
    window->raise();
    // Raising and activating also bring forward a window that is already open behind the main
    // window.
    window->activateWindow();
}

void Tchat::Help2Click()
{
    // The help window is made once, with lookups that read the image lists at the time of each
    // call, so later tile-set changes reach it.
    if (!help) {
        help = new Thelp(this);
        help->setImageLists([this](int code) { return imagelist_pieces.pixmap(code); },
                            [this](int code) { return imagelist_bonus.pixmap(code); });
    }
    help->showpage(0);
}

void Tchat::About1Click()
{
    // Like the story window, it is made on first use and then reused.
    if (!about)
        about = new Tabout(this);
    showwindow(about);
}

void Tchat::TheStory1Click()
{
    if (!story)
        story = new Tstory(this);
    showwindow(story);
}
