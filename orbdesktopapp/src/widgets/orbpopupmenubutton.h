// A checkable button that owns a popup menu and opens it beside itself on a chosen edge: on a
// click, on hover or only when its owner asks. The button shows checked while its popup is open.
#pragma once

#include <QPoint>
#include <memory>

#include "widgets/orbbutton.h"

class OrbPopupMenu;

class OrbPopupMenuButton : public OrbButton
{
    Q_OBJECT

public:
    enum OpenMode {
        OpenOnClick = 0,
        OpenOnHover = 1,
        // No trigger of its own: a popup menu opens its sub-menu buttons itself.
        OpenByOwner = 2,
    };

    OrbPopupMenuButton(int styleType, int openMode = OpenOnClick,
                       Qt::Edge popupEdge = Qt::BottomEdge,
                       Qt::Alignment popupAlignment = Qt::AlignLeft, QWidget *parent = nullptr,
                       bool noStyle = false);
    ~OrbPopupMenuButton() override;

    OrbPopupMenu *popupMenu() const;
    void showPopup();
    // The result of closing; false when the popup was not visible.
    bool hidePopup();
    bool isPopupVisible() const;
    // Closes a shown popup, then deletes every widget of its items layout.
    void clearPopup();
    // Theme changes no longer touch an offset set here.
    void setPopupOffset(int x, int y);

    void applyStyle() override;

signals:
    // For owners; the button's own opening path does not emit it.
    void showPopupRequested(bool *allow);

protected:
    bool event(QEvent *event) override;

    // Called before the popup opens; clearing the flag keeps it closed.
    virtual void aboutToShowPopup(bool *allow);
    // Called after the popup has hidden.
    virtual void popupHidden();

private:
    void showPopup(bool animated);

    class Private;
    std::unique_ptr<Private> d;
};
