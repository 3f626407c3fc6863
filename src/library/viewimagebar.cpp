/*
 * Builds the viewer's top bar from a table of nine button looks indexed by ButtonId, a title
 * label, a size label and the zoom box, laid out in three groups. The slider's value changes leave
 * as zoomChanged, while setZoom writes to the slider without one. Escape, plus and minus act
 * through the close button and the slider's page steps. Texts and tooltips are set only in
 * retranslate, which the constructor calls once and which sets them again on each later call.
 */
#include "library/viewimagebar.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/hotkey.h"
#include "library/libraryimagereader.h"
#include "library/libraryzoombox.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbslider.h"

namespace {

constexpr int sizeLabelType = 1083;
// Must equal the number of ButtonId values (0 to 8): the look table, the button array and the
// bound in button() all depend on it.
constexpr int buttonCount = 9;
constexpr OrbMargins viewBarBorders(0, 0, 0, 1);

// One row of the look table, holding the style type and an optional icon resource path; a null
// icon builds a button without one, as for Edit.
struct ButtonLook
{
    int styleType;
    const char *icon;
};

// By button id.
constexpr ButtonLook buttonLooks[buttonCount] = {
        {Style::WT_Button_Push_Gray_Filled, ":/svg/cancel.svg"},
        {Style::WT_Button_ViewerBar, nullptr},
        {Style::WT_Button_Tool, ":/svg/info.svg"},
        {Style::WT_Button_Tool, ":/svg/print.svg"},
        {Style::WT_Button_Tool, ":/svg/remove.svg"},
        {Style::WT_Button_Tool, ":/svg/left.svg"},
        {Style::WT_Button_Tool, ":/svg/right.svg"},
        {Style::WT_Button_Tool, ":/svg/rotate/left.svg"},
        {Style::WT_Button_Tool, ":/svg/rotate/right.svg"},
};

// Puts the key in spaced parentheses after the text: withKey("Print", "K") gives "Print ( K )".
QString withKey(const QString &text, const QString &key)
{
    return text + QStringLiteral(" ( ") + key + QStringLiteral(" )");
}

// Uses the text that hotkeyText gives for a configurable hotkey id.
QString withHotkey(const QString &text, int id)
{
    return withKey(text, hotkeyText(id));
}

} // namespace

// The pointers are not owned here: each widget goes into the bar's layouts in the constructor and
// so becomes a Qt child of the bar.
class ViewImageBar::Private
{
public:
    OrbLabel *titleLabel = nullptr;
    OrbLabel *sizeLabel = nullptr;
    LibraryZoomBox *zoomBox = nullptr;
    // The constructor fills every entry, so button() and retranslate never meet a null one after
    // construction.
    OrbButton *buttons[buttonCount] = {};
};

ViewImageBar::ViewImageBar(QWidget *parent)
    : OrbFrame(Style::WT_Frame_Bar, parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("ViewImageBar"));
    setBorderWidths(viewBarBorders);
    d->titleLabel = new OrbLabel(Style::WT_Label_Caption);
    d->titleLabel->setTextFormat(Qt::PlainText);
    // A long name must not widen the bar, and with it the window, past the screen.
    d->titleLabel->setElideMode(Qt::ElideRight);
    d->titleLabel->setText(QStringLiteral("Project name 123"));
    d->sizeLabel = new OrbLabel(sizeLabelType);
    d->sizeLabel->setText(QStringLiteral("1920x1080"));
    d->zoomBox = new LibraryZoomBox;
    OrbSlider *slider = d->zoomBox->slider();
    // Zoom is in percent, with the same 10 to 1000 bounds the viewer's setZoom clamps to; plus and
    // minus move it by the page step of 10.
    slider->setRange(10, 1000);
    slider->setValue(10);
    slider->setPageStep(10);
    for (int id = 0; id < buttonCount; ++id) {
        const ButtonLook &look = buttonLooks[id];
        // A button with an icon gets the resource path as a QString; one without gets only its
        // style type.
        d->buttons[id] = look.icon ? new OrbButton(look.styleType, QString::fromLatin1(look.icon))
                                   : new OrbButton(look.styleType);
    }

    // Each of the three groups below gets stretch 1, so they share the bar's spare width equally.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 12, 24, 12);
    layout->setSpacing(0);
    auto *left = new QHBoxLayout;
    left->setSpacing(16);
    left->addWidget(d->buttons[Close]);
    auto *labels = new QVBoxLayout;
    labels->setSpacing(0);
    labels->addWidget(d->titleLabel);
    labels->addWidget(d->sizeLabel);
    left->addLayout(labels);
    // Keeps the close button and the labels at the left edge of their group.
    left->addStretch();
    auto *middle = new QHBoxLayout;
    middle->setSpacing(4);
    // Within this group the order on screen follows this list, not the id order.
    for (const int id : {Previous, Next, RotateLeft, RotateRight})
        middle->addWidget(d->buttons[id]);
    auto *right = new QHBoxLayout;
    right->setSpacing(8);
    // Pushes the zoom box and the tool buttons to the right edge of their group.
    right->addStretch();
    right->addWidget(d->zoomBox);
    for (const int id : {Information, Print, Edit, Delete})
        right->addWidget(d->buttons[id]);
    layout->addLayout(left, 1);
    layout->addLayout(middle, 1);
    layout->addLayout(right, 1);

    connect(slider, &OrbSlider::valueChanged, this, &ViewImageBar::zoomChanged);
    // Window shortcuts: they act only while the bar shows.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape emits the close button's clicked signal, so whatever is connected to that button
    // handles it as it would a click.
    connect(escape, &QShortcut::activated, this, [this] { emit d->buttons[Close]->clicked(); });
    auto *zoomIn = new QShortcut(QKeySequence(Qt::Key_Plus), this);
    // A page step changes the value by 10 and so emits zoomChanged; at either end of the range the
    // value stays and nothing is emitted.
    connect(zoomIn, &QShortcut::activated, this,
            [slider] { slider->triggerAction(QAbstractSlider::SliderPageStepAdd); });
    auto *zoomOut = new QShortcut(QKeySequence(Qt::Key_Minus), this);
    connect(zoomOut, &QShortcut::activated, this,
            [slider] { slider->triggerAction(QAbstractSlider::SliderPageStepSub); });
    // Runs last, because it writes to all nine buttons and to the zoom box.
    retranslate();
}

