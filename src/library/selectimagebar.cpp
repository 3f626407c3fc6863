/*
 * Builds the library's top bar and turns its controls into signals. Back and the search text pass
 * straight through, the zoom slider's value becomes sizeChanged, and the folder button opens a
 * folder dialog whose pick goes through setDir. setDir stores the folder in the settings, shows it
 * on the button, keeps it in m_dir and emits currentDirChanged; it is public, so other code can
 * set the folder the same way.
 */
#include "library/selectimagebar.h"

#include <QCoreApplication>
#include <QHBoxLayout>

#include "core/settingsprovider.h"
#include "library/libraryzoombox.h"
#include "orbui.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"
#include "utils/orbtooltiputils.h"
#include "widgets/orbbutton.h"
#include "widgets/orblineedit.h"
#include "widgets/orbslider.h"

namespace {

// The longest search text the field accepts, in characters.
constexpr int searchLength = 255;
// The bar is set off from what lies below it by a line along its bottom edge.
constexpr OrbMargins selectBarBorders(0, 0, 0, 1);

} // namespace

class SelectImageBar::Private
{
public:
    OrbButton *backButton = nullptr;
    OrbButton *folderButton = nullptr;
    LibraryZoomBox *zoomBox = nullptr;
    OrbLineEdit *searchField = nullptr;
};

SelectImageBar::SelectImageBar(QWidget *parent)
    : OrbFrame(Style::WT_Frame_Bar, parent)
    , d(std::make_unique<Private>())
    , m_dir(QString())
{
    setObjectName(QStringLiteral("SelectImageBar"));
    setBorderWidths(selectBarBorders);
    d->backButton =
            new OrbButton(Style::WT_Button_Push_Gray_Filled, QStringLiteral(":/svg/back.svg"));
    d->folderButton = new OrbButton(Style::WT_Button_FolderSelector);
    d->zoomBox = new LibraryZoomBox;
    d->searchField = new OrbLineEdit(Style::WT_LineEdit_LibrarySearch);
    d->searchField->setMaxLength(searchLength);

    OrbSlider *slider = d->zoomBox->slider();
    // The thumbnail side can be chosen from 102 to 434.
    slider->setRange(102, 434);
    OrbStyle *style = currentStyle();
    // The start is the style's thumbnail height, or 200 without a style, the same fallback the
    // grid uses. It is set before the connections below, so this start emits no sizeChanged.
    slider->setValue(style ? style->minimumSize(Style::MS_Library_Thumbnail).height() : 200);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 12, 24, 12);
    layout->setSpacing(24);
    auto *inner = new QHBoxLayout;
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(d->backButton);
    inner->addWidget(d->folderButton);
    inner->addStretch();
    inner->addWidget(d->zoomBox);
    inner->addWidget(d->searchField);
    layout->addLayout(inner);

    // The bar's signals are forwarded as they are; only the folder button is handled here, through
    // selectFolder.
    connect(d->backButton, &OrbButton::clicked, this, &SelectImageBar::backButtonClicked);
    connect(d->folderButton, &OrbButton::clicked, this, &SelectImageBar::selectFolder);
    connect(slider, &OrbSlider::valueChanged, this, &SelectImageBar::sizeChanged);
    connect(d->searchField, &OrbLineEdit::textChanged, this, &SelectImageBar::filterChanged);
    // Sets the texts, so construction and a language change take the same path.
    retranslate();
}

SelectImageBar::~SelectImageBar() = default;

void SelectImageBar::setDir(const QString &path)
{
    // An empty path only warns: it is still stored and shown, m_dir gets an empty path, and an
    // empty string is emitted.
    if (path.isEmpty())
        qWarning() << "path is Empty!!:" << path;
    // The settings get the path as given, while m_dir and the signal get the cleaned one.
    if (SettingsProvider *settings = SettingsProvider::instance())
        settings->setLibraryPath(path);
    // Shown with the platform's separators, so "C:/pics" reads "C:\pics" on Windows.
    const QString shown = QDir::toNativeSeparators(path);
    d->folderButton->setText(shown);
    // A folder named like markup is shown as named, not read as markup.
    d->folderButton->setToolTip(OrbUtils::plainTextToolTip(shown, d->folderButton));
    // cleanPath turns "/a/b/../c/" into "/a/c".
    const QString folder = path.isEmpty() ? QString() : QDir::cleanPath(path);
    m_dir.setPath(folder);
    emit currentDirChanged(folder);
}

void SelectImageBar::setZoom(int value)
{
    d->zoomBox->slider()->setValue(value);
}

OrbButton *SelectImageBar::backButton() const
{
    return d->backButton;
}

OrbButton *SelectImageBar::folderButton() const
{
    return d->folderButton;
}

LibraryZoomBox *SelectImageBar::zoomBox() const
{
    return d->zoomBox;
}

OrbLineEdit *SelectImageBar::searchField() const
{
    return d->searchField;
}

void SelectImageBar::retranslate()
{
    d->backButton->setText(QCoreApplication::translate("MainWindow_LibraryPage", "Back"));
    d->searchField->setPlaceholderText(
            QCoreApplication::translate("MainWindow_LibraryPage", "Search"));
    d->zoomBox->retranslate();
}

void SelectImageBar::applyStyle()
{
    OrbFrame::applyStyle();
    // Set again after OrbFrame::applyStyle, so this bar's one-pixel bottom line is what stays in
    // effect.
    setBorderWidths(selectBarBorders);
}

void SelectImageBar::selectFolder()
{
    OrbUi *ui = OrbUi::instance();
    // Without the UI controller no dialog opens and the folder stays.
    if (!ui)
        return;
    const QString path = ui->getExistingDirectory(
            QCoreApplication::translate("MainWindow_LibraryPage", "Select folder ..."), QString());
    // An empty path from a cancelled dialog, or the folder already shown, changes nothing: no
    // settings write and no signal.
    if (!path.isEmpty() && QDir(path) != m_dir)
        setDir(path);
}
