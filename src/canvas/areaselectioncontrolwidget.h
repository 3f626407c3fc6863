// The area selection's bar: remove, cut and copy the selected pixels, also by Delete, Ctrl+X and
// Ctrl+C anywhere in the window. It only emits; the area selection acts.
#pragma once

#include <memory>

#include "canvas/abstractcontrolwidget.h"

class OrbButton;

class AreaSelectionControlWidget : public AbstractControlWidget
{
    Q_OBJECT

public:
    explicit AreaSelectionControlWidget(QAbstractScrollArea *view);
    ~AreaSelectionControlWidget() override;

    void retranslate();
    // Centred above the rect with a 12-pixel gap, on whole scene units.
    void updatePosition() override;

    OrbButton *removeButton() const;
    OrbButton *cutButton() const;
    OrbButton *copyButton() const;

signals:
    void removed();
    void cuted();
    void copied();

private:
    class Private;
    std::unique_ptr<Private> d;
};
