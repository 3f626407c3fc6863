// A toolbar button that can drop its text and show only its icon, the text moving to its tooltip.
#pragma once

#include "widgets/orbbutton.h"

class ShrinkableButton : public OrbButton
{
public:
    ShrinkableButton(int styleType, const QString &iconName, QWidget *parent = nullptr);
    ~ShrinkableButton() override;

    void setFullText(const QString &text);
    void setShrunk(bool shrunk);
    bool isShrunk() const;
    // Icon, spacing and full text together: the room the owner must leave to show the text.
    int textWidth() const;

    QSize sizeHint() const override;
    void applyStyle() override;

private:
    void refreshForm();

    bool m_shrunk = false;
    int m_textWidth = 0;
    QString m_fullText;
    QSize m_fullSizeHint;
};
