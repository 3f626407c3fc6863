/*
 * Implements the save dialog. The constructor builds the widgets, fills the file types the image
 * writer supports, connects the signals and then calls setSavePath with the document's path.
 * setSavePath flattens the document into a picture, picks the type from the path's suffix and
 * refreshes the preview. This happens directly or through setCurrentFileType when the type box
 * changes. updatePreview writes a scaled copy in the chosen format and shows it read back. It also
 * starts a size estimate of the full picture on a worker, whose late answers showSize drops unless
 * they match the current choice. Saving runs through done: PNG advice, then the overwrite
 * question, then Services::saveFile.
 */
#include "dialogs/savedialog.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMap>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QScreen>
#include <QVBoxLayout>

#include "core/services.h"
#include "core/settingsprovider.h"
#include "core/uidialogs.h"
#include "core/utils.h"
#include "dialogs/recommendformatdialog.h"
#include "dialogs/workersize.h"
#include "document/document.h"
#include "document/flatpicture.h"
#include "orbapplication.h"
#include "theme/style.h"
#include "utils/orbgeometryutils.h"
#include "utils/orbtooltiputils.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "widgets/orbiconlabel.h"
#include "widgets/orblabel.h"
#include "widgets/orblineedit.h"
#include "widgets/previewwidget.h"

namespace {

// The label style of every caption in the dialog.
constexpr int kSaveCaptionStyle = 1082;
// The result that done treats as a save request; Save is button 2, and Enter asks for the same
// result.
constexpr int kSaveResult = 2;
// The preview widget's width, and the basis of the strut that fixes the dialog's minimum width.
constexpr int kSavePreviewWidth = 480;
// The preview file: the width every picture is scaled to, and the box a tall one fits into.
constexpr int kSavePreviewFileWidth = 1024;
constexpr int kSavePreviewFileMaxHeight = 4096;

// Read once as the program starts, so every dialog of a run offers the same default name.
const QDate saveDialogStartDate = QDate::currentDate();

// The text must already be marked in the same context, as saveQualities does with
// QT_TRANSLATE_NOOP.
QString saveText(const char *text)
{
    return QCoreApplication::translate("Dialog_SaveImage", text);
}

// Format name to the pattern of its file name suffixes, iterated in key order. A pattern must
// match the whole last suffix: "bmp_scan.png" is a PNG and "photo.tar.png" too.
const QMap<QByteArray, QRegularExpression> &saveFormats()
{
    // The table is built once, on the first call.
    static const QMap<QByteArray, QRegularExpression> formats = [] {
        QMap<QByteArray, QRegularExpression> table;
        const auto add = [&table](const char *name, const char *pattern) {
            // With the anchored pattern "jpg" matches and "jpgx" does not; case-insensitivity lets
            // "PNG" match too.
            table.insert(name, QRegularExpression(
                                       QRegularExpression::anchoredPattern(QLatin1String(pattern)),
                                       QRegularExpression::CaseInsensitiveOption));
        };
        // The map orders keys BMP, JPEG, PNG, which is the order of the type box entries and of
        // the suffix search in setSavePath.
        add("BMP", "(?:bmp|dib|rle)");
        add("JPEG", "(?:jpg|jpeg|jpe)");
        add("PNG", "(?:png)");
        return table;
    }();
    return formats;
}

// An untranslated label and the quality number given to the writer for that level.
struct SaveQuality
{
    const char *text;
    int value;
};

// The array order is the order of the quality box entries; fillQualities selects the High entry.
const SaveQuality saveQualities[] = {
        {QT_TRANSLATE_NOOP("Dialog_SaveImage", "Very Low"), 1},
        {QT_TRANSLATE_NOOP("Dialog_SaveImage", "Low"), 10},
        {QT_TRANSLATE_NOOP("Dialog_SaveImage", "Medium"), 50},
        {QT_TRANSLATE_NOOP("Dialog_SaveImage", "High"), SaveDialog::DefaultQuality},
        {QT_TRANSLATE_NOOP("Dialog_SaveImage", "Very High"), 100},
};

// The preview file is 1024 pixels wide whatever the picture's shape; a picture that would come
// out taller than 4096 pixels is fitted into 1024 x 4096 instead (10 x 5000 would make 2 GB).
QSize savePreviewSize(const QSize &picture)
{
    // For example, 2000x1000 gives a height of 512, so the preview file is 1024x512.
    const double height = double(picture.height()) * kSavePreviewFileWidth / picture.width();
    if (height <= kSavePreviewFileMaxHeight)
        return QSize(kSavePreviewFileWidth, qMax(1, qRound(height)));
    // For example, 10x5000 would be 512000 pixels tall at width 1024, so it becomes 8.192, rounded
    // to 8, giving 8x4096.
    const double width = double(picture.width()) * kSavePreviewFileMaxHeight / picture.height();
    return QSize(qMax(1, qRound(width)), kSavePreviewFileMaxHeight);
}

// The format decides nothing: an ARGB picture drawn fully opaque needs no advice.
bool hasTransparentPixels(const QImage &picture)
{
    // Without an alpha channel every pixel is opaque, so no scan is needed.
    if (!picture.hasAlphaChannel())
        return false;
    const bool argb32 = picture.format() == QImage::Format_ARGB32 ||
                        picture.format() == QImage::Format_ARGB32_Premultiplied;
    // Both ARGB32 layouts keep alpha in the top byte of each QRgb; any other alpha format is
    // converted to one of them first.
    const QImage image = argb32 ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The first pixel below full alpha ends the scan; an opaque picture is read to the
            // last pixel.
            if (qAlpha(line[x]) != 255)
                return true;
        }
    }
    return false;
}

