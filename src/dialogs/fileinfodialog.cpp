/*
 * A dialog that lists a file's name, folder, size, pixel dimensions, detected format and dates as
 * caption and value label pairs in a grid, with a button that opens the file in the system file
 * browser. setFile fills the values and translateUi the captions. The dialog closes on a press
 * outside its frame, seen by two routes: a global mouse watcher, and a native X event filter that
 * catches presses Qt drops on windows the modal dialog blocks. Both routes end in closeOnPressAt,
 * which rejects the dialog with result 0.
 */
#include "dialogs/fileinfodialog.h"

#include <functional>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMimeDatabase>
#include <optional>

#include "core/utils.h"
#include "eventfilters/orbglobalmousewatcher.h"
#include "library/libraryimagereader.h"
#include "orbui.h"
#include "platform/orbx11.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orbdelimiter.h"
#include "widgets/orblabel.h"

namespace {

constexpr int kDateLabelStyle = 1080;
constexpr int kValueCaptionStyle = 1082;

// A file system that records no birth time gives an invalid date, which shows as an empty value.
QString fileInfoDate(const QDateTime &dateTime)
{
    return dateTime.isValid() ? formatDateTime(dateTime) : QString();
}

// Qt drops presses on a window that a modal dialog blocks before any event filter sees them, so
// a press on the main window behind the dialog is caught as it arrives from the X server. It is
// reported once Qt has handled it: a dialog closed at once would unblock that window, which would
// then take the press that was only meant to close the dialog.
class FileInfoOutsidePresses : public QAbstractNativeEventFilter
{
public:
    FileInfoOutsidePresses(QObject *receiver, std::function<void(const QPoint &)> pressed)
        : m_receiver(receiver)
        , m_pressed(std::move(pressed))
    {
        // The filter is installed for as long as this object lives. The dialog owns it through
        // Private, so it goes away with the dialog.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FileInfoOutsidePresses() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        // Only events that mouseButtonPress turns into a point are reported. The callback and the
        // point are copied into a call queued on the receiver's event loop.
        if (const std::optional<QPoint> at = OrbX11::mouseButtonPress(eventType, message)) {
            QMetaObject::invokeMethod(
                    m_receiver, [pressed = m_pressed, at = *at] { pressed(at); },
                    Qt::QueuedConnection);
        }
        // Returning false lets Qt go on handling every event, so the filter only watches.
        return false;
    }

private:
    QObject *m_receiver;
    std::function<void(const QPoint &)> m_pressed;
};

} // namespace

// Private holds the dialog's widgets. Each Field pairs a caption label with a value label.
class FileInfoDialog::Private
{
public:
    struct Field
    {
        OrbLabel *caption;
        OrbLabel *value;
    };

    Private(FileInfoDialog *dialog);
    Field newField(int valueStyle = Style::WT_Label_Caption) const;
    void openFolder() const;
    void closeOnPressAt(const QPoint &global);

    // Declared before the fields, so it is already set when their initialisers call newField,
    // which parents the labels to the dialog.
    FileInfoDialog *q;
    Field name;
    Field path;
    OrbButton *folderButton;
    Field size;
    Field dimensions;
    Field format;
    Field created;
    Field modified;
    OrbGlobalMouseWatcher *mouseWatcher;
    // Owned here, so the native filter is removed when the dialog is destroyed.
    std::unique_ptr<QAbstractNativeEventFilter> blockedPresses;
};

FileInfoDialog::Private::Private(FileInfoDialog *dialog)
    : q(dialog)
    , name(newField())
    , path(newField())
    , folderButton(new OrbButton(OrbStyle::WT_Button_LineEdit, QStringLiteral(":/svg/folder.svg"),
                                 dialog))
    , size(newField())
    , dimensions(newField())
    , format(newField())
    , created(newField(kDateLabelStyle))
    , modified(newField(kDateLabelStyle))
    , mouseWatcher(new OrbGlobalMouseWatcher(dialog))
{}

FileInfoDialog::Private::Field FileInfoDialog::Private::newField(int valueStyle) const
{
    auto *value = new OrbLabel(valueStyle, q);
    // Values are the file's own name and folder: "a<b>.png" is shown as it is named.
    value->setTextFormat(Qt::PlainText);
    return {new OrbLabel(kValueCaptionStyle, q), value};
}

void FileInfoDialog::Private::closeOnPressAt(const QPoint &global)
{
    // The frame geometry includes the window frame, so a press on the dialog's own title bar does
    // not close it.
    if (q->isVisible() && !q->frameGeometry().contains(global))
        q->done(0);
}

void FileInfoDialog::Private::openFolder() const
{
    // Nothing happens when there is no OrbUi. The file path is rebuilt from the label texts, so
    // setFile must run first: a folder of /data/pics and a name of a.png give /data/pics/a.png.
    if (OrbUi *ui = OrbUi::instance())
        ui->openLinkInExplorer(path.value->text() + QLatin1Char('/') + name.value->text());
}

