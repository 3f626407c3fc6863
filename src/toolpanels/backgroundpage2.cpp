/*
 * Builds the second step of the background change: a colour row with a picker, three swatches that
 * may all be unchecked and a colour button; a preview tile for an uploaded picture; upload and
 * delete buttons; two edge selectors; and cancel and apply buttons. Only upload and delete are
 * connected here. Uploading reads the picture and shows it in the preview along with the delete
 * button, and deleting clears and hides both. The delete button's hidden state is what records
 * whether a picture is loaded, and updateUploadText reads it to label the upload button.
 */
#include "toolpanels/backgroundpage2.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "core/openfileerror.h"
#include "core/picturefileintake.h"
#include "core/uidialogs.h"
#include "orbui.h"
#include "theme/style.h"
#include "toolpanels/toolpanellayout.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/colorbutton.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/previewwidget.h"

using namespace ToolPanelLayout;

// Every child takes this page as parent, so Qt deletes them with it. Members are built in their
// declaration order, which the list below follows.
BackgroundPage2::BackgroundPage2(QWidget *parent)
    : QWidget(parent)
    , m_colorLabel(new OrbLabel(CaptionLabel, this))
    , m_pickButton(new OrbButton(Style::WT_Button_Tool_Round, this))
    , m_colorButton(new ColorButton(Style::WT_Button_ColorWithArrow, this))
    , m_preview(new PreviewWidget(Style::WT_Button_PreviewTile, this))
    , m_uploadButton(iconButton(Style::WT_Button_Push_Gray_Filled,
                                QStringLiteral(":/svg/maintools/add_image.svg"), this))
    , m_deleteButton(iconButton(Style::WT_Button_Push_Gray_Filled,
                                QStringLiteral(":/svg/remove.svg"), this))
    , m_blurEdges(new IntSelector(this))
    , m_shiftEdges(new IntSelector(this))
    , m_cancelButton(iconButton(Style::WT_Button_Push_Gray_Filled,
                                QStringLiteral(":/svg/cancel.svg"), this))
    , m_applyButton(new OrbButton(OrbStyle::WT_Button_Push, this))
{
    m_pickButton->setIcon(QStringLiteral(":/svg/colorpicker.svg"));
    // The preview starts checked and hidden, and the delete button starts hidden. Together they
    // stand for "no picture loaded" until uploadImage shows them.
    m_preview->setCheckable(true);
    m_preview->setChecked(true);
    m_preview->hide();
    m_deleteButton->hide();
    m_shiftEdges->setCenteredMode(1);
    m_applyButton->setIcon(QStringLiteral(":/svg/apply.svg"));

    QVBoxLayout *layout = vbox(QMargins(), 16);
    setLayout(layout);
    layout->addWidget(delimiter(this));
    QVBoxLayout *colorBlock = vbox(sideMargins(), 0);
    colorBlock->addWidget(m_colorLabel);
    QHBoxLayout *colorRow = hbox(QMargins(), 7);
    colorRow->addWidget(m_pickButton);
    // The group is not stored in a member and lives on as a child of this page. Its user data 0, 1
    // and 2 tell the three swatches apart, and setUncheckAllowed lets the user leave all three
    // unchecked.
    auto *tiles = new OrbExclusiveButtonGroup(Style::WT_Button_ColorSwatch, this);
    tiles->setUncheckAllowed(true);
    colorRow->addWidget(
            tiles->addButton(QVariant(0), QStringLiteral(":/svg/backgroundcolor/transparent.svg")));
    colorRow->addWidget(
            tiles->addButton(QVariant(1), QStringLiteral(":/svg/backgroundcolor/white.svg")));
    colorRow->addWidget(
            tiles->addButton(QVariant(2), QStringLiteral(":/svg/backgroundcolor/black.svg")));
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch();
    colorBlock->addLayout(colorRow);
    layout->addLayout(colorBlock);
    layout->addLayout(row(m_preview, sideMargins()));
    QHBoxLayout *imageRow = hbox(sideMargins(), 0);
    imageRow->addWidget(m_uploadButton);
    imageRow->addWidget(m_deleteButton);
    layout->addLayout(imageRow);
    layout->addWidget(delimiter(this));
    QVBoxLayout *edges = vbox(QMargins(20, 0, 20, 0), 16);
    edges->addWidget(m_blurEdges);
    edges->addWidget(m_shiftEdges);
    layout->addLayout(edges);
    layout->addWidget(delimiter(this));
    QHBoxLayout *buttons = hbox(sideMargins(), 8);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_applyButton);
    layout->addLayout(buttons);
    layout->addStretch();

    // The colour, edge, cancel and apply widgets get no handlers on this page.
    connect(m_uploadButton, &OrbButton::clicked, this, &BackgroundPage2::uploadImage);
    connect(m_deleteButton, &OrbButton::clicked, this, &BackgroundPage2::deleteImage);
}

void BackgroundPage2::retranslate()
{
    m_colorLabel->setText(
            QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Background color"));
    // The upload text depends on whether a picture is loaded, so it is not set directly from a
    // fixed string.
    updateUploadText();
    m_deleteButton->setText(
            QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Delete"));
    m_blurEdges->setTitle(
            QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Blur edges"));
    m_shiftEdges->setTitle(
            QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Shift edges"));
    m_cancelButton->setText(
            QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Cancel"));
    m_applyButton->setText(
            QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Apply"));
}

void BackgroundPage2::uploadImage()
{
    OrbUi *ui = OrbUi::instance();
    // Without the OrbUi instance there is no file dialog, and nothing changes.
    if (!ui)
        return;
    const QString path = ui->getOpenFileName(
            QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Open File"),
            UiDialogs::openImageFilter(), QString());
    // An empty path leaves the page as it was.
    if (path.isEmpty())
        return;
    // Through the editor's own rule, so a forged header cannot ask for gigabytes and a damaged
    // picture is told of.
    QString error;
    const QImage image = PictureFileIntake::read(path, &error);
    // A null image means the read failed. The error text is reported, and any picture already in
    // the preview stays.
    if (image.isNull()) {
        reportOpenFileError(path, error);
        return;
    }
    m_preview->setImage(image);
    m_preview->show();
    // The delete button must be visible before updateUploadText runs, because that method reads
    // its hidden state to choose "Reload".
    m_deleteButton->show();
    updateUploadText();
}

void BackgroundPage2::deleteImage()
{
    m_preview->clearImage();
    m_preview->hide();
    // Hiding the delete button first makes updateUploadText go back to "Upload image".
    m_deleteButton->hide();
    updateUploadText();
}

// "Reload" while a picture is shown.
void BackgroundPage2::updateUploadText()
{
    // isHidden tests the button's own hidden flag and not whether the page is on screen. It
    // therefore reflects the picture state even while step 2 is not shown.
    m_uploadButton->setText(
            m_deleteButton->isHidden()
                    ? QCoreApplication::translate("MainWindow_Tool_BackgroundChange",
                                                  "Upload image")
                    : QCoreApplication::translate("MainWindow_Tool_BackgroundChange", "Reload"));
}
