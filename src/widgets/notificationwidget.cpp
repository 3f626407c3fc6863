/*
 * Builds a dialog with a centred message, a check-box row and footer buttons with ids 1 to 3;
 * button 2 and the check-box row start hidden, and Return emits button 3's clicked signal.
 * execRemembered first consults the settings: a stored 2 or 3 is returned without showing
 * anything, and any other stored value is removed. Otherwise it fills and shows a dialog with the
 * error icon, waits for its result, and stores that result only when it is 2 or 3 and the check
 * box is ticked.
 */
#include "widgets/notificationwidget.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/settingsprovider.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

namespace {

// Button 1 and closing without a choice are never stored, so those answers lead to the question
// again next time.
bool isRememberedAnswer(int answer)
{
    return answer == 2 || answer == 3;
}

} // namespace

NotificationWidget::NotificationWidget(QWidget *parent)
    : OrbDialog(OrbStyle::WT_Window_Notification, WindowParams(), parent, Custom_D2D_Compatible,
                false)
{
    setTitleIcon(QStringLiteral(":/svg/messagebox-info.svg"));
    setAttribute(Qt::WA_TranslucentBackground);

    auto *content = new QVBoxLayout(contentWidget());
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);

    auto *messageRow = new QHBoxLayout;
    messageRow->setContentsMargins(16, 24, 16, 24);
    messageRow->setSpacing(0);
    m_messageLabel = new OrbLabel(Style::WT_Label_Message, contentWidget());
    m_messageLabel->setAlignment(Qt::AlignCenter);
    messageRow->addWidget(m_messageLabel);
    content->addLayout(messageRow);

    m_checkBoxRow = new QWidget(contentWidget());
    m_checkBox = new OrbButton(OrbStyle::WT_Button_CheckBox, m_checkBoxRow);
    // The check-box look does not make the button checkable by itself.
    m_checkBox->setCheckable(true);
    auto *checkRow = new QHBoxLayout(m_checkBoxRow);
    checkRow->setContentsMargins(32, 0, 0, 0);
    checkRow->setSpacing(0);
    checkRow->addWidget(m_checkBox);
    content->addWidget(m_checkBoxRow);

    addButton(1, new OrbButton(Style::WT_Button_Push_Gray_Outline));
    addButton(2, new OrbButton(Style::WT_Button_Push_Gray_Outline));
    button(2)->hide();
    auto *third = new OrbButton(OrbStyle::WT_Button_Push);
    addButton(3, third);

    auto *returnKey = new QShortcut(Qt::Key_Return, this);
    connect(returnKey, &QShortcut::activated, third, &OrbButton::clicked);

    setObjectName(QStringLiteral("NotificationWidget"));
    m_checkBoxRow->hide();
}

NotificationWidget::~NotificationWidget() = default;

QWidget *NotificationWidget::checkBoxRow() const
{
    return m_checkBoxRow;
}

OrbButton *NotificationWidget::checkBox() const
{
    return m_checkBox;
}

OrbLabel *NotificationWidget::messageLabel() const
{
    return m_messageLabel;
}

int NotificationWidget::execRemembered(QWidget *parent, const QString &message,
                                       const QString &button1Text, const QString &button2Text,
                                       const QString &button3Text, QLatin1String settingsKey,
                                       const QString &checkBoxText)
{
    SettingsProvider *settings = SettingsProvider::instance();
    const QString key(settingsKey);
    // The settings file is the user's to edit: a stray value must not answer every later
    // question, so anything but a rememberable answer means ask, and it goes.
    if (settings && settings->contains(key)) {
        bool ok = false;
        // A stored "3" reads as 3; text such as "yes" fails the conversion and, like a stored 1,
        // is removed.
        const int remembered = settings->value(key).toInt(&ok);
        if (ok && isRememberedAnswer(remembered))
            return remembered;
        settings->remove(key);
    }

    NotificationWidget dialog(parent);
    // Replaces the info icon set by the constructor.
    dialog.setTitleIcon(QStringLiteral(":/svg/messagebox-error.svg"));
    dialog.messageLabel()->setText(message);
    const auto footerButton = [&dialog](int index) {
        return qobject_cast<OrbButton *>(dialog.button(index));
    };
    footerButton(1)->setText(button1Text);
    footerButton(2)->setText(button2Text);
    // Button 2 and the check-box row are hidden by the constructor, so both are shown here.
    footerButton(2)->show();
    footerButton(3)->setText(button3Text);
    dialog.checkBox()->setText(checkBoxText);
    dialog.checkBoxRow()->show();

    const int result = dialog.exec(CenteredOnParent);
    // Without a settings provider nothing is read or stored, and every call shows the dialog.
    if (settings && isRememberedAnswer(result) && dialog.checkBox()->isChecked())
        settings->setValue(key, result);
    return result;
}