// The quality given to the writer, the size estimate and the stale-estimate check; a missing or
// non-numeric current item gives 0.
int saveDialogQuality(const OrbComboBox *box)
{
    bool ok = false;
    const int quality = box->currentData().toInt(&ok);
    return ok ? quality : 0;
}

} // namespace

// Owns the widgets and the save state. The state is the target folder, the base name and the
// extension, which is lowercase with no dot and "jpg" for JPEG. It also holds the flattened
// picture that the preview, the estimate and the PNG advice all read.
class SaveDialog::Private
{
public:
    explicit Private(SaveDialog *dialog);

    void buildLayout();
    void fillTypes();
    void fillQualities();
    void connectSignals();

    void chooseFolder();
    void showFolder(const QString &shown);
    void showSize(qlonglong bytes, const QByteArray &format, int quality);
    void showPreview(const QPixmap &pixmap);
    void fitPreview();
    QString targetPath() const;
    bool mayWrite(const QString &path) const;
    bool recommendPng(QString *extension);

    SaveDialog *q;
    PreviewWidget *preview;
    OrbLabel *folderCaption;
    OrbButton *folderButton;
    OrbLabel *nameCaption;
    OrbLineEdit *nameEdit;
    OrbIconLabel *extensionLabel;
    OrbLabel *typeCaption;
    OrbComboBox *typeBox;
    OrbLabel *qualityCaption;
    OrbComboBox *qualityBox;
    OrbLabel *resolutionCaption;
    OrbLabel *resolutionValue;
    OrbLabel *sizeCaption;
    OrbLabel *sizeValue;
    // QImage rather than QPixmap: the estimate encodes it on a pool thread.
    QImage picture;
    QString folder = defaultPicturesFolder();
    // buildLayout takes this as the name edit's placeholder before setSavePath replaces name, so
    // the placeholder keeps this default.
    QString name =
            QLatin1String("image_") + saveDialogStartDate.toString(QStringLiteral("yyyy_MM_dd"));
    // This is a placeholder until setCurrentFileType replaces it.
    QString extension = QStringLiteral("png");
    // Created in connectSignals and parented to the dialog; the destructor deletes it explicitly.
    Util::WorkerSize *worker = nullptr;
};

