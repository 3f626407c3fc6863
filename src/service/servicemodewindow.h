// The hidden developer window of the maintenance mode: the program's inner state and every
// message and dialog for inspection, on tabs. The current tab and the geometry are kept across
// runs.
#pragma once

#include "windows/orbwindow.h"

class OrbServicePage_Dialogs;
class OrbTabWidget;

class ServiceModeWindow : public OrbWindow
{
    Q_OBJECT

public:
    explicit ServiceModeWindow(QWidget *parent = nullptr);
    ~ServiceModeWindow() override;

    OrbTabWidget *tabWidget() const;

    void restoreSavedGeometry() override;
    void saveGeometryToSettings() override;

private:
    void addPage(OrbTabWidget *tabs, QWidget *page, const QString &title);
    QWidget *createStylesPage();
    QWidget *createUndoPage();
    void addApplicationDialogs(OrbServicePage_Dialogs *page);

    OrbTabWidget *m_tabs;
};
