// The option panel of one editing tool, shown in the side bar while that tool is current. The side
// bar and the editor page drive every panel through the virtual operations below.
#pragma once

#include <QString>

#include "core/enums.h"
#include "widgets/orbframe.h"

class Document;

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
    virtual void setDocument(Document *document);
    // Called only by the side bar: the outgoing panel's leave always runs before the incoming
    // panel's enter. Overrides that add work call these first for their log line.
    virtual void onSelectedTool();
    virtual void onUnselectedTool();

protected:
    // For overrides that connect to the document: false for a null or the attached document;
    // otherwise drops this panel's connections to the previous document and its scene and
    // stores the new one.
    bool switchDocument(Document *document);

private:
    const int m_type;
    Document *m_document = nullptr;
};