ViewImageBar::~ViewImageBar() = default;

OrbButton *ViewImageBar::button(int id) const
{
    // An id outside 0 to 8 gives null rather than reading past the array.
    return id >= 0 && id < buttonCount ? d->buttons[id] : nullptr;
}

void ViewImageBar::setFile(const QString &path)
{
    // completeBaseName drops only the last suffix: "a.b.jpg" shows as "a.b".
    d->titleLabel->setText(QFileInfo(path).completeBaseName());
    // The label reads width x height, for example "1920x1080".
    const QSize size = LibraryImageReader(path).shownSize();
    // A file that tells no size shows none.
    d->sizeLabel->setText(size.isValid()
                                  ? QStringLiteral("%0x%1").arg(size.width()).arg(size.height())
                                  : QString());
}

void ViewImageBar::setZoom(int zoom)
{
    d->zoomBox->slider()->setValueSilently(zoom);
}

LibraryZoomBox *ViewImageBar::zoomBox() const
{
    return d->zoomBox;
}

OrbLabel *ViewImageBar::titleLabel() const
{
    return d->titleLabel;
}

OrbLabel *ViewImageBar::sizeLabel() const
{
    return d->sizeLabel;
}

void ViewImageBar::retranslate()
{
    // Close and Edit carry text; the other seven buttons carry only tooltips that name their key.
    d->buttons[Close]->setText(QCoreApplication::translate("MainWindow_LibraryPage", "Close"));
    d->buttons[Edit]->setText(QCoreApplication::translate("MainWindow_LibraryPage", "Edit"));
    d->buttons[Information]->setToolTip(
            withHotkey(QCoreApplication::translate("MainWindow_LibraryPage", "Image information"),
                       HotKey::KI_InfoImage));
    d->buttons[Print]->setToolTip(withHotkey(
            QCoreApplication::translate("MainWindow_LibraryPage", "Print"), HotKey::KI_Print));
    d->buttons[Delete]->setToolTip(withHotkey(
            QCoreApplication::translate("MainWindow_LibraryPage", "Delete current image"),
            HotKey::KI_Delete));
    // Previous and Next show fixed key characters instead of a configurable hotkey.
    d->buttons[Previous]->setToolTip(
            withKey(QCoreApplication::translate("MainWindow_LibraryPage", "Previous image"),
                    QString(QChar(0x2190))));
    d->buttons[Next]->setToolTip(
            withKey(QCoreApplication::translate("MainWindow_LibraryPage", "Next image"),
                    QString(QChar(0x2192))));
    d->buttons[RotateLeft]->setToolTip(
            withHotkey(QCoreApplication::translate("MainWindow_LibraryPage", "Rotate left"),
                       HotKey::KI_RotateLeft));
    d->buttons[RotateRight]->setToolTip(
            withHotkey(QCoreApplication::translate("MainWindow_LibraryPage", "Rotate right"),
                       HotKey::KI_RotateRight));
    d->zoomBox->retranslate();
}

void ViewImageBar::applyStyle()
{
    // The border widths are set again after the base's style pass, so the bar keeps its own
    // widths.
    OrbFrame::applyStyle();
    setBorderWidths(viewBarBorders);
}
