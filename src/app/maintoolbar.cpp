/*
 * Builds the editor's top bar. From left to right it holds the File button, which owns a MainMenu;
 * undo, redo and reset buttons; an exclusive group of tool buttons with an underline tab
 * indicator; and Copy, Save and Save-collage buttons that shrink when the bar is narrow. A tool
 * click goes through onToolButtonToggled, which asks the application to change tool and re-selects
 * the current tool if it refuses. setTool shows a change made elsewhere without requesting one.
 * The undo buttons act on the QUndoGroup that setUndoGroup bound last. Tool clicks only act once
 * setToolPanels has supplied panels. A hotkey is tried on the action buttons, then the tool
 * buttons, then the menu. An application-wide event filter shows a WidgetTip for tool buttons in
 * place of the system tooltip.
 */
#include "app/maintoolbar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QUndoGroup>
#include <QUndoStack>
#include <array>

#include "app/application.h"
#include "app/mainmenu.h"
#include "app/ui.h"
#include "core/hotkey.h"
#include "document/document.h"
#include "graphics/openglcontext.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"
#include "toolpanels/abstracttool.h"
#include "utils/orbexclusivebuttongroup.h"
#include "utils/orblayoututils.h"
#include "widgets/orbbutton.h"
#include "widgets/orbpopupmenubutton.h"
#include "widgets/orbtabindicator.h"
#include "widgets/shrinkablebutton.h"
#include "widgets/widgettip.h"
#include "windows/orbpopupmenu.h"

namespace {

// A dynamic property on each tool button holding its hotkey id as an int; onHotkeyPressed compares
// against it.
const char *const shortcutProperty = "Shortcut";

// context and tip are a translation context and its source text. QT_TRANSLATE_NOOP only marks the
// text for extraction; retranslate translates it at run time.
struct ToolButtonRow
{
    Enums::Tool tool;
    const char *icon;
    HotKey::Id hotkey;
    const char *context;
    const char *tip;
};

// The tool row from left to right. SmartEraser, Retouching and BackgroundChange have panels but
// no button.
constexpr ToolButtonRow toolButtonRows[] = {
        {Enums::Tool::Select, ":/svg/maintools/cursor.svg", HotKey::KI_Select,
         "MainWindow_Tool_SelectObjects",
         QT_TRANSLATE_NOOP("MainWindow_Tool_SelectObjects", "Select Objects")},
        {Enums::Tool::Hand, ":/svg/hand.svg", HotKey::KI_Hand, "MainWindow_Tool_Hand",
         QT_TRANSLATE_NOOP("MainWindow_Tool_Hand", "Hand")},
        {Enums::Tool::SelectionArea, ":/svg/maintools/selection_area.svg",
         HotKey::KI_Selection_Area, "MainWindow_Tool_SelectArea",
         QT_TRANSLATE_NOOP("MainWindow_Tool_SelectArea", "Selection Area")},
        {Enums::Tool::Pen, ":/svg/maintools/draw_raster.svg", HotKey::KI_Pen_Tool,
         "MainWindow_Tool_Draw", QT_TRANSLATE_NOOP("MainWindow_Tool_Draw", "Draw Tool")},
        {Enums::Tool::Draw, ":/svg/maintools/draw_vector.svg", HotKey::KI_Draw_Tool,
         "MainWindow_Tool_Shape", QT_TRANSLATE_NOOP("MainWindow_Tool_Shape", "Add Shape")},
        {Enums::Tool::Text, ":/svg/maintools/text.svg", HotKey::KI_Text, "MainWindow_Tool_Text",
         QT_TRANSLATE_NOOP("MainWindow_Tool_Text", "Add Text")},
        {Enums::Tool::Blur, ":/svg/maintools/blur.svg", HotKey::KI_Blur, "MainWindow_Tool_Blur",
         QT_TRANSLATE_NOOP("MainWindow_Tool_Blur", "Blur")},
        {Enums::Tool::AddImage, ":/svg/maintools/add_image.svg", HotKey::KI_Add_Image,
         "MainWindow_Tool_AddImage", QT_TRANSLATE_NOOP("MainWindow_Tool_AddImage", "Add Image")},
        {Enums::Tool::Filters, ":/svg/maintools/filters.svg", HotKey::KI_Filters,
         "MainWindow_Tool_Filter", QT_TRANSLATE_NOOP("MainWindow_Tool_Filter", "Filters")},
        {Enums::Tool::ImageEnhancement, ":/svg/maintools/image_enhancement.svg",
         HotKey::KI_Image_Enhancement, "MainWindow_Tool_ImageEnhancement",
         QT_TRANSLATE_NOOP("MainWindow_Tool_ImageEnhancement", "Image Enhancement")},
        {Enums::Tool::PhotoFrame, ":/svg/maintools/photo_frame.svg", HotKey::KI_Photo_Frame,
         "MainWindow_Tool_PhotoFrame",
         QT_TRANSLATE_NOOP("MainWindow_Tool_PhotoFrame", "Photo Frame")},
        {Enums::Tool::CollageMaker, ":/svg/maintools/collage_maker.svg", HotKey::KI_Collage_Maker,
         "MainWindow_Tool_Collage", QT_TRANSLATE_NOOP("MainWindow_Tool_Collage", "Collage Maker")},
        {Enums::Tool::Flip, ":/svg/maintools/flip.svg", HotKey::KI_Rotate,
         "MainWindow_Tool_RotateFlip",
         QT_TRANSLATE_NOOP("MainWindow_Tool_RotateFlip", "Rotate and Flip")},
        {Enums::Tool::Resize, ":/svg/maintools/resize.svg", HotKey::KI_Resize,
         "MainWindow_Tool_Resize", QT_TRANSLATE_NOOP("MainWindow_Tool_Resize", "Resize")},
        {Enums::Tool::Crop, ":/svg/maintools/crop.svg", HotKey::KI_Crop, "MainWindow_Tool_Crop",
         QT_TRANSLATE_NOOP("MainWindow_Tool_Crop", "Crop")},
};

Document *currentDocument()
{
    Application *app = Application::instance();
    // Null without an application, and every caller checks for that.
    return app ? app->document() : nullptr;
}

bool effectEngineWorks()
{
    // False without an application or a context, or when the context reports an error; Filters and
    // Image Enhancement are then disabled.
    Application *app = Application::instance();
    OpenGLContext *engine = app ? app->openGLContext() : nullptr;
    return engine && !engine->hasError();
}

// True when the user closed the collage question without an answer.
bool collageQuestionClosed()
{
    Application *app = Application::instance();
    // False without an application, so the guarded signals are still emitted.
    return app && app->maybeApplyCollage();
}

OrbButton *newActionButton(const QString &icon, QWidget *parent)
{
    return new OrbButton(Style::WT_Button_Tool, icon, parent);
}

} // namespace

