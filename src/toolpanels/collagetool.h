// The Collage Maker's panel: the gallery of collage templates, the frame colour and the frame
// size. Every change of a collage is a step on the history's collage stack, which is active while
// the tool is current; the collage ends flattened into the picture or thrown away.
#pragma once

#include <QList>

#include "graphics/collagetemplates.h"
#include "toolpanels/abstracttool.h"

class CollageTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit CollageTool(QWidget *parent = nullptr);
    // The gallery offers these templates, the first being the one that means no collage.
    CollageTool(const QList<Collage::Setting> &templates, QWidget *parent);
    ~CollageTool() override;

    void retranslate() override;
    QString title() const override;
    void setDocument(Document *document) override;
    void onSelectedTool() override;
    void onUnselectedTool() override;

    // The template now applied; the plain picture's when no collage is in progress.
    Collage::Setting currentSetting() const;
    // Flattens a collage in progress into the picture as one step of the main stack.
    void applyCollage();
    // Drops the collage and its steps.
    void resetCollage();
    // Asks before a switch to no collage would drop collage steps.
    void applyTemplate(const QString &key);

private:
    void onProjectCreated();
    void showDefaultTemplate();

    class Private;
    Private *const d;
};
