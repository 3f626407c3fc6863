#include "styles/orbqmenustyler.h"

#include <QChildEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"

namespace {
constexpr char menuStylingPending[] = "_orb_menuStylingPending";
} // namespace

OrbQMenuStyler::OrbQMenuStyler(QObject *target, int styleType)
    : QObject(target)
    , m_styleType(styleType)
{
    if (target)
        target->installEventFilter(this);
}

bool OrbQMenuStyler::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    if (event->type() != QEvent::ChildAdded)
        return false;
    QObject *child = static_cast<QChildEvent *>(event)->child();
    if (!child || !child->isWidgetType())
        return false;

    auto *widget = static_cast<QWidget *>(child);
    if (!widget->windowFlags().testFlag(Qt::NoDropShadowWindowHint))
        widget->setWindowFlags(widget->windowFlags() | Qt::NoDropShadowWindowHint);

    // Setting the flags re-parents the child, which announces it once more: one call is enough.
    if (widget->property(menuStylingPending).toBool())
        return false;
    widget->setProperty(menuStylingPending, true);

    // The child is still being constructed: only on the next turn can it be told from a QMenu.
    QPointer<QWidget> guarded(widget);
    QTimer::singleShot(0, this, [this, guarded] {
        if (!guarded)
            return;
        guarded->setProperty(menuStylingPending, QVariant());
        auto *menu = qobject_cast<QMenu *>(guarded.data());
        if (!menu)
            return;
        if (OrbStyle *style = currentStyle())
            style->applyMenuStyle(menu, m_styleType);
    });
    return false;
}