class MainToolBar::Private
{
public:
    // Keyed by the int value of Enums::Tool. While a tool has no panel here, toggling to or from
    // it changes nothing.
    QMap<int, AbstractTool *> toolPanels;
    // Set only by showToolButtons; refreshMenu reads it.
    bool collageMode = false;
    ShrinkableButton *saveCollageButton = nullptr;
    ShrinkableButton *saveButton = nullptr;
    ShrinkableButton *copyButton = nullptr;
    OrbButton *undoButton = nullptr;
    OrbButton *redoButton = nullptr;
    OrbButton *resetButton = nullptr;
    OrbPopupMenuButton *menuButton = nullptr;
    MainMenu *menu = nullptr;
    OrbExclusiveButtonGroup *toolGroup = nullptr;
    OrbTabIndicator *tabIndicator = nullptr;
    QMap<int, OrbButton *> actionButtons;
    // The parent of every tool button: the event filter's first, cheap test.
    QWidget *toolContainer = nullptr;
    // Becomes null when the group is destroyed, which every undo handler checks.
    QPointer<QUndoGroup> undoGroup;
    // Context of the connections to the bound group; replaced on every binding.
    std::unique_ptr<QObject> undoBinding;

    void updateUndoButtons(bool resetWhenRedoable)
    {
        // resetWhenRedoable is true only at binding time. For example, a freshly bound stack at
        // index 0 with two redo steps enables Reset. The next indexChanged passes false, so Reset
        // then stays on only while something can be undone.
        const bool canUndo = undoGroup && undoGroup->canUndo();
        const bool canRedo = undoGroup && undoGroup->canRedo();
        undoButton->setEnabled(canUndo);
        redoButton->setEnabled(canRedo);
        resetButton->setEnabled(canUndo || (resetWhenRedoable && canRedo));
    }

