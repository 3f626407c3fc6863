// A popup that holds menu items in one row or column: buttons, sub-menu buttons and other
// widgets. Clicking an ordinary item closes the whole popup chain; resting the pointer on an
// item for the hover delay opens that item's sub-menu and closes the other open sub-menus. The
// items can be put into a scroll area.
#pragma once

#include "windows/orbpopup.h"

class QBoxLayout;
class OrbButton;
class OrbPopupMenuButton;
class OrbScrollArea;

class OrbPopupMenu : public OrbPopup
{
    Q_OBJECT

public:
    OrbPopupMenu(int styleType, Qt::Orientation orientation, QWidget *parent = nullptr,
                 ShadowType shadowType = Default, bool noStyle = false);
    explicit OrbPopupMenu(Qt::Orientation orientation = Qt::Vertical, QWidget *parent = nullptr,
                          ShadowType shadowType = Default, bool noStyle = false);
    ~OrbPopupMenu() override;

    void addWidget(QWidget *widget);
    // A button of the style type and icon, styled at once.
    OrbButton *addButton(int styleType, const QString &iconName);
    // A sub-menu item that this menu opens on hover.
    OrbPopupMenuButton *addMenuButton(int styleType, Qt::Edge edge, Qt::Alignment alignment);

    QBoxLayout *itemsLayout() const;
    // Null until scrolling is enabled.
    OrbScrollArea *scrollArea() const;

    void setCloseOnClick(bool close);
    // A theme change sets the theme's delay again.
    void setHoverDelay(int milliseconds);

    // Moves the items into a scroll area of the style type; only the first call does anything.
    void enableScrolling(Qt::Orientations orientations, int styleType);
    // Scrolls to the item now, or when it is hidden, on the first loop turn after the menu shows.
    void ensureWidgetVisible(QWidget *item);

    void applyStyle() override;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class Private;
    Private *d;
};
