/*
 * Builds the rotate and flip panel and turns its controls into document edits. The quarter-turn
 * and flip buttons push undo steps at once. The straighten selector only moves the angle of the
 * canvas's rotate preview until Apply, or a double-click on the canvas while Apply is on, pushes a
 * straightening step and returns the selector to 0. The preview is looked up in each new
 * document's render engine and shown in place of the picture and frame while this tool is
 * selected. Every action first checks for a document, so a press made before one is set does
 * nothing.
 */
#include "toolpanels/rotatefliptool.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "canvas/renderengine.h"
#include "canvas/rotatepreview.h"
#include "document/document.h"
#include "document/undohistory.h"
#include "graphics/graphicsframelayer.h"
#include "theme/style.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

using namespace ToolPanelLayout;

namespace {

// A caption over a row of two buttons.
QVBoxLayout *rotateFlipBlock(OrbLabel *caption, OrbButton *first, OrbButton *second)
{
    // Caption and button row are 8 px apart. The two buttons sit 4 px apart with no margins of
    // their own, so the block's side margins frame both.
    QVBoxLayout *block = vbox(sideMargins(), 8);
    block->addWidget(caption);
    QHBoxLayout *buttons = hbox(QMargins(), 4);
    buttons->addWidget(first);
    buttons->addWidget(second);
    block->addLayout(buttons);
    return block;
}

} // namespace

RotateFlipTool::RotateFlipTool(QWidget *parent)
    : AbstractTool(Enums::Tool::Flip, parent)
    , m_titleLabel(titleLabel(this))
    , m_rotateLabel(new OrbLabel(CaptionLabel, this))
    , m_rotateLeftButton(iconButton(Style::WT_Button_Push_Gray_Filled,
                                    QStringLiteral(":/svg/rotate/left.svg"), this))
    , m_rotateRightButton(iconButton(Style::WT_Button_Push_Gray_Filled,
                                     QStringLiteral(":/svg/rotate/right.svg"), this))
    , m_flipLabel(new OrbLabel(CaptionLabel, this))
    , m_flipVerticalButton(iconButton(Style::WT_Button_Push_Gray_Filled,
                                      QStringLiteral(":/svg/flip/vertical.svg"), this))
    , m_flipHorizontalButton(iconButton(Style::WT_Button_Push_Gray_Filled,
                                        QStringLiteral(":/svg/flip/horizon.svg"), this))
    , m_straightenSelector(new IntSelector(this))
    , m_applyButton(new OrbButton(OrbStyle::WT_Button_Push, this))
{
    setObjectName(QStringLiteral("RotateFlipTool"));
    // The straightening angle runs from -45 to 45 degrees and starts at 0 without a signal, so
    // building the panel neither moves the preview nor enables Apply.
    m_straightenSelector->setType(IntSelector::Degree);
    m_straightenSelector->setCenteredMode(1);
    m_straightenSelector->setMinimum(-45);
    m_straightenSelector->setMaximum(45);
    m_straightenSelector->setValueSilently(0);
    m_applyButton->setIcon(QStringLiteral(":/svg/apply.svg"));
    // Apply stays off until the angle leaves 0; the valueChanged handler below is what turns it
    // on.
    m_applyButton->setEnabled(false);

    QVBoxLayout *layout = panelLayout(this, 16);
    layout->addLayout(row(m_titleLabel, sideMargins()));
    layout->addLayout(rotateFlipBlock(m_rotateLabel, m_rotateLeftButton, m_rotateRightButton));
    layout->addWidget(delimiter(this));
    layout->addLayout(rotateFlipBlock(m_flipLabel, m_flipHorizontalButton, m_flipVerticalButton));
    layout->addWidget(delimiter(this));
    layout->addLayout(row(m_straightenSelector, QMargins(20, 0, 20, 0)));
    layout->addLayout(row(m_applyButton, sideMargins()));
    layout->addStretch();

    // The buttons act only on a document, so they are connected here once and look it up.
    connect(m_rotateLeftButton, &OrbButton::clicked, this, [this] { rotate(0); });
    // The left button passes 0 and the right button 1 to rotate, which hands the value unchanged
    // to the undo history.
    connect(m_rotateRightButton, &OrbButton::clicked, this, [this] { rotate(1); });
    connect(m_flipHorizontalButton, &OrbButton::clicked, this, [this] { flip(true, false); });
    connect(m_flipVerticalButton, &OrbButton::clicked, this, [this] { flip(false, true); });
    // Any angle change moves the preview. Apply is usable for every angle but 0: -3 or 12 enables
    // it, and going back to 0 disables it.
    connect(m_straightenSelector, &IntSelector::valueChanged, this, [this](int value) {
        updateAngle();
        m_applyButton->setEnabled(value != 0);
    });
    connect(m_applyButton, &OrbButton::clicked, this, &RotateFlipTool::applyStraighten);
    retranslate();
}

