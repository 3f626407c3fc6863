// The base of the developer pages of a service window: a scrolled form whose rows are sections
// of buttons and check boxes, drawn on the window behind it.
#pragma once

#include <QScrollArea>
#include <functional>

class QFormLayout;
class QLayout;
class OrbButton;
class OrbLabel;

class OrbServicePage : public QScrollArea
{
    Q_OBJECT

public:
    explicit OrbServicePage(QWidget *parent = nullptr);
    ~OrbServicePage() override;

    QFormLayout *form() const;

    // A form row of a title and a flow layout, which is returned for the row's buttons.
    QLayout *addSection(const QString &title);
    // A button that calls action on every click; added to layout unless it is null.
    OrbButton *addButton(QLayout *layout, const QString &text, std::function<void()> action);
    // A check box that starts in checked without a toggled() and calls action on every toggle.
    OrbButton *addCheckBox(QLayout *layout, const QString &text, bool checked,
                           std::function<void(bool)> action);

    // The caption label of a row.
    static OrbLabel *titleLabel(const QString &text);

private:
    QFormLayout *m_form;
};

// How the service pages name an object: name, class, address and, for a widget, its geometry.
QString objectDescription(const QObject *object);
