/*
 * Builds the photo frame panel: a title, the frame type buttons taken from a FrameSettings, and
 * that FrameSettings itself, whose edits go to onChangedValue. setDocument keeps the scene frame
 * layer's object. Each projectCreated from the document runs reset, which writes the defaults and
 * a size derived from the picture straight into that object, then hands it to the settings. Later
 * edits become property changes in the document's undo history.
 */
#include "toolpanels/photoframetool.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "canvas/renderengine.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/graphicsframelayer.h"
#include "graphics/graphicsitem.h"
#include "toolpanels/framesettings.h"
#include "toolpanels/toolpanellayout.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

using namespace ToolPanelLayout;

class PhotoFrameTool::Private
{
public:
    explicit Private(PhotoFrameTool *q)
        : titleLabel(ToolPanelLayout::titleLabel(q))
        , frameSettings(new FrameSettings(q))
    {}

    OrbLabel *titleLabel;
    FrameSettings *frameSettings;
};

PhotoFrameTool::PhotoFrameTool(QWidget *parent)
    : AbstractTool(Enums::Tool::PhotoFrame, parent)
    , d(new Private(this))
{
    setObjectName(QStringLiteral("PhotoFrameTool"));
    QVBoxLayout *layout = panelLayout(this, 16);
    layout->addLayout(row(d->titleLabel, sideMargins()));
    QHBoxLayout *types = hbox(QMargins(20, 0, 24, 0), 4);
    // The settings' type group buttons are laid out in this panel's row; null entries are skipped.
    for (const QPointer<OrbButton> &button : d->frameSettings->typeGroup()->buttons()) {
        if (button)
            types->addWidget(button);
    }
    layout->addLayout(types);
    layout->addWidget(delimiter(this));
    layout->addWidget(d->frameSettings, 1);

    connect(d->frameSettings, &AbstractSettings::changedValue, this,
            &PhotoFrameTool::onChangedValue);
    retranslate();
}

PhotoFrameTool::~PhotoFrameTool()
{
    delete d;
}

void PhotoFrameTool::retranslate()
{
    d->titleLabel->setText(
            QCoreApplication::translate("MainWindow_Tool_PhotoFrame", "Photo Frame"));
    d->frameSettings->retranslate();
}

QString PhotoFrameTool::title() const
{
    return d->titleLabel->text();
}

void PhotoFrameTool::setDocument(Document *document)
{
    if (!switchDocument(document))
        return;
    RenderEngine *scene = document->renderEngine();
    // Null when the scene or its frame layer is missing; reset and onChangedValue then do nothing.
    m_frameObject = scene && scene->frameLayer() ? scene->frameLayer()->object() : nullptr;
    connect(document, &Document::projectCreated, this, &PhotoFrameTool::reset);
}

void PhotoFrameTool::reset()
{
    qDebug() << "PhotoFrameTool::reset";
    RenderEngine *scene = document() ? document()->renderEngine() : nullptr;
    if (!m_frameObject || !scene || !scene->rootItem())
        return;
    QHash<QLatin1String, QVariant> properties = FrameSettings::defaultValues();
    // The picture's own size: the scene rectangle holds a margin around it.
    const QSizeF picture = scene->rootItem()->size();
    const int shorterSide = int(qMin(picture.width(), picture.height()));
    // Integer steps: a 1200 by 900 picture has a shorter side of 900, 900 / 3 = 300 and 300 / 5 =
    // 60, so Size is 60.0; 1000 by 700 gives 233 and then 46.
    properties.insert(PropertyKey::Size, double(shorterSide / 3 / 5));
    // Written straight to the object, so the reset is not an undo step.
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it)
        m_frameObject->setValue(it.key(), it.value());
    d->frameSettings->setObject(m_frameObject);
}

void PhotoFrameTool::onChangedValue(QLatin1String key, const QVariant &value)
{
    if (!m_frameObject || !document())
        return;
    const QVariant current = m_frameObject->value(key);
    qDebug() << key << value << current;
    const bool noFrame = m_frameObject->value(PropertyKey::FrameType).toInt() == 0;
    const bool emptyPreset =
            m_frameObject->value(PropertyKey::FramePreset).toString() == notFramePath();
    UndoHistory *history = document()->undoHistory();
    // Choosing frame type 0 or 1 while the object has type 0 and the empty preset adds no step.
    if (key == PropertyKey::FrameType && noFrame && value.toInt() <= 1 && value.toInt() >= 0 &&
        emptyPreset)
        return;
    // Picking a real preset while the type is 0 first pushes FrameType 1, and then the preset
    // change below.
    if (key == PropertyKey::FramePreset && noFrame && value.toString() != notFramePath())
        history->pushPropertyChange(m_frameObject, PropertyKey::FrameType, 1);
    history->pushPropertyChange(m_frameObject, key, value);
}
