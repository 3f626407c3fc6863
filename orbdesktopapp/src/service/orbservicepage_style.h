// The base of a service page that shows one theme: its text and fill colours with their overlays
// and a sample of each widget type. An application fills the hooks with its own roles and types.
#pragma once

#include <QColor>
#include <QPointer>

#include "service/orbservicepage.h"

class QGridLayout;
class OrbStyle;

class OrbServicePage_Style : public OrbServicePage
{
    Q_OBJECT

public:
    explicit OrbServicePage_Style(OrbStyle *style, QWidget *parent = nullptr);
    ~OrbServicePage_Style() override;

    OrbStyle *style() const;
    // Paints the page in the theme's window colour and runs the hooks in order.
    void fill();

    OrbLabel *titleLabel(const QString &text) const;
    // An invalid colour shows the text in the theme's text colour.
    OrbLabel *textLabel(const QString &text, const QColor &color) const;
    OrbLabel *colorLabel(const QString &text, const QColor &color) const;
    OrbButton *sampleButton(int styleType, const QString &text,
                            const QString &iconName = QString()) const;
    // A row of the colour (laid over the page colour) with the theme's overlays on it.
    void addColorRow(QGridLayout *grid, const QString &name, const QColor &color) const;

protected:
    virtual void addTextColors();
    virtual void addFillColors();
    virtual void addOtherColors();
    virtual void addWidgets();

private:
    QPointer<OrbStyle> m_style;
};
