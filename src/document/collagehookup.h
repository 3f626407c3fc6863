// Follows the collage layer that the collage tool hands over: the chosen template decides whether
// the scene shows the collage or the plain picture, and the picture's size.
#pragma once

#include <QObject>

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

private:
    void onSettingChanged(const Collage::Setting &setting);

    Document *const q;
};
