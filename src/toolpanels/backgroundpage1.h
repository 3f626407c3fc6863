// Step 1 of the background change: how the foreground is selected (automatically, by brush or
// by lasso). Options only; "Continue" moves on to step 2.
#pragma once

#include <QWidget>

class ExpandableBox;
class IntSelector;
class OrbButton;

class BackgroundPage1 : public QWidget
{
    Q_OBJECT

public:
    explicit BackgroundPage1(QWidget *parent = nullptr);

    void retranslate();

signals:
    void next();

private:
    OrbButton *m_autoSelectButton;
    ExpandableBox *m_brushBox;
    IntSelector *m_brushSize;
    IntSelector *m_smoothness;
    ExpandableBox *m_lassoBox;
    OrbButton *m_resetButton;
    OrbButton *m_continueButton;
};
