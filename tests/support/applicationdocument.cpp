/*
 * Gives a test a fresh application document whose render engine draws into a view this object
 * owns. The accessors read Application's current document on every call, so they follow whatever
 * document is current.
 */
#include "support/applicationdocument.h"

#include "app/application.h"
#include "canvas/workplaceview.h"
#include "document/document.h"

ApplicationDocument::ApplicationDocument()
    : m_view(std::make_unique<WorkplaceView>())
{
    Application::instance()->createDocument()->createRenderEngine(m_view.get());
}

ApplicationDocument::~ApplicationDocument()
{
    Application::instance()->createDocument();
}

Document *ApplicationDocument::document() const
{
    return Application::instance()->document();
}

UndoHistory *ApplicationDocument::history() const
{
    return document()->undoHistory();
}

WorkplaceView *ApplicationDocument::view() const
{
    return m_view.get();
}

QImage ApplicationDocument::render() const
{
    return document()->renderToPixmap(QRectF()).toImage();
}
