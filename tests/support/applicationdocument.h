// The application's own document with a scene, for tests of what works through
// Application::document (filter tiles, the blur layer's strokes).
#pragma once

#include <QImage>
#include <memory>

class Document;
class UndoHistory;
class WorkplaceView;

class ApplicationDocument
{
public:
    ApplicationDocument();
    // The next document replaces this one while the view still stands.
    ~ApplicationDocument();

    Document *document() const;
    UndoHistory *history() const;
    WorkplaceView *view() const;
    // The picture as saving would write it.
    QImage render() const;

private:
    std::unique_ptr<WorkplaceView> m_view;
};
