/*
 * Builds the text tool's panel: a title row, a delimiter, and a scroll area holding an
 * ObjectSettingsProvider set to the text settings type. The provider's text settings panel is
 * looked up once and kept in a guarded pointer. showCurrentObject passes the current object, or
 * null, to that panel.
 */
#include "toolpanels/texttool.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

#include "toolpanels/objectsettingsprovider.h"
#include "toolpanels/textobjectsettings.h"
#include "toolpanels/toolpanellayout.h"
#include "widgets/orblabel.h"
#include "widgets/orbscrollarea.h"

using namespace ToolPanelLayout;

class TextTool::Private
{
public:
    explicit Private(TextTool *panel)
        : titleLabel(ToolPanelLayout::titleLabel(panel))
        , provider(new ObjectSettingsProvider)
    {
        // The type is set before the settings are requested.
        provider->setSettingsType(int(Enums::SettingsType::TextSetting));
        // qobject_cast yields null if the provider returns any other type; showCurrentObject then
        // does nothing.
        textSettings = qobject_cast<TextObjectSettings *>(
                provider->settings(int(Enums::SettingsType::TextSetting)));
    }

    OrbLabel *titleLabel;
    ObjectSettingsProvider *provider;
    // Guarded: the shared panel goes with the first settings provider destroyed.
    QPointer<TextObjectSettings> textSettings;
};

TextTool::TextTool(QWidget *parent)
    : AbstractTool(Enums::Tool::Text, parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("TextTool"));
    QVBoxLayout *layout = panelLayout(this, 0);
    layout->addLayout(row(d->titleLabel, sideMargins(0, 16)));
    layout->addWidget(delimiter(this));
    auto *scrollArea = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default, this);
    // The scroll area takes over the provider widget. Private keeps only a pointer to it and never
    // deletes it.
    scrollArea->setWidget(d->provider);
    scrollArea->setWidgetResizable(true);
    layout->addWidget(scrollArea);
    retranslate();
}

TextTool::~TextTool() = default;

void TextTool::retranslate()
{
    d->titleLabel->setText(QCoreApplication::translate("MainWindow_Tool_Text", "Add Text"));
}

QString TextTool::title() const
{
    return d->titleLabel->text();
}

void TextTool::showCurrentObject(GraphicsObject *object)
{
    // The pointer goes null once the shared panel has been deleted, and the call is then skipped.
    if (d->textSettings)
        d->textSettings->setObject(object);
}
