// Shows one tool option panel the way the side bar does, attached to a document, and drives
// its drop-downs and spin boxes the way a person does.
#pragma once

#include <QSize>
#include <QVariant>
#include <QWidget>

#include "widgets/orbframe.h"

class AbstractTool;
class Document;
class OrbButton;
class OrbComboBox;
class QSpinBox;

// The side bar's own frame, so the panel stands on the background it is drawn for.
class ToolPanelHost : public OrbFrame
{
public:
    // Takes the panel; with a document, attaches it and loads a fresh picture of the size so the
    // panel sees the picture arrive.
    explicit ToolPanelHost(AbstractTool *panel, Document *document = nullptr,
                           const QSize &pictureSize = QSize());

    AbstractTool *panel() const;
    // Makes the panel's tool current and tells the panel, as the side bar does.
    void selectTool();
    void unselectTool();

    // The panel as the side bar shows it, over the main window's fill.
    QImage shot() const;
};

// The widget as it is drawn, over the main window's fill.
QImage widgetShot(QWidget *widget);
// A two-coloured picture of the size, so that crops, turns and mirrors show in the pixels.
QImage panelTestPicture(const QSize &size);
void loadPicture(Document *document, const QSize &size);
// Chooses the item carrying the data as a click in the drop-down's list does.
bool chooseItem(OrbComboBox *box, const QVariant &data);
// The first button below the widget showing the text, or the icon.
OrbButton *buttonWithText(QWidget *parent, const QString &text);
OrbButton *buttonWithIcon(QWidget *parent, const QString &iconName);
// Replaces the spin box's text as typed and confirms it with Enter.
void typeValue(QSpinBox *box, const QString &text);