FileInfoDialog::FileInfoDialog(QWidget *parent)
    : OrbDialog(OrbStyle::WT_Window_Dialog, WindowParams(), parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("FileInfoDialog"));
    auto *grid = new QGridLayout(contentWidget());
    grid->setContentsMargins(32, 8, 32, 24);
    grid->setSpacing(16);

    // The path value and the folder button sit side by side in column 1.
    auto *pathRow = new QWidget(contentWidget());
    auto *pathLayout = new QHBoxLayout(pathRow);
    pathLayout->setContentsMargins(0, 0, 0, 0);
    pathLayout->setSpacing(0);
    pathLayout->addWidget(d->path.value);
    pathLayout->addWidget(d->folderButton);
    // A name or a folder may be longer than the screen is wide: it wraps, within a word too when
    // the word is longer than the line.
    for (OrbLabel *value : {d->name.value, d->path.value}) {
        value->setWordWrap(true);
        value->setWrapAnywhere(true);
    }

    // The order of this array is the order of the rows.
    const Private::Field fields[] = {d->name,   d->path,    d->size,    d->dimensions,
                                     d->format, d->created, d->modified};
    int row = 0;
    // A delimiter row spanning both columns goes between fields, so 7 fields with 6 delimiters
    // take rows 0 to 12.
    for (const Private::Field &field : fields) {
        if (row > 0)
            grid->addWidget(
                    new OrbDelimiter(Style::WT_Delimiter_Default, Qt::Horizontal, contentWidget()),
                    row++, 0, 1, 2);
        grid->addWidget(field.caption, row, 0);
        // The path's value is already inside pathRow, which takes its place in the grid.
        if (field.value == d->path.value)
            grid->addWidget(pathRow, row, 1);
        else
            grid->addWidget(field.value, row, 1);
        ++row;
    }
    // Captions get one part of the width and values three.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 0);
    footer()->hide();

    connect(d->folderButton, &OrbButton::clicked, this, [this] { d->openFolder(); });
    // The position is read from QCursor::pos when the signal is handled.
    connect(d->mouseWatcher, &OrbGlobalMouseWatcher::mousePressed, this,
            [this] { d->closeOnPressAt(QCursor::pos()); });
    // The second route, for presses that Qt drops while the dialog blocks the window under them.
    d->blockedPresses = std::make_unique<FileInfoOutsidePresses>(
            this, [this](const QPoint &global) { d->closeOnPressAt(global); });
    // Run last, because both set texts and styles on the widgets created above.
    translateUi();
    applyStyle();
}

FileInfoDialog::~FileInfoDialog() = default;

void FileInfoDialog::setFile(const QString &filePath)
{
    const QFileInfo info(filePath);
    // Probing a named pipe or a device would block on a read that never ends.
    const bool probe = info.isFile();
    // Anything that is not a regular file, a missing path included, keeps -1 x -1 and an empty
    // format.
    QSize dimensions(-1, -1);
    QString format;
    if (probe) {
        // As the picture shows, turned by its orientation.
        dimensions = LibraryImageReader(filePath).shownSize();
        // The format is detected from the file's content, not its extension: a PNG named a.jpg
        // shows PNG, as the upper-case preferred suffix.
        format = QMimeDatabase()
                         .mimeTypeForFile(info, QMimeDatabase::MatchContent)
                         .preferredSuffix()
                         .toUpper();
    }
    d->dimensions.value->setText(
            QStringLiteral("%0 x %1 px").arg(dimensions.width()).arg(dimensions.height()));
    d->format.value->setText(format);
    d->name.value->setText(info.fileName());
    // Native separators are shown, and openFolder reads this text back.
    d->path.value->setText(QDir::toNativeSeparators(info.absolutePath()));
    // The size is printed with two digits of precision.
    d->size.value->setText(formatDataSize(info.size(), 2));
    d->created.value->setText(fileInfoDate(info.birthTime()));
    d->modified.value->setText(fileInfoDate(info.lastModified()));
}

void FileInfoDialog::translateUi()
{
    OrbDialog::translateUi();
    setTitle(QCoreApplication::translate("Dialog_FileInfo", "Image information"));
    d->name.caption->setText(QCoreApplication::translate("Dialog_FileInfo", "File name:"));
    d->path.caption->setText(QCoreApplication::translate("Dialog_FileInfo", "File path:"));
    d->size.caption->setText(QCoreApplication::translate("Dialog_FileInfo", "File size:"));
    d->dimensions.caption->setText(QCoreApplication::translate("Dialog_FileInfo", "Dimensions:"));
    d->format.caption->setText(QCoreApplication::translate("Dialog_FileInfo", "Format:"));
    d->created.caption->setText(QCoreApplication::translate("Dialog_FileInfo", "Date created:"));
    d->modified.caption->setText(QCoreApplication::translate("Dialog_FileInfo", "Date modified:"));
}

void FileInfoDialog::applyStyle()
{
    OrbDialog::applyStyle();
    // Reapplied on each applyStyle call, after the base class's own styling.
    centralWidget()->setMinimumWidth(720);
}
