/*
 * Builds the scrolled form that the developer pages fill in. The constructor sets up the content
 * widget and its QFormLayout. addSection adds a captioned row holding a flow layout, and addButton
 * and addCheckBox put widgets into that layout and wire them to a callback. objectDescription is a
 * free helper that formats an object for display.
 */
#include "service/orbservicepage.h"

#include <QFormLayout>
#include <QWidget>

#include "layouts/orbflowlayout.h"
#include "styles/orbstyle.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

OrbServicePage::OrbServicePage(QWidget *parent)
    : QScrollArea(parent)
{
    // Set on the scroll area so that the content widget and every control added later inherit the
    // 12-pixel font.
    QFont pageFont = font();
    pageFont.setPixelSize(12);
    setFont(pageFont);

    auto *content = new QWidget;
    m_form = new QFormLayout(content);
    setFrameStyle(0);
    // The content widget follows the viewport's width, which lets the flow rows wrap instead of
    // scrolling sideways.
    setWidgetResizable(true);
    setWidget(content);
    // The page shows the window behind it.
    setAutoFillBackground(false);
    // The viewport and the content widget each fill their own background unless told not to, and
    // either one would hide the window behind the page.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

OrbServicePage::~OrbServicePage() = default;

QFormLayout *OrbServicePage::form() const
{
    return m_form;
}

QLayout *OrbServicePage::addSection(const QString &title)
{
    // The layout starts without a parent; addRow installs it in the form, and only after that does
    // parentWidget() return the content widget.
    auto *flow = new OrbFlowLayout(nullptr, QMargins());
    m_form->addRow(titleLabel(title), flow);
    return flow;
}

OrbButton *OrbServicePage::addButton(QLayout *layout, const QString &text,
                                     std::function<void()> action)
{
    // When the layout has been installed, the button gets the content widget as parent straight
    // away; when the layout is null, the button has no parent and the caller owns it.
    auto *button =
            new OrbButton(OrbStyle::WT_Button_Tag, layout ? layout->parentWidget() : nullptr);
    button->setText(text);
    if (layout)
        layout->addWidget(button);
    // With the page as context, the action is disconnected when the page is destroyed, so it never
    // runs against a page that is gone.
    connect(button, &OrbButton::clicked, this, std::move(action));
    return button;
}

OrbButton *OrbServicePage::addCheckBox(QLayout *layout, const QString &text, bool checked,
                                       std::function<void(bool)> action)
{
    auto *box =
            new OrbButton(OrbStyle::WT_Button_CheckBox, layout ? layout->parentWidget() : nullptr);
    box->setCheckable(true);
    box->setText(text);
    box->setCheckedSilently(checked);
    if (layout)
        layout->addWidget(box);
    connect(box, &OrbButton::toggled, this, std::move(action));
    return box;
}

OrbLabel *OrbServicePage::titleLabel(const QString &text)
{
    // The label has no parent until addRow puts it in the form.
    auto *label = new OrbLabel(OrbStyle::WT_Label_Caption);
    label->setText(text);
    return label;
}

QString objectDescription(const QObject *object)
{
    if (!object)
        return QStringLiteral("QObject(0x0)");
    // The address is padded to at least eight hex digits, so 0x1a2b appears as 0x00001a2b.
    const QString address =
            QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(object), 8, 16, QLatin1Char('0'));
    QString geometry;
    if (object->isWidgetType()) {
        const QRect rect = static_cast<const QWidget *>(object)->geometry();
        // Example: a widget at (10, 20) sized 100 by 30 adds ", x:10, y:20, w:100, h: 30".
        geometry = QStringLiteral(", x:%1, y:%2, w:%3, h: %4")
                           .arg(rect.x())
                           .arg(rect.y())
                           .arg(rect.width())
                           .arg(rect.height());
    }
    const QString className = QString::fromLatin1(object->metaObject()->className());
    // A named object puts its name first, as name(Class, 0x…, …); an unnamed one starts with the
    // class, as Class(0x…, …).
    if (!object->objectName().isEmpty())
        return object->objectName() + QLatin1Char('(') + className + QStringLiteral(", ") +
               address + geometry + QLatin1Char(')');
    return className + QLatin1Char('(') + address + geometry + QLatin1Char(')');
}
