/*
 * Builds the source page of the add-image panel: three tiles for an image file, a webcam snapshot
 * and the sticker page, above a scroll area holding the settings host it is given. A chosen file
 * path or a captured image is only announced through signals, and the owning panel does the
 * adding. The sticker tile just switches the shared page stack.
 */
#include "toolpanels/selectitemwidget.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/uidialogs.h"
#include "dialogs/webcamdialog.h"
#include "orbui.h"
#include "theme/style.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbscrollarea.h"

using namespace ToolPanelLayout;

SelectItemWidget::SelectItemWidget(QStackedWidget *pages, QWidget *settingsHost, QWidget *parent)
    : OrbFrame(-1, parent)
    , m_titleLabel(titleLabel(this))
    , m_imageButton(iconButton(Style::WT_Button_ItemSelectorTile,
                               QStringLiteral(":/svg/addimagetool/add_image.svg"), this))
    , m_webcamButton(iconButton(Style::WT_Button_ItemSelectorTile,
                                QStringLiteral(":/svg/addimagetool/web_camera.svg"), this))
    , m_stickerButton(iconButton(Style::WT_Button_ItemSelectorTile,
                                 QStringLiteral(":/svg/addimagetool/sticker.svg"), this))
    , m_pages(pages)
{
    setObjectName(QStringLiteral("SelectItemWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // 24 px at the sides and 16 px above and below frame the title and the tile row, with 16 px
    // between them.
    QVBoxLayout *sources = vbox(QMargins(24, 16, 24, 16), 16);
    sources->addWidget(m_titleLabel);
    QHBoxLayout *buttons = hbox(QMargins(), 4);
    buttons->addWidget(m_imageButton);
    buttons->addWidget(m_webcamButton);
    buttons->addWidget(m_stickerButton);
    sources->addLayout(buttons);
    layout->addLayout(sources);
    layout->addWidget(delimiter(this));

    auto *scrollArea = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default, this);
    // The scroll area takes over the settings host and resizes it with the area.
    scrollArea->setWidget(settingsHost);
    scrollArea->setWidgetResizable(true);
    layout->addWidget(scrollArea);

    connect(m_imageButton, &OrbButton::clicked, this, &SelectItemWidget::chooseImageFile);
    connect(m_webcamButton, &OrbButton::clicked, this, &SelectItemWidget::captureFromWebcam);
    // The sticker tile shows page 1 of the owning panel's stack.
    connect(m_stickerButton, &OrbButton::clicked, this, [this] { m_pages->setCurrentIndex(1); });
    retranslate();
}

void SelectItemWidget::retranslate()
{
    m_titleLabel->setText(QCoreApplication::translate("MainWindow_Tool_AddImage", "Add Image"));
    m_imageButton->setText(QCoreApplication::translate("MainWindow_Tool_AddImage", "Image"));
    m_webcamButton->setText(QCoreApplication::translate("MainWindow_Tool_AddImage", "Webcam"));
    m_stickerButton->setText(QCoreApplication::translate("MainWindow_Tool_AddImage", "Stickers"));
}

void SelectItemWidget::setWebcamEnabled(bool enabled)
{
    m_webcamButton->setEnabled(enabled);
}

void SelectItemWidget::chooseImageFile()
{
    OrbUi *ui = OrbUi::instance();
    // Without the hub there is no file dialog, so the click does nothing.
    if (!ui)
        return;
    // An empty folder: the hub opens where the user picked last and remembers the new one.
    const QString path = ui->getOpenFileName(
            QCoreApplication::translate("MainWindow_Tool_AddImage", "Open File"),
            UiDialogs::openImageFilter(), QString());
    // An empty path adds nothing.
    if (!path.isEmpty())
        emit addImage(path);
}

void SelectItemWidget::captureFromWebcam()
{
    // On the heap and guarded: the dialog runs a modal loop, in which this page (and with it the
    // dialog) may go.
    QPointer<WebcamDialog> dialog = new WebcamDialog(this);
    dialog->exec(OrbWindow::CenteredOnParent);
    // If the dialog was destroyed during exec, there is no image to read and the method returns.
    if (!dialog)
        return;
    // The image is copied out before the dialog is deleted, and a null image emits nothing.
    const QImage image = dialog->image();
    delete dialog;
    if (!image.isNull())
        emit imageCaptured(image);
}