    // Right-hand buttons, in the order they shrink.
    std::array<ShrinkableButton *, 3> shrinkOrder() const
    {
        // Copy shrinks first and Save collage last; restoring walks this array in reverse.
        return {copyButton, saveButton, saveCollageButton};
    }
};

MainToolBar::MainToolBar(QWidget *parent)
    : OrbFrame(Style::WT_Frame_Bar, parent, true)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("MainToolBar"));
    setBorderWidths(OrbMargins(0, 0, 0, 1));
    setFixedHeight(64);
    setMinimumWidth(1200);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 24, 0);
    layout->setSpacing(12);

    d->menuButton =
            new OrbPopupMenuButton(Style::WT_Button_Push_FileMenu, OrbPopupMenuButton::OpenOnClick,
                                   Qt::BottomEdge, Qt::AlignLeft, this);
    d->menuButton->setPopupOffset(10, 4);
    OrbPopupMenu *popup = d->menuButton->popupMenu();
    popup->setStyleType(Style::WT_Window_DropDown);
    popup->centralWidget()->setMinimumWidth(240);
    d->menu = new MainMenu(this, popup);
    layout->addWidget(d->menuButton);
    // The menu opens on click. Refreshing on toggled(true) sets its items' state before it shows.
    connect(d->menuButton, &OrbButton::toggled, this, [this](bool checked) {
        if (checked)
            refreshMenu();
    });

    auto *undoLayout = new QHBoxLayout;
    undoLayout->setContentsMargins(0, 0, 0, 0);
    undoLayout->setSpacing(4);
    d->undoButton = newActionButton(QStringLiteral(":/svg/undo.svg"), this);
    d->redoButton = newActionButton(QStringLiteral(":/svg/redo.svg"), this);
    d->resetButton = newActionButton(QStringLiteral(":/svg/reset.svg"), this);
    d->actionButtons.insert(HotKey::KI_Undo, d->undoButton);
    d->actionButtons.insert(HotKey::KI_Redo, d->redoButton);
    d->actionButtons.insert(HotKey::KI_Reset, d->resetButton);
    for (OrbButton *button : {d->undoButton, d->redoButton, d->resetButton})
        undoLayout->addWidget(button);
    layout->addLayout(undoLayout);
    // No group is bound yet, so all three buttons start disabled.
    d->updateUndoButtons(false);

    d->toolGroup = new OrbExclusiveButtonGroup(Style::WT_Button_MainToolbarTool, this);
    d->toolContainer = new QWidget(this);
    auto *toolLayout = new QHBoxLayout(d->toolContainer);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(0);
    for (const ToolButtonRow &row : toolButtonRows) {
        // The user data is the tool's int value, and the buttons appear in the order of the table.
        OrbButton *button = d->toolGroup->addButton(int(row.tool), QLatin1String(row.icon));
        button->setProperty(shortcutProperty, int(row.hotkey));
        toolLayout->addWidget(button);
    }
    // These two buttons stay disabled, and onHotkeyPressed passes over a disabled button.
    if (!effectEngineWorks()) {
        buttonByTool(Enums::Tool::Filters)->setEnabled(false);
        buttonByTool(Enums::Tool::ImageEnhancement)->setEnabled(false);
    }
    // Selecting silently emits no toggled, so construction asks for no tool change.
    d->toolGroup->setCurrentUserDataSilently(int(Enums::Tool::Select));
    layout->addWidget(d->toolContainer);
    layout->addStretch();
    d->tabIndicator =
            new OrbTabIndicator(d->toolContainer, d->toolGroup, OrbTabIndicator::Underline);

    auto *rightGroup = new QWidget(this);
    auto *rightLayout = new QHBoxLayout(rightGroup);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(4);
    d->copyButton = new ShrinkableButton(Style::WT_Button_Push_Green_Outline,
                                         QStringLiteral(":/svg/copy.svg"), rightGroup);
    d->saveButton = new ShrinkableButton(OrbStyle::WT_Button_Push, QStringLiteral(":/svg/save.svg"),
                                         rightGroup);
    d->saveCollageButton = new ShrinkableButton(OrbStyle::WT_Button_Push,
                                                QStringLiteral(":/svg/save.svg"), rightGroup);
    for (ShrinkableButton *button : {d->copyButton, d->saveButton, d->saveCollageButton})
        rightLayout->addWidget(button);
    // Save stays off until a group binding or updateSaveEnabled turns it on. Save collage shows
    // only in collage mode.
    d->saveButton->setEnabled(false);
    d->saveCollageButton->hide();
    layout->addWidget(rightGroup);

    connect(d->toolGroup, &OrbExclusiveButtonGroup::toggled, this,
            &MainToolBar::onToolButtonToggled);
    // The menu's signals go through emitGuarded. Save collage is emitted unguarded, and the Save
    // button does its own guarding in onSaveButtonClicked.
    connect(d->menu, &MainMenu::saveClicked, this,
            [this] { emitGuarded(&MainToolBar::saveClicked); });
    connect(d->menu, &MainMenu::saveAsClicked, this,
            [this] { emitGuarded(&MainToolBar::saveAsClicked); });
    connect(d->menu, &MainMenu::flattenClicked, this,
            [this] { emitGuarded(&MainToolBar::flattenClicked); });
    connect(d->saveButton, &OrbButton::clicked, this, &MainToolBar::onSaveButtonClicked);
    connect(d->saveCollageButton, &OrbButton::clicked, this, &MainToolBar::saveCollageClicked);
    connect(d->copyButton, &OrbButton::clicked, this,
            [this] { emitGuarded(&MainToolBar::copyClicked); });
    // Every resize re-decides which right-hand buttons are shrunk.
    connect(this, &OrbWidget::resized, this, &MainToolBar::updateButtonShrink);

    // The undo buttons act on whatever group is bound when they are clicked.
    connect(d->undoButton, &OrbButton::clicked, this, [this] {
        if (d->undoGroup)
            d->undoGroup->undo();
    });
    connect(d->redoButton, &OrbButton::clicked, this, [this] {
        if (d->undoGroup)
            d->undoGroup->redo();
    });
    // After confirmation, setIndex(0) undoes every command of the active stack, which leaves them
    // all redoable.
    connect(d->resetButton, &OrbButton::clicked, this, [this] {
        Ui *ui = Ui::instance();
        if (!d->undoGroup || !ui || !ui->askResetAll())
            return;
        // The group may have gone while the question was open.
        if (d->undoGroup && d->undoGroup->activeStack())
            d->undoGroup->activeStack()->setIndex(0);
    });

    // Installed on the application object, so eventFilter sees the events of every object in the
    // process.
    QCoreApplication::instance()->installEventFilter(this);
    MainToolBar::applyStyle();
}

