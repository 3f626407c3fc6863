#include "styles/orbqmenustyler.h"

#include <QChildEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"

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

    // The child is still being constructed: only on the next turn can it be told from a QMenu.
    QPointer<QWidget> guarded(widget);
    QTimer::singleShot(0, this, [this, guarded] {
        auto *menu = qobject_cast<QMenu *>(guarded.data());
        if (!menu)
            return;
        if (OrbStyle *style = currentStyle())
            style->applyMenuStyle(menu, m_styleType);
    });
    return false;
}
