// The frame painter plus the content of a button: an icon on one side, a text, an optional
// secondary text beside or below it, and up to two arrows at the right edge, each with its own
// state colours. It lays them out in the frame's content rect, elides texts that do not fit,
// derives the size hints from them and paints them by the widget's animated state.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRectF>
#include <QString>
#include <QtPlugin>

#include "painting/orbframepainter.h"
#include "painting/orbpainting.h"

class OrbIcon;

class OrbButtonPainter : public OrbFramePainter
{
public:
    explicit OrbButtonPainter(QWidget *widget);
    ~OrbButtonPainter() override;

    QString text() const;
    void setText(const QString &text);
    QString secondaryText() const;
    void setSecondaryText(const QString &text);
    // The widget's font, or the painter's own without a widget.
    QFont font() const;
    // "Segoe UI" at the pixel size and weight.
    void setFont(int pixelSize, int weight);
    void setSecondaryFont(const QFont &font);
    void setSecondaryFont(int pixelSize, int weight);

    void setTextAlignment(int alignment);
    // Qt::Horizontal puts the secondary text beside the text, Qt::Vertical below it.
    void setSecondaryTextOrientation(int orientation);
    void setSecondaryTextSpacing(int spacing);
    // The gap between icon, texts and arrow, horizontally and vertically.
    void setSpacing(int spacing);
    // A Qt::Edge: the side of the icon.
    void setIconPosition(int position);
    // An invalid size uses the icon's own.
    void setIconSize(const QSize &size);

    // The icons come from the icon provider, which owns them.
    void setIcon(const QString &name);
    void setIcon(const char *name);
    void setIcon(OrbIcon *icon);
    OrbIcon *icon() const;
    // An icon is set and valid.
    bool hasIcon() const;
    void setColorizeIcon(bool on);
    // Own colours for the icon; switches tinting on.
    void setIconColors(const OrbStateColors &colors);

    OrbStateColors textColors() const;
    void setTextColors(const OrbStateColors &colors);
    void setSecondaryTextColors(const OrbStateColors &colors);
    void setArrowColors(const OrbStateColors &colors);
    // The arrow of unchecked states and the one of checked states.
    void setArrows(const OrbArrowParams &arrow, const OrbArrowParams &checkedArrow);

    // Drops the measured text sizes, for font changes of the widget.
    void invalidateTextLayout();

    QRect iconRect();
    QRect textRect();
    QRect secondaryTextRect();
    QRect arrowRect();

    // Icon, texts and arrow of the given text sizes with the frame's decoration; an invalid size
    // stands for a missing text.
    QSize contentsSizeHint(const QSize &textSize, const QSize &secondarySize);
    QSize sizeHint() override;
    // With a horizontal policy that may shrink, texts count as "..." only.
    QSize minimumSizeHint() override;
    void ensureGeometryIsValid() override;

    void drawButton(OrbPaintContext &context, const OrbWidgetStateAnimator &animator);
    void drawContents(OrbPaintContext &context, const QColor &iconColor, const QColor &textColor,
                      const QColor &secondaryColor, const QColor &arrowColor,
                      OrbPainting::WidgetState state);

protected:
    void geometryChanged() override;
    // Called after the text or the secondary text changed.
    virtual void textChanged(const QString &text);
    virtual void secondaryTextChanged(const QString &text);

private:
    void relayout();
    void remeasure();
    void updateTextSizes();
    void layoutContents(const QRect &content);
    QSize iconExtent() const;
    bool hasArrow() const;
    QSize arrowExtent() const;
    QFontMetrics metricsFor(const QFont &font) const;
    void drawText(QPainter *painter, const QString &text, const QFont &font, const QRectF &rect,
                  const QSize &size, int capExtent, const QColor &color);

    int m_hSpacing = 0;
    int m_vSpacing = 0;
    OrbStateColors m_textColors;
    int m_iconPosition = Qt::LeftEdge;
    OrbIcon *m_icon = nullptr;
    bool m_colorizeIcon = false;
    QSize m_iconSize;
    bool m_iconColorsSet = false;
    OrbStateColors m_iconColors;
    QString m_text;
    QFont m_font;
    int m_textAlignment = Qt::AlignCenter;
    int m_elideMode = Qt::ElideRight;
    QString m_secondaryText;
    QFont m_secondaryFont;
    int m_secondaryTextSpacing = 0;
    bool m_secondaryColorsSet = false;
    OrbStateColors m_secondaryTextColors;
    int m_secondaryTextOrientation = Qt::Vertical;
    OrbArrowParams m_arrow;
    OrbArrowParams m_checkedArrow;
    OrbStateColors m_arrowColors;
    bool m_layoutDirty = true;
    QRect m_iconRect;
    QRectF m_textRect;
    QRectF m_secondaryTextRect;
    QRect m_arrowRect;
    bool m_textSizesValid = false;
    QSize m_textSize;
    QSize m_textElideSize;
    int m_textCapExtent = 0;
    QSize m_secondaryTextSize;
    QSize m_secondaryElideSize;
    int m_secondaryCapExtent = 0;
};

// Widgets that paint with it declare Q_INTERFACES(OrbButtonPainter), so that the painter is found
// behind a plain QWidget pointer (the paint context names such widgets by their text).
#define OrbButtonPainter_iid "com.marlow.orbdesktopapp.OrbButtonPainter"
Q_DECLARE_INTERFACE(OrbButtonPainter, OrbButtonPainter_iid)
