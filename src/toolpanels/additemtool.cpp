/*
 * Builds a two-page stack: the source page at index 0, for files, webcam shots and the way to the
 * stickers, and the sticker browser at index 1. Signals from the pages become additions to
 * whichever document is attached when they arrive. The sticker page always hands back to the
 * source page, after an addition or on back. The object settings provider receives the selected
 * object only when it is an image or a sticker.
 */
#include "toolpanels/additemtool.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "dialogs/camerasystem.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "toolpanels/abstractsettings.h"
#include "toolpanels/objectsettingsprovider.h"
#include "toolpanels/selectitemwidget.h"
#include "toolpanels/stickerstackedwidget.h"

AddItemTool::AddItemTool(QWidget *parent)
    : AbstractTool(Enums::Tool::AddImage, parent)
    , m_settingsProvider(new ObjectSettingsProvider(this))
    , m_pages(new QStackedWidget(this))
    , m_sourcePage(new SelectItemWidget(m_pages, m_settingsProvider))
    , m_stickerPage(new StickerStackedWidget)
{
    setObjectName(QStringLiteral("AddItemTool"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pages->addWidget(m_sourcePage);
    m_pages->addWidget(m_stickerPage);
    layout->addWidget(m_pages);

    // Each addition acts on the document attached at that moment.
    connect(m_sourcePage, &SelectItemWidget::addImage, this, [this](const QString &path) {
        if (document())
            document()->addImageFile(path);
    });
    connect(m_sourcePage, &SelectItemWidget::imageCaptured, this, [this](const QImage &image) {
        if (document())
            document()->addImage(image, Enums::ImageSource::WebCam, QString());
    });
    connect(m_stickerPage, &StickerStackedWidget::addSticker, this, [this](const QString &path) {
        if (document())
            document()->addSticker(path);
        // Goes back to the source page even when no document took the sticker.
        m_pages->setCurrentIndex(0);
    });
    connect(m_stickerPage, &StickerStackedWidget::buttonBackClick, this,
            [this] { m_pages->setCurrentIndex(0); });
}

void AddItemTool::retranslate()
{
    m_sourcePage->retranslate();
    m_stickerPage->retranslate();
}

QString AddItemTool::title() const
{
    return QString();
}

void AddItemTool::onSelectedTool()
{
    AbstractTool::onSelectedTool();
    // The camera list is read each time the tool is entered, so a camera that appears later is
    // noticed on the next entry.
    m_sourcePage->setWebcamEnabled(!CameraSystem::instance()->availableCameras().isEmpty());
}

void AddItemTool::showEvent(QShowEvent *event)
{
    AbstractTool::showEvent(event);
    // Each show starts on the source page, whichever page was open before.
    m_pages->setCurrentIndex(0);
}

void AddItemTool::showCurrentObject(GraphicsObject *object)
{
    // A drawing-type value that holds no number reads as enumeration value 0 through enumValueOf.
    const auto kind =
            object ? enumValueOf<Enums::DrawingType>(object->value(PropertyKey::DrawingType))
                   : Enums::DrawingType::NonDrawing;
    const bool imageOrSticker =
            kind == Enums::DrawingType::ImageDrawing || kind == Enums::DrawingType::StickerDrawing;
    // Any other kind, or no object, hands null to the provider.
    m_settingsProvider->setObject(imageOrSticker ? object : nullptr);
}
