/*
 * Builds a message box on the dialog: an icon and a word-wrapped label, in a row or a column
 * chosen by the style, inside the content layout, with any further widgets appended below. Each
 * text change of the label re-checks whether a long word needs wrapping at any character.
 */
#include "windows/orbmessagebox.h"

#include <QBoxLayout>
#include <algorithm>

#include "styles/orbstylemanager.h"
#include "widgets/orbiconwidget.h"
#include "widgets/orblabel.h"
#include "widgets/orblineedit.h"

namespace {
// Longer words (paths, links) would widen the box beyond the screen unless wrapped anywhere.
constexpr int longWordLength = 100;
} // namespace

class OrbMessageBox::Private
{
public:
    QVBoxLayout *contentLayout = nullptr;
    QBoxLayout *messageLayout = nullptr;
    OrbIconWidget *icon = nullptr;
    OrbLabel *message = nullptr;

    // Splits only on spaces. One word longer than 100 characters turns wrap-anywhere on, and a
    // later text without such a word turns it off again. Nothing changes while word wrap is off.
    void checkLongWords()
    {
        if (!message->wordWrap())
            return;
        const QStringList words = message->text().split(QLatin1Char(' '));
        const bool longWord = std::any_of(words.cbegin(), words.cend(), [](const QString &word) {
            return word.size() > longWordLength;
        });
        message->setWrapAnywhere(longWord);
    }
};

// The base gets noStyle true so the style is applied once, at the end, after the children and
// their object names exist.
OrbMessageBox::OrbMessageBox(QWidget *parent, bool noStyle)
    : OrbDialog(OrbStyle::WT_Window_MessageBox, Movable, parent, Default, true)
    , d(std::make_unique<Private>())
{
    const OrbStyle *style = currentStyle();
    // Only a metric of exactly 1 puts the icon beside the text, unaligned; any other value, or no
    // style, stacks it above the message, centred.
    const bool besideText = style && style->metric(OrbStyle::MT_MessageBox_Orientation) == 1;
    const Qt::Alignment iconAlignment = besideText ? Qt::Alignment() : Qt::AlignHCenter;
    if (besideText)
        d->messageLayout = new QHBoxLayout;
    else
        d->messageLayout = new QVBoxLayout;

    QWidget *content = contentWidget();
    d->contentLayout = qobject_cast<QVBoxLayout *>(content->layout());
    if (!d->contentLayout) {
        delete content->layout();
        d->contentLayout = new QVBoxLayout(content);
        d->contentLayout->setContentsMargins(0, 0, 0, 0);
        d->contentLayout->setSpacing(0);
    }
    d->contentLayout->addLayout(d->messageLayout);
    d->messageLayout->setContentsMargins(0, 0, 0, 0);
    d->messageLayout->setSpacing(0);

    d->icon = new OrbIconWidget(this);
    d->message = new OrbLabel(OrbStyle::WT_Label_WordWrap, this);
    d->messageLayout->addWidget(d->icon, 0, iconAlignment);
    d->messageLayout->addWidget(d->message, 1);
    d->messageLayout->addStretch();
    connect(d->message, &OrbLabel::textChanged, this, [this] { d->checkLongWords(); });

    setObjectName(QStringLiteral("OrbMessageBox"));
    d->contentLayout->setObjectName(QStringLiteral("OrbContentLayout"));
    d->messageLayout->setObjectName(QStringLiteral("OrbMessageLayout"));
    d->icon->setObjectName(QStringLiteral("OrbIcon"));
    d->message->setObjectName(QStringLiteral("OrbMessage"));
    if (!noStyle)
        applyStyle();
}

OrbMessageBox::~OrbMessageBox() = default;

void OrbMessageBox::setMessage(const QString &message)
{
    d->message->setText(message);
}

OrbLabel *OrbMessageBox::messageLabel() const
{
    return d->message;
}

void OrbMessageBox::setIcon(const QString &iconName)
{
    d->icon->setIcon(iconName);
    d->icon->setVisible(!iconName.isEmpty());
}

void OrbMessageBox::setMessageSpacing(int spacing)
{
    d->messageLayout->setSpacing(spacing);
}

void OrbMessageBox::addContentWidget(QWidget *widget, bool allowEmpty)
{
    if (!widget)
        return;
    d->contentLayout->addWidget(widget, 0);
    auto *edit = qobject_cast<OrbLineEdit *>(widget);
    if (allowEmpty || !edit)
        return;
    // The default button changes only when the text changes, not when the edit is added. A missing
    // default button is passed over.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (QWidget *button = defaultButton())
            button->setEnabled(!text.isEmpty());
    });
}
