/*
 * Saves PNG pictures of test windows into the folder named by QUENZAR_SHOTS, and does nothing when
 * that is unset or cannot be made. With layers, each non-null layer window is grabbed and drawn
 * over the main grab on a Desk-coloured canvas grown to hold them all.
 */
#include "screenshots.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// The margin around a centred layer and the colour around the windows.
constexpr int CentredMargin = 20;
const QColor Desk(40, 40, 40);

QString shotPath(const QString &name)
{
    const QString folder = qEnvironmentVariable("QUENZAR_SHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

} // namespace

void saveShot(QWidget &window, const QString &name)
{
    saveShot(window, {}, name);
}

void saveShot(QWidget &window, std::initializer_list<ShotLayer> over, const QString &name)
{
    const QString path = shotPath(name);
    if (path.isEmpty())
        return;
    const QPixmap main = window.grab();
    struct Placed {
        QPixmap picture;
        QPoint at;
    };
    std::vector<Placed> layers;
    QSize size = main.size();
    for (const ShotLayer &layer : over) {
        if (!layer.window)
            continue;
        const QPixmap picture = layer.window->grab();
        // A centred layer needs at least the main picture, and the layer plus a margin on each
        // side; main 400x300 with layer 200x100 gives 400x300, centred at (100, 100).
        const QSize room(std::max(main.width(), picture.width() + 2 * CentredMargin),
                         std::max(main.height(), picture.height() + 2 * CentredMargin));
        const QPoint at = layer.at.value_or(
            QPoint((room.width() - picture.width()) / 2, (room.height() - picture.height()) / 2));
        // A layer at a given point needs its far corner plus ten pixels; a centred one needs its
        // whole room.
        size = size.expandedTo(layer.at ? QSize(at.x() + picture.width() + 10, at.y() + picture.height() + 10) : room);
        layers.push_back({picture, at});
    }
    // With every layer null, the main grab is saved at its own size.
    if (layers.empty()) {
        main.save(path);
        return;
    }
    QPixmap shot(size);
    shot.fill(Desk);
    QPainter painter(&shot);
    painter.drawPixmap(0, 0, main);
    for (const Placed &layer : layers)
        painter.drawPixmap(layer.at, layer.picture);
    painter.end();
    shot.save(path);
}
