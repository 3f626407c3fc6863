/*
 * Builds the dialog that shows the picture twice, side by side. The left copy has its alpha
 * removed and the right copy is left as it is, each with a caption, above a message and two footer
 * buttons. Button 2 offers PNG. Button 1 names the user's own format, but only after setFormat is
 * called, because translateUi never sets its text. Each preview gets a fixed size that fits the
 * picture into the preview box.
 */
#include "dialogs/recommendformatdialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QImage>
#include <QVBoxLayout>

#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/previewwidget.h"

namespace {

// The label style shared by both preview captions.
constexpr int kPreviewCaptionStyle = 1076;
// Both grid columns are at least this wide, and each preview fits inside this width and height.
constexpr int kPreviewWidth = 240;
constexpr int kPreviewMaxHeight = 320;

} // namespace

// Holds pointers only; every widget is created with the dialog as parent, so Qt deletes them with
// it.
class RecommendFormatDialog::Private
{
public:
    explicit Private(RecommendFormatDialog *dialog);

    PreviewWidget *leftPreview;
    PreviewWidget *rightPreview;
    OrbLabel *leftCaption;
    OrbLabel *rightCaption;
    OrbLabel *message;
};

RecommendFormatDialog::Private::Private(RecommendFormatDialog *dialog)
    : leftPreview(new PreviewWidget(Style::WT_Button_FormatPreview, dialog))
    , rightPreview(new PreviewWidget(Style::WT_Button_FormatPreview, dialog))
    , leftCaption(new OrbLabel(kPreviewCaptionStyle, dialog))
    , rightCaption(new OrbLabel(kPreviewCaptionStyle, dialog))
    , message(new OrbLabel(Style::WT_Label_Message, dialog))
{}

RecommendFormatDialog::RecommendFormatDialog(QWidget *parent, const QImage &picture)
    : OrbDialog(OrbStyle::WT_Window_Dialog, WindowParams(), parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("RecommendFormatDialog"));
    auto *layout = new QVBoxLayout(contentWidget());
    layout->setContentsMargins(32, 8, 32, 24);
    layout->setSpacing(26);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(7);
    grid->setHorizontalSpacing(8);
    grid->addWidget(d->leftPreview, 0, 0, Qt::AlignCenter);
    grid->addWidget(d->rightPreview, 0, 1, Qt::AlignCenter);
    grid->setColumnMinimumWidth(0, kPreviewWidth);
    grid->setColumnMinimumWidth(1, kPreviewWidth);
    grid->addWidget(d->leftCaption, 1, 0);
    grid->addWidget(d->rightCaption, 1, 1);
    layout->addLayout(grid);
    layout->addWidget(d->message);

    // RGB32 has no alpha, so the left preview shows the transparent pixels as a format without
    // transparency would store them.
    d->leftPreview->setImage(picture.convertToFormat(QImage::Format_RGB32));
    d->rightPreview->setImage(picture);
    // The window lays out without height-for-width, so the previews get their size here; a tall
    // picture is fitted into the box rather than stretching the window past the screen.
    const QSize shown = picture.size()
                                .scaled(kPreviewWidth, kPreviewMaxHeight, Qt::KeepAspectRatio)
                                .expandedTo(QSize(1, 1));
    // For example, a 1000x2000 picture fits the 240x320 box as 160x320; an empty picture scales to
    // 0x0 and is raised to 1x1.
    d->leftPreview->setFixedSize(shown);
    d->rightPreview->setFixedSize(shown);
    d->leftCaption->setAlignment(Qt::AlignCenter);
    d->rightCaption->setAlignment(Qt::AlignCenter);
    d->message->setWordWrap(true);
    d->message->setAlignment(Qt::AlignCenter);

    // setFormat and translateUi both find these buttons by id and cast them to OrbButton, so they
    // must exist before either is called.
    addButton(1, new OrbButton(Style::WT_Button_Push_Gray_Outline, this));
    addButton(2, new OrbButton(OrbStyle::WT_Button_Push, this));
    translateUi();
}

RecommendFormatDialog::~RecommendFormatDialog() = default;

void RecommendFormatDialog::setFormat(const QByteArray &format)
{
    // The format name is appended untranslated, for example "No, save as JPEG".
    static_cast<OrbButton *>(button(1))->setText(
            QCoreApplication::translate("Dialog_SaveImage_Opacity", "No, save as ") +
            QString::fromUtf8(format));
}

// Button 1 is not touched here because its text includes the format, which only setFormat knows.
void RecommendFormatDialog::translateUi()
{
    OrbDialog::translateUi();
    d->leftCaption->setText(QCoreApplication::translate("Dialog_SaveImage_Opacity", "Original"));
    d->rightCaption->setText(QCoreApplication::translate("Dialog_SaveImage_Opacity", "PNG"));
    d->message->setText(QCoreApplication::translate(
            "Dialog_SaveImage_Opacity", "Your photo contains now transparent background. We "
                                        "recommend to change file format to keep transparency."));
    static_cast<OrbButton *>(button(2))->setText(
            QCoreApplication::translate("Dialog_SaveImage_Opacity", "Yes, save as PNG"));
}
