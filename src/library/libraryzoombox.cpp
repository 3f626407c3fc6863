/*
 * Builds the zoom box: a fixed-width slider between a zoom-out and a zoom-in button, each click
 * moving the slider by its page step, with tooltips naming the Ctrl+wheel gesture that does the
 * same.
 */
#include "library/libraryzoombox.h"

#include <QCoreApplication>
#include <QHBoxLayout>

#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orbslider.h"

LibraryZoomBox::LibraryZoomBox(QWidget *parent)
    : QWidget(parent)
    , m_slider(new OrbSlider(OrbStyle::WT_Slider_Default, Qt::Horizontal))
    , m_zoomIn(new OrbButton(Style::WT_Button_Tool_Flat, QStringLiteral(":/svg/zoom/zoom_in.svg")))
    , m_zoomOut(
              new OrbButton(Style::WT_Button_Tool_Flat, QStringLiteral(":/svg/zoom/zoom_out.svg")))
{
    // A fixed width keeps the slider from stretching with the bar it sits in.
    m_slider->setFixedWidth(116);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Zoom-out on the left and zoom-in on the right match the horizontal slider, whose smaller
    // values lie to the left.
    layout->addWidget(m_zoomOut);
    layout->addWidget(m_slider);
    layout->addWidget(m_zoomIn);
    // A page step per click: a single one (a pixel of tile, a zoom point) barely shows. The slider
    // holds the value to its range.
    connect(m_zoomOut, &OrbButton::clicked, this,
            [this] { m_slider->setValue(m_slider->value() - m_slider->pageStep()); });
    connect(m_zoomIn, &OrbButton::clicked, this,
            [this] { m_slider->setValue(m_slider->value() + m_slider->pageStep()); });
    // Sets the tooltips at construction; a later change of language needs another call.
    retranslate();
}

void LibraryZoomBox::retranslate()
{
    m_zoomOut->setToolTip(QCoreApplication::translate("MainWindow_LibraryPage",
                                                      "Zoom out ( Ctrl + Mouse Wheel Down )"));
    m_zoomIn->setToolTip(QCoreApplication::translate("MainWindow_LibraryPage",
                                                     "Zoom in ( Ctrl + Mouse Wheel Up )"));
}
