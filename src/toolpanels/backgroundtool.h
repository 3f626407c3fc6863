// The background change tool's panel: two steps, selecting the foreground and choosing the new
// background. Options only: nothing here reaches the document, the scene or the undo history.
#pragma once

#include "toolpanels/abstracttool.h"

class BackgroundPage1;
class BackgroundPage2;
class OrbButton;
class OrbIconLabel;
class OrbLabel;
class QStackedWidget;

class BackgroundTool : public AbstractTool
{
    Q_OBJECT

public:
    explicit BackgroundTool(QWidget *parent = nullptr);

    void retranslate() override;
    QString title() const override;

private:
    void showStep(int step);

    OrbLabel *m_titleLabel;
    OrbLabel *m_stepLabel;
    OrbButton *m_backButton;
    QStackedWidget *m_steps;
    BackgroundPage1 *m_page1;
    BackgroundPage2 *m_page2;
    OrbIconLabel *m_stepCounter;
};