SaveDialog::Private::Private(SaveDialog *dialog)
    : q(dialog)
    , preview(new PreviewWidget(Style::WT_Button_FormatPreview, dialog))
    , folderCaption(new OrbLabel(kSaveCaptionStyle, dialog))
    , folderButton(new OrbButton(Style::WT_Button_FolderSelector, dialog))
    , nameCaption(new OrbLabel(kSaveCaptionStyle, dialog))
    , nameEdit(new OrbLineEdit(OrbStyle::WT_Input_Default, dialog))
    , extensionLabel(new OrbIconLabel(Style::WT_IconLabel_Secondary, dialog))
    , typeCaption(new OrbLabel(kSaveCaptionStyle, dialog))
    , typeBox(new OrbComboBox(OrbStyle::WT_Button_ComboBox, QSizePolicy::Preferred,
                              OrbComboBox::PopupAtLeastButton, dialog))
    , qualityCaption(new OrbLabel(kSaveCaptionStyle, dialog))
    , qualityBox(new OrbComboBox(OrbStyle::WT_Button_ComboBox, QSizePolicy::Preferred,
                                 OrbComboBox::PopupAtLeastButton, dialog))
    , resolutionCaption(new OrbLabel(kSaveCaptionStyle, dialog))
    , resolutionValue(new OrbLabel(Style::WT_Label_Caption, dialog))
    , sizeCaption(new OrbLabel(kSaveCaptionStyle, dialog))
    , sizeValue(new OrbLabel(Style::WT_Label_Caption, dialog))
{
    folderButton->setObjectName(QStringLiteral("folderButton"));
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    extensionLabel->setObjectName(QStringLiteral("extensionLabel"));
    typeBox->setObjectName(QStringLiteral("typeBox"));
    qualityBox->setObjectName(QStringLiteral("qualityBox"));
    resolutionValue->setObjectName(QStringLiteral("resolutionValue"));
    sizeValue->setObjectName(QStringLiteral("sizeValue"));
}

void SaveDialog::Private::buildLayout()
{
    // The layout runs top to bottom: the preview row, then the folder block, then the grid of
    // fields.
    auto *layout = new QVBoxLayout(q->contentWidget());
    layout->setContentsMargins(32, 8, 32, 24);
    layout->setSpacing(0);

    auto *previewRow = new QHBoxLayout;
    previewRow->setContentsMargins(32, 0, 32, 0);
    previewRow->addWidget(preview, 0, Qt::AlignCenter);
    layout->addLayout(previewRow);

    auto *folderBlock = new QVBoxLayout;
    folderBlock->setContentsMargins(0, 12, 0, 16);
    folderBlock->setSpacing(5);
    folderBlock->addWidget(folderCaption);
    folderBlock->addWidget(folderButton);
    layout->addLayout(folderBlock);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(5);
    // The name spans columns 0 and 1 beside the type; row 2 is an 11-pixel gap; quality,
    // resolution and size sit below.
    grid->addWidget(nameCaption, 0, 0, 1, 2);
    grid->addWidget(typeCaption, 0, 2);
    grid->addWidget(nameEdit, 1, 0, 1, 2);
    grid->addWidget(typeBox, 1, 2);
    grid->setRowMinimumHeight(2, 11);
    grid->addWidget(qualityCaption, 3, 0);
    grid->addWidget(resolutionCaption, 3, 1);
    grid->addWidget(sizeCaption, 3, 2);
    grid->addWidget(qualityBox, 4, 0);
    grid->addWidget(resolutionValue, 4, 1);
    grid->addWidget(sizeValue, 4, 2);
    layout->addLayout(grid);
    // As wide as a wide picture's preview needs, so a tall one does not narrow the fields.
    layout->addStrut(kSavePreviewWidth + previewRow->contentsMargins().left() +
                     previewRow->contentsMargins().right());

    preview->setFixedWidth(kSavePreviewWidth);
    // setSavePath replaces this text with the picture's real size.
    resolutionValue->setText(QStringLiteral("1920x1080 px"));

    // Tab does not reach the edit; the constructor focuses it explicitly.
    nameEdit->setFocusPolicy(Qt::ClickFocus);
    nameEdit->setPlaceholderText(name);
    nameEdit->setMaxLength(255);
    // Characters that cannot stand in a file name here or on other systems; NUL would cut the
    // path short below Qt.
    nameEdit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[^/\\\\<>:|?*\"\\x{0}]+")), nameEdit));
    extensionLabel->setPadding(OrbMargins(0, 0, 16, 0));
    extensionLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    extensionLabel->setText(QLatin1Char('.') + extension);
    // setCurrentFileType updates this label on each type change.
    nameEdit->addRightWidget(extensionLabel);
    // The preview and the fields set the width; a long folder path elides instead of widening
    // the dialog past the screen.
    folderButton->setSizePolicy(QSizePolicy::Ignored, folderButton->sizePolicy().verticalPolicy());
    // Separators are converted for display only; folder keeps its own form.
    showFolder(QDir::toNativeSeparators(folder));
}

void SaveDialog::Private::fillTypes()
{
    // The writer lists lowercase names such as "png", so each uppercase key is lowercased before
    // the lookup.
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    for (auto it = saveFormats().cbegin(); it != saveFormats().cend(); ++it) {
        const QByteArray lower = it.key().toLower();
        if (writable.contains(lower)) {
            // The item's data is the uppercase key as a QString, and setCurrentFileType receives
            // it.
            typeBox->addItem(it.key(), QString::fromLatin1(it.key()));
        } else {
            qWarning() << "Format not support" << lower << "support formats:" << writable;
        }
    }
}

