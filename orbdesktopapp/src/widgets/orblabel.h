// The framework's label: takes font, colour, alignment and wrapping from the theme by style type,
// elides plain text that does not fit (showing the whole text as its tooltip unless it has one of
// its own), can wrap text at any character, and fades to the theme's disabled opacity when
// disabled.
#pragma once

#include <QLabel>

#include "styles/orbstyleable.h"

class OrbLabel : public QLabel, public OrbStyleable
{
    Q_OBJECT
    Q_INTERFACES(OrbStyleable)

public:
    explicit OrbLabel(int styleType, QWidget *parent = nullptr);
    // Style type 7, the default label.
    explicit OrbLabel(QWidget *parent = nullptr);
    ~OrbLabel() override;

    Qt::TextElideMode elideMode() const;
    void setElideMode(Qt::TextElideMode mode);

    bool wrapAnywhere() const;
    void setWrapAnywhere(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

    void applyStyle() override;

signals:
    // After the text changed, whichever of QLabel's text setters changed it (utils/orbhooks).
    void textChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Private;
    Private *d;
};
