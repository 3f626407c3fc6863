// A frameless window's drop shadow handed to a window manager that draws it with the window
// (_KDE_NET_WM_SHADOW): the shadow picture cut into eight tiles, four corners and the four edges
// between them, kept in pixmaps on the X server. The manager draws them around the window, in
// the window's own place in the stacking and with its opacity, only while it composites, and
// stretches the edge tiles along a larger window. Owns the pixmaps.
#pragma once

#include <QImage>
#include <QRect>
#include <QVector>

class OrbWindowFrame;

class OrbManagerShadow
{
public:
    OrbManagerShadow() = default;
    ~OrbManagerShadow();
    OrbManagerShadow(const OrbManagerShadow &) = delete;
    OrbManagerShadow &operator=(const OrbManagerShadow &) = delete;

    // Hands the picture to the manager for the window (an X id), which lies padding device pixels
    // inside the picture's edges; takes it back from the window that had it before.
    void show(quint32 window, const QImage &picture, int padding);
    // Takes the shadow back and frees the pixmaps.
    void hide();
    // The window that has the shadow; 0 when none.
    quint32 window() const;

    // The size of the picture the manager gets for a window of the size (device pixels): the
    // window grown by the shadow size on every side. A rounded outline is the same all along its
    // straight edges, so its picture needs no more than the corners, their blur and one line
    // between them: the manager stretches that line, and resizing the window makes nothing anew.
    static QSize pictureSize(const QSize &windowSize, const OrbWindowFrame *frame, double dpr);
    // Where the tiles lie in a picture of the size, in the manager's order: top, top-right,
    // right, bottom-right, bottom, bottom-left, left, top-left. The corners meet at the middle
    // lines, which the edge tiles hold; each edge tile reaches the middle of the picture, so
    // nothing of it is left out beside an outline of its own.
    static QVector<QRect> tileRects(const QSize &pictureSize);

private:
    void freePixmaps();

    quint32 m_window = 0;
    QVector<quint32> m_pixmaps;
};
