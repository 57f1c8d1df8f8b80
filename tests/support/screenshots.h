#pragma once

#include <QPoint>
#include <QString>

#include <initializer_list>
#include <optional>

class QWidget;

// Pictures of the windows under test, to look at by eye: saved only when the
// folder QUENZAR_SHOTS is set, as QUENZAR_SHOTS/<name>.png.

/** A window laid over the main one in a picture: at a point of it, or centred when no point is given. */
struct ShotLayer {
    QWidget *window = nullptr;
    std::optional<QPoint> at;
};

/** Saves the window as it is drawn now. */
void saveShot(QWidget &window, const QString &name);

/** Saves the window with other windows laid over it, as a player sees them; layers that are null are left out. */
void saveShot(QWidget &window, std::initializer_list<ShotLayer> over, const QString &name);
