#include "utils/orbhooks.h"

#include <QApplication>
#include <QTextDocument>
#include <QTextOption>
#include <QWidget>
#include <QWindow>
#include <map>

namespace {

void logStandIn(bool *logged, const char *text)
{
    if (*logged)
        return;
    *logged = true;
    qInfo("%s", text);
}

struct TextOptionEntry
{
    OrbUtils::ITextOptionCallback *callback;
    QMetaObject::Connection destroyedConnection;
};

// Ordered by object address, one entry per object; GUI thread only.
std::map<QObject *, TextOptionEntry> &textOptionCallbacks()
{
    static std::map<QObject *, TextOptionEntry> callbacks;
    return callbacks;
}

bool isTransparentForMouse(const QWidget *window)
{
    return window->testAttribute(Qt::WA_TransparentForMouseEvents) ||
           window->windowFlags().testFlag(Qt::WindowTransparentForInput);
}

} // namespace

void installWidgetAtHook()
{
    static bool logged = false;
    logStandIn(&logged, "QApplication::widgetAt is not patched: OrbUtils::widgetAt looks through "
                        "mouse-transparent windows");
}

void installWindowGeometryHook()
{
    static bool logged = false;
    logStandIn(&logged, "QWindow::geometry is not patched: one scale factor serves all screens");
}

void installSetDefaultTextOptionHook()
{
    static bool logged = false;
    logStandIn(&logged, "QTextDocument::setDefaultTextOption is not patched: registered objects "
                        "adjust text options through OrbUtils::setDefaultTextOption");
}

void installLabelSetTextHook()
{
    static bool logged = false;
    logStandIn(&logged, "QLabel::setText is not patched: OrbLabel reports its text changes itself");
}

OrbUtils::ITextOptionCallback::~ITextOptionCallback() = default;

void OrbUtils::registerTextOptionCallback(QObject *object, ITextOptionCallback *callback)
{
    if (!object || !callback)
        return;
    auto &callbacks = textOptionCallbacks();
    const auto found = callbacks.find(object);
    if (found != callbacks.end()) {
        found->second.callback = callback;
        return;
    }
    const QMetaObject::Connection connection = QObject::connect(
            object, &QObject::destroyed, [object] { textOptionCallbacks().erase(object); });
    callbacks.emplace(object, TextOptionEntry{callback, connection});
}

void OrbUtils::unregisterTextOptionCallback(QObject *object)
{
    auto &callbacks = textOptionCallbacks();
    const auto found = callbacks.find(object);
    if (found == callbacks.end())
        return;
    QObject::disconnect(found->second.destroyedConnection);
    callbacks.erase(found);
}

void OrbUtils::setDefaultTextOption(QTextDocument *document, const QTextOption &option)
{
    if (!document)
        return;
    for (const auto &entry : textOptionCallbacks()) {
        if (entry.first->findChild<QTextDocument *>() == document) {
            QTextOption adjusted = option;
            entry.second.callback->adjustTextOption(adjusted);
            document->setDefaultTextOption(adjusted);
            return;
        }
    }
    document->setDefaultTextOption(option);
}

QWidget *OrbUtils::widgetAt(const QPoint &globalPos)
{
    QWidget *window = QApplication::topLevelAt(globalPos);
    if (!window)
        return nullptr;
    if (!isTransparentForMouse(window)) {
        QWidget *child = window->childAt(window->mapFromGlobal(globalPos));
        return child ? child : window;
    }

    // Let the point fall through the window for the time of the look-up: the platform skips
    // windows whose native window is transparent for input. Where it does not, or where the
    // window is already marked so, nothing is found beneath it.
    QWindow *handle = window->windowHandle();
    if (!handle || handle->flags().testFlag(Qt::WindowTransparentForInput))
        return nullptr;
    handle->setFlag(Qt::WindowTransparentForInput, true);
    QWidget *result = QApplication::topLevelAt(globalPos) == window ? nullptr : widgetAt(globalPos);
    handle->setFlag(Qt::WindowTransparentForInput, false);
    return result;
}