void SaveDialog::Private::fillQualities()
{
    for (const SaveQuality &quality : saveQualities)
        qualityBox->addItem(quality.value, saveText(quality.text));
    // The selection is made silently, so no preview is attempted before a picture exists.
    qualityBox->setCurrentDataSilently(SaveDialog::DefaultQuality);
}

void SaveDialog::Private::connectSignals()
{
    // This must happen before setSavePath, whose preview refresh calls startSizeEstimate through
    // this worker.
    worker = new Util::WorkerSize(q);
    connect(worker, &Util::WorkerSize::valueChanged, q,
            [this](qlonglong bytes, const QByteArray &format, int quality) {
                showSize(bytes, format, quality);
            });
    // A type change updates the extension before refreshing; a quality change only refreshes.
    connect(typeBox, &OrbComboBox::currentDataChanged, q, &SaveDialog::setCurrentFileType);
    connect(qualityBox, &OrbComboBox::currentDataChanged, q, &SaveDialog::updatePreview);
    connect(folderButton, &OrbButton::clicked, q, [this] { chooseFolder(); });
}

void SaveDialog::Private::chooseFolder()
{
    // The folder chooser opens in the current folder; DontResolveSymlinks keeps a link's own path
    // as the chosen folder.
    const QString chosen = QFileDialog::getExistingDirectory(
            q, QCoreApplication::translate("Dialog_SaveImage", "Select folder to save image"),
            folder, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // Cancelling returns an empty string and leaves the folder unchanged.
    if (chosen.isEmpty())
        return;
    folder = chosen;
    showFolder(chosen);
}

void SaveDialog::Private::showFolder(const QString &shown)
{
    folderButton->setText(shown);
    // A folder named like markup is shown as named, not read as markup.
    folderButton->setToolTip(OrbUtils::plainTextToolTip(shown, folderButton));
}

// startSizeEstimate sends the current extension and quality, so a mismatch means the user has
// changed since. For example, a "png" answer that arrives after switching to JPG is dropped.
void SaveDialog::Private::showSize(qlonglong bytes, const QByteArray &format, int quality)
{
    // An estimate of an earlier choice arrives late; only the current choice is shown.
    if (format != extension.toUtf8() || quality != saveDialogQuality(qualityBox))
        return;
    sizeValue->setText(formatDataSize(bytes, 2));
}

void SaveDialog::Private::showPreview(const QPixmap &pixmap)
{
    // fitPreview runs after the pixmap is set, since the size depends on the new image.
    preview->setPixmap(pixmap);
    fitPreview();
}

void SaveDialog::Private::fitPreview()
{
    // The window lays out without height-for-width, so the preview gets its size here: the
    // fixed width, or less for a picture that would be taller than the preview may be.
    const QImage shown = preview->image();
    if (shown.isNull())
        return;
    // With a maximum height of 630, a 1000x2000 picture gets 315x630 and a 2000x1000 one gets
    // 480x240.
    const QSize size = shown.size().scaled(QSize(kSavePreviewWidth, preview->maximumHeight()),
                                           Qt::KeepAspectRatio);
    // A 1x5000 picture would scale to 0 pixels wide; the floor keeps the widget visible.
    preview->setFixedWidth(qMax(1, size.width()));
    preview->setMinimumHeight(qMax(1, size.height()));
}

QString SaveDialog::Private::targetPath() const
{
    // An empty edit saves under the placeholder, which is the default dated name.
    const QString fileName =
            nameEdit->text().isEmpty() ? nameEdit->placeholderText() : nameEdit->text();
    // The result has no extension; done appends the one finally chosen.
    return folder + QLatin1Char('/') + fileName;
}

// Returns whether done may write to path: true for a new path or a folder, otherwise the user
// decides.
bool SaveDialog::Private::mayWrite(const QString &path) const
{
    const QFileInfo target(path);
    // A folder in the way is no file to overwrite: the writer reports it.
    if (!target.exists() || target.isDir())
        return true;
    const Services *services = Services::instance();
    const Document *document = services ? services->document() : nullptr;
    // The picture's own hidden file is replaced without a question.
    if (document && document->isTemporaryFile() && QFileInfo(document->filePath()) == target)
        return true;
    UiDialogs *ui = UiDialogs::instance();
    // Without a dialog service this returns false, so an existing file is never replaced unasked.
    return ui && ui->askOverwriteFile(path);
}

// Returns false only when the advice is dismissed, which ends the save. An answer of 2 switches
// this save to png, and any other nonzero answer keeps the chosen extension.
bool SaveDialog::Private::recommendPng(QString *chosenExtension)
{
    // PNG already keeps alpha, and an opaque picture loses nothing, so both skip the advice.
    if (*chosenExtension == QLatin1String("png") || !hasTransparentPixels(picture))
        return true;
    RecommendFormatDialog recommend(q, picture);
    // The type box data is the uppercase key, for example "JPEG", which the advice's other button
    // names.
    recommend.setFormat(typeBox->currentData().toByteArray());
    const int answer = recommend.exec(OrbWindow::CenteredOnParent);
    if (answer == 0)
        return false;
    // Only this save: shown type and a later try keep the user's choice.
    if (answer == 2)
        *chosenExtension = QStringLiteral("png");
    return true;
}

// The order matters: widgets are laid out before they are filled. Signals are connected before
// setSavePath so that the worker exists and a type change reaches setCurrentFileType.
SaveDialog::SaveDialog(QWidget *parent)
    : OrbDialog(OrbStyle::WT_Window_Dialog, WindowParams(), parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("SaveDialog"));
    // The dialog deletes itself once closed, and the destructor then deletes the worker.
    setAttribute(Qt::WA_DeleteOnClose);
    addButton(1, new OrbButton(Style::WT_Button_Push_Gray_Outline, this));
    addButton(2, new OrbButton(OrbStyle::WT_Button_Push, this));
    d->buildLayout();
    d->fillTypes();
    d->fillQualities();
    d->connectSignals();
    d->nameEdit->setFocus();
    // With no document the picture stays null, so the preview stays empty and Save does nothing.
    const Services *services = Services::instance();
    if (services && services->document())
        setSavePath(services->document()->filePath());
}

