// The framework's multi-line plain text field: framed and coloured by the frame painter from the
// theme like the line edit. In automatic-height mode its height hint follows the document, so a
// layout grows and shrinks it with the text.
#pragma once

#include <QPlainTextEdit>

#include "painting/orbframepainter.h"
#include "styles/orbstyleable.h"

class OrbPlainTextEdit : public QPlainTextEdit, public OrbFramePainter, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    explicit OrbPlainTextEdit(int styleType, QWidget *parent = nullptr);
    ~OrbPlainTextEdit() override;

    // Off at start. On: preferred size policy and a height hint that follows the document; off:
    // expanding size policy and Qt's own hint.
    bool autoHeight() const;
    void setAutoHeight(bool on);

    QSize sizeHint() const override;
    // In automatic-height mode the height hint is also the least height, so the edit shrinks to a
    // single line.
    QSize minimumSizeHint() const override;

    void applyStyle() override;

    // Both bases name it; the widget's is meant.
    using QWidget::update;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void geometryInvalidated() override;

private:
    class Private;
    Private *d;
};
