// The colour editor of the panels and the new-image dialog: an optional caption, a pipette that
// picks from the canvas, preset swatches chosen by the panel, and a current-colour button that
// opens the colour dialog. Whatever way the user picks, selected() reports it.
#pragma once

#include <QColor>

#include "widgets/interfaceselector.h"

class ColorButton;
class ColorDialog;
class OrbButton;
class OrbExclusiveButtonGroup;
class OrbLabel;
class PipetteDialog;
class QHBoxLayout;

class ColorSelector : public InterfaceSelector
{
    Q_OBJECT

public:
    explicit ColorSelector(Qt::Orientation orientation, QWidget *parent = nullptr);

    void addColor(const QColor &color);
    // Shows the colour without emitting anything.
    void setColor(const QColor &color);
    // Shows the colour and reports it as the user's choice.
    void selectColor(const QColor &color);
    QColor color() const;
    void setPipetteVisible(bool visible);
    // 0 places the colour dialog beside the side bar; anything else is an
    // OrbWindow::ShowStrategy.
    void setDialogPosition(int strategy);
    // How the editor's side bar is found: it belongs to the tool panels, a floor above, and the
    // application sets the finder at start-up. Without one the dialog opens at the origin.
    static void setSideBarFinder(QWidget *(*finder)());
    void setSpacing(int spacing);

    ColorDialog *colorDialog() const;
    PipetteDialog *pipette() const;

    // Anything that is no colour sets an invalid one.
    void loadValue(QVariant value) override;
    void setTitle(const QString &text) override;

signals:
    void selected(QColor color);

private:
    void openDialog();

    int m_dialogPosition = 0;
    OrbLabel *m_caption;
    OrbButton *m_pipetteButton;
    ColorButton *m_currentButton;
    ColorDialog *m_dialog;
    PipetteDialog *m_pipette;
    QHBoxLayout *m_presetRow;
    OrbExclusiveButtonGroup *m_presetGroup;
    QColor m_color;
};
