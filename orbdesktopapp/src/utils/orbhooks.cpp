#include "utils/orbhooks.h"

#include <QApplication>
#include <QLabel>
#include <QTextDocument>
#include <QTextOption>
#include <QWidget>
#include <QWindow>
#include <cstring>
#include <dlfcn.h>
#include <map>

#include "widgets/orblabel.h"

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

// Qt's own definition of a function the program defines again, found behind the program's.
template <typename Function>
Function qtFunction(const char *symbol)
{
    void *found = dlsym(RTLD_NEXT, symbol);
    if (!found)
        qFatal("Qt's %s is not found", symbol);
    Function function = nullptr;
    static_assert(sizeof function == sizeof found, "a function pointer as dlsym gives it");
    std::memcpy(&function, &found, sizeof function);
    return function;
}

using LabelSetText = void (*)(QLabel *, const QString &);
using LabelClear = void (*)(QLabel *);

LabelSetText qtLabelSetText()
{
    static const auto function = qtFunction<LabelSetText>("_ZN6QLabel7setTextERK7QString");
    return function;
}

LabelClear qtLabelClear()
{
    static const auto function = qtFunction<LabelClear>("_ZN6QLabel5clearEv");
    return function;
}

void reportTextChange(QLabel *label, const QString &before)
{
    if (label->text() == before)
        return;
    if (auto *orbLabel = qobject_cast<OrbLabel *>(label))
        emit orbLabel->textChanged();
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
    qtLabelSetText();
    qtLabelClear();
    static bool logged = false;
    logStandIn(&logged, "QLabel::setText is defined again by the program, before Qt's: OrbLabel "
                        "reports every text change made through QLabel's text setters");
}

// The program's own definitions of QLabel's text setters come before Qt's for every call the
// program makes, through a QLabel pointer or a pointer-to-member connection: they run Qt's and
// then report the change. Calls made inside Qt (string-based connections, property writes,
// invokeMethod) reach Qt's own. Qt's setNum calls its setText inside Qt, so it is defined here
// as well.
void QLabel::setText(const QString &text)
{
    const QString before = this->text();
    qtLabelSetText()(this, text);
    reportTextChange(this, before);
}

void QLabel::setNum(int number)
{
    setText(QString::number(number));
}

void QLabel::setNum(double number)
{
    setText(QString::number(number));
}

void QLabel::clear()
{
    const QString before = text();
    qtLabelClear()(this);
    reportTextChange(this, before);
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