MainToolBar::~MainToolBar() = default;

void MainToolBar::setTool(Enums::Tool tool)
{
    // Silent, so it emits no toggled and requests no tool change, but the right-hand buttons and
    // the menu still follow the new tool.
    d->toolGroup->setCurrentUserDataSilently(int(tool));
    showToolButtons(tool);
}

void MainToolBar::setToolPanels(const QMap<int, AbstractTool *> &panels)
{
    d->toolPanels = panels;
}

void MainToolBar::setUndoGroup(QUndoGroup *group)
{
    // A null group is ignored and the previous binding stays.
    if (!group)
        return;
    d->undoGroup = group;
    // Destroying the old context ends its connections to the previous group before the new ones
    // are made.
    d->undoBinding = std::make_unique<QObject>();
    QObject *context = d->undoBinding.get();
    d->updateUndoButtons(true);
    connect(group, &QUndoGroup::cleanChanged, context, [this](bool clean) {
        const Document *document = currentDocument();
        // A temporary file keeps Save on even when clean. For example, clean=true on a temporary
        // file enables Save, while clean=true on any other file disables it.
        d->saveButton->setEnabled((document && document->isTemporaryFile()) || !clean);
    });
    connect(group, &QUndoGroup::activeStackChanged, context, [this](QUndoStack *stack) {
        // A null active stack leaves the buttons as they are.
        if (stack)
            d->updateUndoButtons(false);
    });
    connect(group, &QUndoGroup::indexChanged, context, [this] { d->updateUndoButtons(false); });
}