SaveDialog::~SaveDialog()
{
    // Before the private data goes: the running estimate reports to it.
    delete d->worker;
}

int SaveDialog::exec(ShowStrategy strategy)
{
    // The preview limit follows the screen under the cursor and falls back to the dialog's own
    // screen.
    QScreen *screen = OrbUtils::screenAt(QCursor::pos());
    if (!screen)
        screen = this->screen();
    // For example, a 1080-pixel-high screen allows a 630-pixel preview; a screen under 450 pixels
    // gives 0.
    d->preview->setMaximumPreviewHeight(qMax(0, screen->geometry().height() - 450));
    d->fitPreview();
    return OrbDialog::exec(strategy);
}

void SaveDialog::done(int result)
{
    // Cancel and any other result close without saving.
    if (result != kSaveResult) {
        OrbDialog::done(result);
        return;
    }
    // Without a picture there is nothing to write, and Save must not claim otherwise.
    if (d->picture.isNull())
        return;
    // The steps run in order: advice, then the final path with its extension, then the overwrite
    // question on that path, then the write. Any of them can stop the save and leave the dialog
    // open.
    QString extension = d->extension;
    if (!d->recommendPng(&extension))
        return;
    const QString path = d->targetPath() + QLatin1Char('.') + extension;
    if (!d->mayWrite(path))
        return;
    Services *services = Services::instance();
    // The writer reports its own errors; the dialog stays for another try.
    if (!services ||
        !services->saveFile(path, extension.toUtf8().constData(), saveDialogQuality(d->qualityBox)))
        return;
    OrbDialog::done(kSaveResult);
}

void SaveDialog::translateUi()
{
    OrbDialog::translateUi();
    setTitle(QCoreApplication::translate("Dialog_SaveImage", "Saving photo"));
    d->nameCaption->setText(QCoreApplication::translate("Dialog_SaveImage", "File name:"));
    d->folderCaption->setText(QCoreApplication::translate("Dialog_SaveImage", "Save to:"));
    d->typeCaption->setText(QCoreApplication::translate("Dialog_SaveImage", "File type:"));
    d->qualityCaption->setText(QCoreApplication::translate("Dialog_SaveImage", "Quality:"));
    d->resolutionCaption->setText(QCoreApplication::translate("Dialog_SaveImage", "Resolution:"));
    d->sizeCaption->setText(QCoreApplication::translate("Dialog_SaveImage", "Size:"));
    // Each quality label is translated again from its source text.
    for (const SaveQuality &quality : saveQualities)
        d->qualityBox->setItemText(quality.value, saveText(quality.text));
    static_cast<OrbButton *>(button(1))->setText(
            QCoreApplication::translate("Dialog_SaveImage", "Cancel"));
    static_cast<OrbButton *>(button(2))->setText(
            QCoreApplication::translate("Dialog_SaveImage", "Save"));
}

