// The editor page of the main window. For now only the canvas: each document is attached to the
// one view and fitted into it.
#pragma once

#include <QString>

#include "widgets/orbframe.h"

class Document;
class GraphicsViewZoom;

class EditorPage : public OrbFrame
{
    Q_OBJECT

public:
    explicit EditorPage(QWidget *parent = nullptr);
    ~EditorPage() override;

    void setDocument(Document *document);
    void retranslate();

signals:
    void libraryChanged();
    void fileChanged(QString path);

private:
    GraphicsViewZoom *m_zoom;
    Document *m_document = nullptr;
};