void MainToolBar::updateSaveEnabled()
{
    const Document *document = currentDocument();
    // Unlike the cleanChanged handler, this uses isModified alone, so it turns Save off for an
    // unmodified temporary file.
    d->saveButton->setEnabled(document && document->isModified());
}

void MainToolBar::disableSave()
{
    d->saveButton->setEnabled(false);
}

bool MainToolBar::onHotkeyPressed(int id)
{
    // An undo, redo or reset hotkey is consumed even while its button is disabled.
    if (OrbButton *action = d->actionButtons.value(id)) {
        if (action->isEnabled())
            emit action->clicked();
        return true;
    }
    const QList<QPointer<OrbButton>> buttons = d->toolGroup->buttons();
    for (const QPointer<OrbButton> &button : buttons) {
        // A button that is already checked or disabled is passed over, so the current tool's
        // hotkey falls through to the menu. setChecked fires the group's toggled signal and so
        // runs onToolButtonToggled.
        if (button && button->property(shortcutProperty).toInt() == id && !button->isChecked() &&
            button->isEnabled()) {
            button->setChecked(true);
            return true;
        }
    }
    return d->menu->onHotkeyPressed(id);
}

void MainToolBar::retranslate()
{
    d->menuButton->setText(QCoreApplication::translate("MainWindow_MainToolbar", "File"));
    d->menu->retranslate();
    d->undoButton->setToolTip(QCoreApplication::translate("MainWindow_MainToolbar", "Undo"));
    d->redoButton->setToolTip(QCoreApplication::translate("MainWindow_MainToolbar", "Redo"));
    d->resetButton->setToolTip(
            QCoreApplication::translate("MainWindow_MainToolbar", "Reset all changes"));
    for (const ToolButtonRow &row : toolButtonRows) {
        // A tool in the table with no button in the group is skipped.
        if (OrbButton *button = buttonByTool(row.tool))
            button->setToolTip(QCoreApplication::translate(row.context, row.tip));
    }
    d->copyButton->setFullText(QCoreApplication::translate("MainWindow_MainToolbar", "Copy"));
    d->saveButton->setFullText(QCoreApplication::translate("MainWindow_MainToolbar", "Save"));
    d->saveCollageButton->setFullText(
            QCoreApplication::translate("MainWindow_MainToolbar", "Save collage"));
    // After the new texts have reached the layouts.
    QTimer::singleShot(0, this, &MainToolBar::updateButtonShrink);
}

OrbButton *MainToolBar::buttonByTool(Enums::Tool tool) const
{
    return d->toolGroup->buttonByUserData(int(tool));
}

bool MainToolBar::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the process passes here; one pointer test lets all but the tool buttons'
    // go on at once.
    if (watched->parent() != d->toolContainer)
        return OrbFrame::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Only Leave and ToolTip events are handled; all others pass on unchanged.
    if (type != QEvent::Leave && type != QEvent::ToolTip)
        return OrbFrame::eventFilter(watched, event);
    auto *button = qobject_cast<OrbButton *>(watched);
    if (!button || !d->toolGroup->buttons().contains(button))
        return OrbFrame::eventFilter(watched, event);

    WidgetTip *tip = WidgetTip::currentTip();
    const bool tipShown = tip && tip->isVisible();
    // If a tip is visible when the pointer leaves a tool button, it is shown again for that
    // button, and the Leave event still passes on.
    if (type == QEvent::Leave) {
        if (tipShown)
            tip->showForWidget(button);
        return OrbFrame::eventFilter(watched, event);
    }
    // A visible tip is reused. Otherwise a new one is created, with the toolbar as its parent.
    if (!tipShown)
        tip = new WidgetTip(Style::WT_Window_Tooltip, this);
    tip->showForWidget(button);
    // Our tip replaces the system one, which would otherwise show beside it.
    return true;
}

