// Follows the collage layer that the collage tool hands over: the chosen template decides whether
// the scene shows the collage or the plain picture, the picture's size and the file the document
// edits.
#pragma once

#include <QObject>

#include "document/collagefile.h"

class Document;
class GraphicsCollageLayer;

namespace Collage {
struct Setting;
}

class CollageHookup : public QObject
{
    Q_OBJECT

public:
    explicit CollageHookup(Document *document);

    void setLayer(GraphicsCollageLayer *layer);
    // A template other than the plain picture is chosen: the collage is what the scene shows.
    bool isShown() const;
    void setShown(bool shown);
    CollageFile *file() { return &m_file; }

private:
    void onSettingChanged(const Collage::Setting &setting);
    void onRenderedRectChanged();
    // The size a save of the shown collage writes.
    void reportCollageSize(bool fitToView);

    Document *const q;
    CollageFile m_file;
};