// A null path is ignored, but an empty one still runs and yields an empty name.
void SaveDialog::setSavePath(const QString &path)
{
    if (path.isNull())
        return;
    qDebug().noquote() << "Set save path" << path;
    const Services *services = Services::instance();
    const Document *document = services ? services->document() : nullptr;
    // What the save writes, so the estimate is of those very pixels.
    d->picture = document ? FlatPicture::of(*document) : QImage();
    d->resolutionValue->setText(
            QStringLiteral("%0x%1 px").arg(d->picture.width()).arg(d->picture.height()));
    // A path in the temporary folder keeps the current folder and gives only the name.
    const QFileInfo info(path);
    if (info.absolutePath() != QDir::tempPath())
        d->folder = info.absolutePath();
    // baseName stops at the first dot, so "photo.tar.png" gives "photo".
    d->name = info.baseName();
    d->nameEdit->setText(d->name);
    d->showFolder(QDir::toNativeSeparators(d->folder));

    QByteArray format;
    // suffix() is the text after the last dot; the first matching key in key order wins.
    for (auto it = saveFormats().cbegin(); it != saveFormats().cend() && format.isEmpty(); ++it) {
        if (it.value().match(info.suffix()).hasMatch())
            format = it.key();
    }
    // A suffix none of the patterns match, or no suffix at all, falls back to PNG.
    if (format.isEmpty()) {
        qWarning() << "No such format" << path;
        format = "PNG";
    }
    // The picture is new even when the type stays: its preview and size must follow.
    if (d->typeBox->currentData() == QVariant(format))
        updatePreview();
    else
        d->typeBox->setCurrentData(QVariant(format));
}

// The combo data such as "JPEG" becomes "jpeg" and then "jpg"; only JPG enables the quality box.
void SaveDialog::setCurrentFileType(const QVariant &format)
{
    qDebug() << "set current file type" << format;
    d->extension = QString::fromUtf8(format.toByteArray()).toLower();
    if (d->extension == QLatin1String("jpeg"))
        d->extension = QStringLiteral("jpg");
    d->qualityBox->setEnabled(d->extension == QLatin1String("jpg"));
    d->extensionLabel->setText(QLatin1Char('.') + d->extension);
    // The label has a fixed size policy, so it is resized by hand to fit the new text.
    d->extensionLabel->adjustSize();
    updatePreview();
}

// A scaled copy is encoded to a fixed file per extension and read back, so the preview shows how
// the chosen format and quality look. QSaveFile replaces the file only after a complete write.
void SaveDialog::updatePreview()
{
    if (d->picture.isNull())
        return;
    const int quality = saveDialogQuality(d->qualityBox);
    const QString target = OrbApplication::dataFilePath(
            QLatin1String("documents/imagecache/savePreview.") + d->extension);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The scaled copy ignores the picture's aspect ratio, but savePreviewSize keeps the ratio
    // apart from rounding.
    const QImage scaled = d->picture.scaled(savePreviewSize(d->picture.size()),
                                            Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QSaveFile file(target);
    const bool written = file.open(QIODevice::WriteOnly) &&
                         scaled.save(&file, d->extension.toUtf8().constData(), quality) &&
                         file.commit();
    if (!written) {
        qWarning() << "Save error!" << file.errorString();
        return;
    }
    // A failed write returns before this line, so no estimate starts; the estimate itself uses the
    // full picture.
    startSizeEstimate();
    const QPixmap encoded(target);
    if (encoded.isNull()) {
        qWarning() << "Pixmap isNULL";
        return;
    }
    d->showPreview(encoded);
}

// The estimate runs on the worker; its answer comes back through showSize.
void SaveDialog::startSizeEstimate()
{
    d->worker->request(d->picture, d->extension.toUtf8(), saveDialogQuality(d->qualityBox));
}

void SaveDialog::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter both ask for a save, as the Save button does; the key event is passed on
    // afterwards.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        done(kSaveResult);
    OrbWindow::keyPressEvent(event);
}