void MainToolBar::applyStyle()
{
    OrbFrame::applyStyle();
    if (const OrbStyle *style = currentStyle())
        d->tabIndicator->setColor(style->color(Style::CL_Accent_Line));
    // The radius and thickness are set even when there is no style.
    d->tabIndicator->setRadius(3);
    d->tabIndicator->setThickness(3);
}

void MainToolBar::onToolButtonToggled(OrbButton *button, const QVariant &userData)
{
    Document *document = currentDocument();
    if (!button || !document)
        return;
    const auto tool = Enums::Tool(userData.toInt());
    AbstractTool *currentPanel = d->toolPanels.value(int(document->tool()));
    AbstractTool *newPanel = d->toolPanels.value(int(tool));
    // With either panel missing, this returns before asking for a change and emits nothing.
    if (!currentPanel || !newPanel)
        return;
    Application *app = Application::instance();
    // On refusal, setTool silently re-checks the button of the document's current tool. Without an
    // application the change goes ahead.
    if (app && !app->changeTool(newPanel)) {
        setTool(document->tool());
        return;
    }
    showToolButtons(tool);
    // Emitted only once the change has been accepted.
    emit toolToggled(tool);
}

void MainToolBar::showToolButtons(Enums::Tool tool)
{
    d->collageMode = tool == Enums::Tool::CollageMaker;
    d->saveCollageButton->setVisible(d->collageMode);
    d->copyButton->setVisible(!d->collageMode);
    d->saveButton->setVisible(!d->collageMode);
    // As the menu opens: a tool change the document makes must not offer Save for a picture
    // without changes.
    refreshMenu();
}

void MainToolBar::updateButtonShrink()
{
    const auto fits = [this] {
        // The bar fits when its width reaches the layout's size hint.
        return width() >= sizeHint().width();
    };
    const std::array<ShrinkableButton *, 3> order = d->shrinkOrder();
    for (ShrinkableButton *button : order) {
        // Shrink pass: each shrink re-lays out the bar before the next test, so sizeHint reflects
        // it and no more buttons shrink than needed.
        if (!button->isShrunk() && !fits()) {
            button->setShrunk(true);
            OrbUtils::updateGeometryRecursive(this);
        }
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        ShrinkableButton *button = *it;
        // Restore pass, in reverse order. A button is restored when the width allows its text on
        // top of the size hint. For example, width 1300, size hint 1250 and text width 40 gives
        // 1300 ≥ 1290, so the button is restored.
        if (!button->isShrunk() || width() < button->textWidth() + sizeHint().width())
            continue;
        button->setShrunk(false);
        OrbUtils::updateGeometryRecursive(this);
        // The text width can be less than what the full button adds; a restore that leaves the
        // toolbar too narrow would be undone by the next resize and redone by this loop.
        if (!fits()) {
            button->setShrunk(true);
            OrbUtils::updateGeometryRecursive(this);
            break;
        }
    }
}

void MainToolBar::refreshMenu()
{
    const Document *document = currentDocument();
    d->menu->setSaveAsEnabled(!d->collageMode);
    // Collage mode turns off Save As, Save and Flatten. Outside it, Save needs a modified document
    // and Flatten needs canFlatten.
    d->menu->setSaveEnabled(!d->collageMode && document && document->isModified());
    d->menu->setFlattenEnabled(!d->collageMode && document && document->canFlatten());
}

void MainToolBar::onSaveButtonClicked()
{
    // The collage question comes first; when it is closed without an answer, nothing is saved.
    if (collageQuestionClosed())
        return;
    const Document *document = currentDocument();
    // A temporary file is always sent to Save As.
    if (document && document->isTemporaryFile()) {
        emit saveAsClicked();
        return;
    }
    Ui *ui = Ui::instance();
    if (!ui)
        return;
    // Only answers 2 and 3 act; any other value does nothing.
    switch (ui->askSaveOverwrite(QLatin1String("showDialogSaveFile"))) {
    case 2:
        ui->showSaveDialog();
        break;
    case 3:
        emit saveClicked();
        break;
    default:
        break;
    }
}

void MainToolBar::emitGuarded(void (MainToolBar::*signal)())
{
    // signal is a pointer to a parameterless signal of this class, emitted only when the collage
    // question was not closed.
    if (!collageQuestionClosed())
        emit(this->*signal)();
}
