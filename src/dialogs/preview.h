// The new-image dialog's preview: a label whose picture shows over the checkerboard, so
// transparent parts of a new picture read as transparent.
#pragma once

#include <QLabel>

class Preview : public QLabel
{
    Q_OBJECT

public:
    explicit Preview(QWidget *parent = nullptr);

    // The part of the label the pixmap covers, in the label's coordinates; empty without one.
    QRect pixmapRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
