#pragma once

#include <QImage>
#include <QPixmap>

// The pictures of the player's windows, from the game's resources.
enum class Artwork {
    Background, // the main window's background, also the dialogs', 705 x 522
    Board,      // the board's background, 312 x 312
    StartGame,  // the start-game picture button, 118 x 71
    Mascot,     // Zibbo, 96 x 96
    Bubble,     // the speech bubble, 107 x 47
    TrailPopup, // behind the score of a finished trail, 80 x 32
    TurnArrow,  // marks the row of the seat whose turn it is, 16 x 16
    Eyes,       // marks a player who just watches, 18 x 12
    Clock,      // the full clock bar, 198 x 10
    Over,       // behind the round-end notice, 297 x 65
    Winner,     // behind the winner's name, 297 x 65
};

/** The picture for `art`, at twice the pixels on a high-density screen; a null pixmap when the resource cannot be read. */
QPixmap windowPicture(Artwork art);

/** The built-in tile strip: twelve 48 x 48 images side by side (576 x 48 layout units, twice the pixels on a high-density screen); black when unreadable. */
QImage tileStrip();
