#include "canvas/rendereventfilter.h"

#include "canvas/renderengine.h"

RenderEventFilter::RenderEventFilter(RenderEngine *scene, Document *)
{
    scene->installEventFilter(this);
}
