#pragma once

#include <QImage>

// The window pictures of the game. Sizes follow the main window's layout.

QImage boardBackground();   ///< 312 x 312, behind the 6 x 6 board of 52-pixel cells
QImage mainBackground();    ///< 705 x 522, the main window's client area
QImage downloadPicture();   ///< 400 x 150, the lobby download window's picture
QImage turnArrow();         ///< 16 x 16, marks the score row of the player on turn
QImage eyesIcon();          ///< 18 x 12, marks a watching player's score row
QImage clockBar();          ///< 198 x 10, the turn clock bar at full length
QImage overPanel();         ///< 297 x 65, the round-end overlay
QImage winnerPanel();       ///< 297 x 65, the winner overlay
QImage speechBubble();      ///< 107 x 47, the phrase bubble above the mascot
QImage startButton();       ///< 118 x 71, the start-game picture button
QImage trailPopup();        ///< 80 x 32, the trail score pop-up
QImage zibbo();             ///< 96 x 96, the mascot Zibbo
QImage appIcon(int size);   ///< size x size application icon
