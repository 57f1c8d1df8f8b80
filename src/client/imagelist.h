#pragma once

#include <QImage>
#include <QPixmap>
#include <QVector>

class QPainter;

// A list of 48 x 48 pictures addressed by index, as the board draws its tiles
// and bonus markers from. A list made with blackIsTransparent draws black
// pixels as see-through, so a marker lets the tile beneath it show.
class ImageList {
public:
    static constexpr int Size = 48;

    explicit ImageList(bool blackIsTransparent = false) : m_blackIsTransparent(blackIsTransparent) {}

    /** Removes every picture. */
    void clear() { m_images.clear(); }
    /** Adds one picture at the end (scaled to 48 x 48 layout units at its own device pixel ratio if it is not). */
    void add(const QImage &image);
    /** Adds `count` pictures cut side by side from a strip (48 layout units each, at the strip's device pixel ratio), starting with picture `first`. */
    void addStrip(const QImage &strip, int first, int count);
    /** Number of pictures held. */
    int count() const { return int(m_images.size()); }
    /** The picture at index, or a null pixmap when there is none. */
    QPixmap pixmap(int index) const;
    /** Draws picture `index` with its top-left corner at (x, y); an unknown index draws nothing. */
    void draw(QPainter &painter, int x, int y, int index) const;

private:
    bool m_blackIsTransparent;
    QVector<QPixmap> m_images;
};
