// The framework's single-line text field: framed and coloured by the frame painter from the
// theme, with an optional icon at the left, small widgets inside its right end (the clear button
// is one), a password mode that shows the text only while the field has focus, and a size hint
// measured in characters.
#pragma once

#include <QLineEdit>

#include "eventfilters/orbcanclearfocusonclickoutside.h"
#include "painting/orbframepainter.h"
#include "styles/orbstyleable.h"

class OrbButton;

class OrbLineEdit : public QLineEdit,
                    public OrbFramePainter,
                    public OrbStyleable,
                    public OrbCanClearFocusOnClickOutside
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    explicit OrbLineEdit(int styleType, QWidget *parent = nullptr);
    ~OrbLineEdit() override;

    // Creates the clear button once; later calls change nothing. With clearOnCancel the Cancel
    // key clears the text as well.
    void setClearButtonEnabled(bool clearOnCancel);
    OrbButton *clearButton() const;
    // Re-parents the widget into the edit's right end, stacked inwards from the right edge in the
    // order added. The widget is expected to be an OrbWidget, whose visibility changes are seen.
    QWidget *addRightWidget(QWidget *widget);
    void setRightWidgetsSpacing(int spacing);
    // The text is masked while the field has no focus.
    void setPasswordMode(bool on);
    bool passwordMode() const;
    // An unknown name leaves the field without icon.
    void setIcon(const QString &name);
    bool hasIcon() const;
    void setIconMargins(const QMargins &margins);
    void setIconColors(const OrbStateColors &colors);
    // Size hints in theme characters rather than the text's width.
    void setStyleWidthHint(bool on);

    void setMargins(const OrbMargins &margins) override;
    void setPadding(const OrbMargins &padding) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void applyStyle() override;

    // Both bases name these; the widget's are meant.
    using QWidget::update;

signals:
    // Declared for owners that show a validity state; nothing here emits it.
    void isValidChanged(bool valid);
    void focused();
    void focusLost();
    void cancelPressed();

protected:
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Private;
    Private *d;
};