void RotateFlipTool::retranslate()
{
    m_titleLabel->setText(
            QCoreApplication::translate("MainWindow_Tool_RotateFlip", "Rotate and Flip"));
    m_rotateLabel->setText(QCoreApplication::translate("MainWindow_Tool_RotateFlip", "Rotate"));
    m_flipLabel->setText(QCoreApplication::translate("MainWindow_Tool_RotateFlip", "Flip"));
    m_straightenSelector->setTitle(
            QCoreApplication::translate("MainWindow_Tool_RotateFlip", "Straighten"));
    m_applyButton->setText(QCoreApplication::translate("MainWindow_Tool_RotateFlip", "Apply"));
}

QString RotateFlipTool::title() const
{
    return m_titleLabel->text();
}

void RotateFlipTool::setDocument(Document *document)
{
    // When switchDocument returns false the method stops, leaving the preview and connections as
    // they were.
    if (!switchDocument(document))
        return;
    // Cleared first, so a document whose engine has no rotate preview keeps none from the previous
    // document.
    m_preview = nullptr;
    if (RenderEngine *scene = document->renderEngine()) {
        m_preview = qobject_cast<RotatePreview *>(scene->control(RenderEngine::RotatePreviewId));
        // A double-click on the canvas applies the straightening, but only while this panel is
        // visible and Apply is enabled, that is, the angle is not 0. It goes through the button's
        // clicked signal, which reaches applyStraighten.
        connect(scene, &RenderEngine::doubleClicked, this, [this] {
            if (isVisible() && m_applyButton->isEnabled())
                emit m_applyButton->clicked();
        });
    }
    // A new project re-runs the selection steps when Flip is the document's current tool, so the
    // new picture starts at angle 0 with the preview shown.
    connect(document, &Document::projectCreated, this, [this] {
        if (AbstractTool::document()->tool() == Enums::Tool::Flip)
            onSelectedTool();
    });
}

void RotateFlipTool::onSelectedTool()
{
    AbstractTool::onSelectedTool();
    // Each selection starts level: Apply off, the selector back to 0, and the preview put in place
    // of the picture.
    m_applyButton->setEnabled(false);
    m_straightenSelector->setValue(0);
    setPreviewShown(true);
}

void RotateFlipTool::onUnselectedTool()
{
    setPreviewShown(false);
}

void RotateFlipTool::setPreviewShown(bool shown)
{
    // Without a preview or a document there is nothing to swap. The root item and the frame layer
    // are checked one by one, since a scene may lack either.
    if (!m_preview || !document())
        return;
    m_preview->setVisible(shown);
    RenderEngine *scene = document()->renderEngine();
    if (scene->rootItem())
        scene->rootItem()->setVisible(!shown);
    if (scene->frameLayer())
        scene->frameLayer()->setVisible(!shown);
}

void RotateFlipTool::updateAngle()
{
    // The preview takes the selector's integer degrees as a double, so 12 becomes 12.0.
    if (m_preview)
        m_preview->setAngle(double(m_straightenSelector->value()));
}

void RotateFlipTool::rotate(int direction)
{
    if (!document())
        return;
    // The quarter turn becomes an undo step at once, and the preview is then given the current
    // straightening angle again.
    document()->undoHistory()->pushRotate(direction);
    updateAngle();
}

void RotateFlipTool::flip(bool horizontal, bool vertical)
{
    // A flip with no document is dropped without any message.
    if (document())
        document()->undoHistory()->pushFlip(horizontal, vertical);
}

void RotateFlipTool::applyStraighten()
{
    if (!document())
        return;
    // Only now does the previewed angle become an undo step; pushStraighten takes no angle from
    // the panel. The selector then goes back to 0, so after 12 degrees are applied the next
    // straightening starts from 0.
    document()->undoHistory()->pushStraighten();
    m_straightenSelector->setValue(0);
}
