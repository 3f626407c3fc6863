// Placeholder until the scene event routing lands: the filter installed on the scene, passing
// every event on.
#pragma once

#include <QObject>

class Document;
class RenderEngine;

class RenderEventFilter : public QObject
{
    Q_OBJECT

public:
    RenderEventFilter(RenderEngine *scene, Document *document);
};
