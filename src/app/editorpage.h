// The picture editor, the middle page of the main window: toolbar on top, the canvas with the
// footer below it, and the side bar with the tool panels on the right. It wires them to each other,
// to the document and to the application's file commands, and routes the editor's hotkeys.
#pragma once

#include <QString>
#include <memory>

#include "core/enums.h"
#include "widgets/orbframe.h"

class Document;
class LayerItemWidget;

class EditorPage : public OrbFrame
{
    Q_OBJECT

public:
    explicit EditorPage(QWidget *parent = nullptr);
    ~EditorPage() override;

    // The application reuses one document, so this connects once; the same document again is a
    // no-op.
    void setDocument(Document *document);
    void onToolToggled(Enums::Tool tool);
    void onLayerItemSelected(LayerItemWidget *row);
    void saveCollage();
    void retranslate();

signals:
    void libraryChanged();
    void fileChanged(QString path);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};
