/*
 * Hosts one tool panel in a bar frame and drives widgets as a user would. The constructor attaches
 * the document before loading the picture, and panel() finds the panel again among the children.
 * selectTool and unselectTool call the panel and set the document's tool in opposite orders. Shots
 * render onto the style's window fill at the widget's pixel ratio.
 */
#include "support/toolpanelhost.h"

#include <QPainter>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "document/document.h"
#include "painting/orbicon.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"
#include "toolpanels/abstracttool.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"

ToolPanelHost::ToolPanelHost(AbstractTool *panel, Document *document, const QSize &pictureSize)
    : OrbFrame(Style::WT_Frame_Bar)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    panel->setVisible(true);
    resize(320, 720);
    if (document) {
        panel->setDocument(document);
        if (pictureSize.isValid())
            loadPicture(document, pictureSize);
    }
}

AbstractTool *ToolPanelHost::panel() const
{
    return findChild<AbstractTool *>();
}

void ToolPanelHost::selectTool()
{
    if (Document *document = panel()->document())
        document->setTool(Enums::Tool(panel()->type()));
    panel()->onSelectedTool();
}

void ToolPanelHost::unselectTool()
{
    panel()->onUnselectedTool();
    if (Document *document = panel()->document())
        document->setTool(Enums::Tool::Select);
}

QImage ToolPanelHost::shot() const
{
    // render needs a non-const widget, though drawing leaves the host unchanged.
    return widgetShot(const_cast<ToolPanelHost *>(this));
}

QImage widgetShot(QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    // The buffer is sized in device pixels and tagged with the ratio: a 320 by 720 widget at ratio
    // 2 renders into 640 by 1440 pixels.
    QImage image(widget->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    const OrbStyle *style = currentStyle();
    // Gray stands in when no style is current.
    image.fill(style ? style->color(Style::CL_Window_Fill) : QColor(Qt::gray));
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QImage panelTestPicture(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    QPainter painter(&picture);
    // (height + 2) / 3 rounds a third up: for 5 by 7 the yellow block is 3 by 3 in the top-left
    // corner.
    painter.fillRect(0, 0, (size.width() + 1) / 2, (size.height() + 2) / 3, QColor(250, 240, 20));
    return picture;
}

void loadPicture(Document *document, const QSize &size)
{
    document->createProject(QStringLiteral("/tmp/panel.png"), panelTestPicture(size), false);
}

bool chooseItem(OrbComboBox *box, const QVariant &data)
{
    auto *item = qobject_cast<OrbButton *>(box->items().value(data));
    if (!item)
        return false;
    // An item reports its choice a turn after it is checked.
    item->setChecked(true);
    // Gives the item up to 2000 ms to report; false if the data never becomes current.
    return QTest::qWaitFor([box, data] { return box->currentData() == data; }, 2000);
}

OrbButton *buttonWithText(QWidget *parent, const QString &text)
{
    const QList<OrbButton *> buttons = parent->findChildren<OrbButton *>();
    for (OrbButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

OrbButton *buttonWithIcon(QWidget *parent, const QString &iconName)
{
    const QList<OrbButton *> buttons = parent->findChildren<OrbButton *>();
    for (OrbButton *button : buttons) {
        // A button may have no icon, so it is checked before its name is read.
        if (button->icon() && button->icon()->name() == iconName)
            return button;
    }
    return nullptr;
}

void typeValue(QSpinBox *box, const QString &text)
{
    // Selecting everything first makes the typed text replace the old value instead of adding to
    // it.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Enter);
}
