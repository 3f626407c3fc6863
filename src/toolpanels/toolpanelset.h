// The editor's tool panels as one set: created in the order the side bar lists them, and attached
// to a document together with the panel chooser for selected objects.
#pragma once

class Document;
class ObjectSettingsProvider;
class QWidget;
class SideBar;

namespace ToolPanelSet {

// The filter and enhancement panels render through OpenGL and exist only where its context started.
bool openGLWorks();

// Creates every panel with the given parent and registers it with the side bar, which shows the
// select panel afterwards.
void create(SideBar *sideBar, QWidget *parent);

// Gives the objects list and the chooser the document, the document the side bar's current tool,
// the filter panel the document's filters, and every panel the document, in the side bar's order.
void attach(const SideBar *sideBar, Document *document, ObjectSettingsProvider *provider);

} // namespace ToolPanelSet
