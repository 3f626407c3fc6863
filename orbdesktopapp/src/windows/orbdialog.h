// The framework's window-modal dialog: a frameless window with a title bar, a content frame that
// derived dialogs fill and a footer of buttons registered under small integer indexes. Clicking
// a button ends the dialog with its index; closing it any other way ends it with 0.
#pragma once

#include <memory>

#include "windows/orbwindow.h"

class QBoxLayout;
class OrbButton;

class OrbDialog : public OrbWindow
{
    Q_OBJECT

public:
    OrbDialog(int styleType, WindowParams params = WindowParams(), QWidget *parent = nullptr,
              ShadowType shadowType = Default, bool noStyle = false);
    ~OrbDialog() override;

    // Null, and nothing registered, when the footer's layout is not a box layout.
    QWidget *addButton(int index, OrbButton *button, bool isDefault = false, bool atStart = false);
    QWidget *button(int index) const;
    QWidget *defaultButton() const;
    QWidget *contentWidget() const;
    QWidget *footer() const;
    QBoxLayout *footerLayout() const;

    // Blocks until the dialog hides; 0 at once when it is already executing.
    virtual int exec(ShowStrategy strategy = CenteredOnParent);
    virtual void open(ShowStrategy strategy = CenteredOnParent);
    virtual void done(int result);

    bool event(QEvent *event) override;
    void setVisible(bool visible) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};
