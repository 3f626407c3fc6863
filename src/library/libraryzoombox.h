// The library's zoom control: a slider between a zoom-out and a zoom-in button that move it by one
// page step. Used by the grid's and the viewer's top bars.
#pragma once

#include <QWidget>

class OrbButton;
class OrbSlider;

class LibraryZoomBox : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryZoomBox(QWidget *parent = nullptr);

    OrbSlider *slider() const { return m_slider; }
    OrbButton *zoomInButton() const { return m_zoomIn; }
    OrbButton *zoomOutButton() const { return m_zoomOut; }

    void retranslate();

private:
    OrbSlider *m_slider;
    OrbButton *m_zoomIn;
    OrbButton *m_zoomOut;
};
