// Placeholder until the document lands: the tool state, the scene and the file drop that the
// canvas and its items call.
#pragma once

#include <QObject>
#include <memory>

#include "document/enums.h"

class QGraphicsView;
class RenderEngine;
class UndoHistory;

class Document : public QObject
{
    Q_OBJECT

public:
    Document();
    ~Document() override;

    Enums::Tool tool() const;
    void setTool(Enums::Tool tool);

    void addImageFile(const QString &path);

    void createRenderEngine(QGraphicsView *view);
    RenderEngine *renderEngine() const;
    UndoHistory *undoHistory() const;

signals:
    void changedTool(Enums::Tool tool);

private:
    Enums::Tool m_tool = Enums::Tool::None;
    RenderEngine *m_renderEngine = nullptr;
    std::unique_ptr<UndoHistory> m_undoHistory;
};
