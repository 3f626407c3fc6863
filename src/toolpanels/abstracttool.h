// The option panel of one editing tool, shown in the side bar while that tool is current. The side
// bar and the editor page drive every panel through the virtual operations below.
#pragma once

#include <QString>

#include "core/enums.h"
#include "widgets/orbframe.h"

class Document;
class GraphicsObject;

class AbstractTool : public OrbFrame
{
    Q_OBJECT

public:
    // Hidden until the side bar's stack shows it.
    AbstractTool(Enums::Tool type, QWidget *parent = nullptr);

    int type() const;
    Document *document() const;

    virtual void retranslate() = 0;
    // The panel's caption; empty for panels without one.
    virtual QString title() const = 0;
    // Overrides store the pointer through this one, then connect to the document or its scene.
    // It also has showCurrentObject follow the document's selection and its undo history.
    virtual void setDocument(Document *document);
    // Called only by the side bar: the outgoing panel's leave always runs before the incoming
    // panel's enter. Overrides that add work call these first for their log line; the enter
    // also brings showCurrentObject up to date.
    virtual void onSelectedTool();
    virtual void onUnselectedTool();

protected:
    // For overrides that connect to the document: false for a null or the attached document;
    // otherwise drops this panel's connections to the previous document and its scene and
    // stores the new one.
    bool switchDocument(Document *document);
    // The document's current tool is this panel's.
    bool isCurrentTool() const;
    // Panels that show the selected object override this; it does nothing here. Called with the
    // document's current object, null for none, on each change of the selection and each step
    // done, undone or redone while this panel's tool is current, and again on entering the tool
    // or a document: leaving a tool deselects once the next tool is current, and another picture
    // may have opened meanwhile.
    virtual void showCurrentObject(GraphicsObject *object);

private:
    void followSelection();

    const int m_type;
    Document *m_document = nullptr;
    QMetaObject::Connection m_historyFollowing;
};
