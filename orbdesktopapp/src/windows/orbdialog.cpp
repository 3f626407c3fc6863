#include "windows/orbdialog.h"

#include <QApplication>
#include <QDebug>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMap>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariant>
#include <QWindow>

#include "orbui.h"
#include "platform/orbx11.h"
#include "widgets/orbbutton.h"
#include "widgets/orbframe.h"

namespace {
const char *const buttonIndexProperty = "ORBPROP_ButtonIndex";
}

class OrbDialog::Private
{
public:
    // The window the dialog blocks: its parent's window, else the application's main window.
    static QWidget *owner(const OrbDialog *dialog);
    // Keeps the dialog above its owner under any window manager; set before the dialog maps.
    static void followOwner(OrbDialog *dialog);
    // Whether the window system's hide of the dialog leaves its exec waiting: minimised with a
    // minimise button of its own, or along with the window it blocks, which a window manager gives
    // back together.
    static bool keepsWaitingWhileHidden(const OrbDialog *dialog);

    QPointer<QEventLoop> eventLoop;
    int defaultIndex = 0;
    int result = 0;
    QMap<int, QWidget *> buttons;
    OrbFrame *content = nullptr;
    OrbFrame *footer = nullptr;
    QMetaObject::Connection deferredShowConnection;
};

QWidget *OrbDialog::Private::owner(const OrbDialog *dialog)
{
    if (QWidget *parent = dialog->parentWidget())
        return parent->window();
    OrbUi *ui = OrbUi::instance();
    return ui ? ui->mainWindow() : nullptr;
}

void OrbDialog::Private::followOwner(OrbDialog *dialog)
{
    QWidget *owner = Private::owner(dialog);
    QWindow *window = dialog->windowHandle();
    if (owner && owner != dialog && owner->isVisible() && window && owner->windowHandle())
        window->setTransientParent(owner->windowHandle());
}

bool OrbDialog::Private::keepsWaitingWhileHidden(const OrbDialog *dialog)
{
    if (!dialog->isMinimized())
        return false;
    if (dialog->windowParams() & MinimizeButton)
        return true;
    QWidget *owner = Private::owner(dialog);
    if (!owner || owner == dialog)
        return false;
    if (owner->isMinimized())
        return true;
    // Qt tells of the manager's changes in turn, the dialog's before its owner's at times, and
    // late: the server says whether the owner went too, or whether the dialog is back already.
    return (owner->windowHandle() && OrbX11::isIconic(quint32(owner->winId())) == true) ||
           OrbX11::isIconic(quint32(dialog->winId())) == false;
}

OrbDialog::OrbDialog(int styleType, WindowParams params, QWidget *parent, ShadowType shadowType,
                     bool noStyle)
    : OrbWindow(styleType, params | TitleBar | Movable, parent, shadowType, true, QString())
    , d(std::make_unique<Private>())
{
    // A dialog for the window system, still without its frame: window managers keep it above the
    // window it blocks and off the task list. The native window does not exist yet.
    overrideWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(centralWidget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    d->content = new OrbFrame(-1, centralWidget());
    d->footer = new OrbFrame(-1, centralWidget());
    layout->addWidget(d->content, 0);
    layout->addWidget(d->footer, 0);
    d->footer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto *footerLayout = qobject_cast<QHBoxLayout *>(d->footer->layout());
    if (!footerLayout) {
        footerLayout = new QHBoxLayout(d->footer);
        footerLayout->setContentsMargins(0, 0, 0, 0);
        footerLayout->setSpacing(0);
    }
    footerLayout->addStretch(0);
    d->content->setObjectName(QStringLiteral("OrbDialogContent"));
    d->footer->setObjectName(QStringLiteral("OrbFooter"));
    if (!noStyle)
        applyStyle();
}

OrbDialog::~OrbDialog()
{
    // A running exec must not wait for a dialog that is gone.
    if (d->eventLoop && d->eventLoop->isRunning())
        d->eventLoop->quit();
}

QWidget *OrbDialog::addButton(int index, OrbButton *button, bool isDefault, bool atStart)
{
    QBoxLayout *layout = footerLayout();
    if (!layout || !button)
        return nullptr;
    button->setProperty(buttonIndexProperty, index);
    if (atStart)
        layout->insertWidget(0, button);
    else
        layout->addWidget(button);
    d->buttons.insert(index, button);
    if (isDefault && d->defaultIndex == 0)
        d->defaultIndex = index;
    // The property, not the map, decides the result: it is read at the click.
    QPointer<OrbButton> guard(button);
    connect(button, &OrbButton::clicked, this, [this, guard] {
        if (guard)
            done(guard->property(buttonIndexProperty).toInt());
    });
    return button;
}

QWidget *OrbDialog::button(int index) const
{
    return d->buttons.value(index);
}

QWidget *OrbDialog::defaultButton() const
{
    return d->buttons.value(d->defaultIndex);
}

QWidget *OrbDialog::contentWidget() const
{
    return d->content;
}

QWidget *OrbDialog::footer() const
{
    return d->footer;
}

QBoxLayout *OrbDialog::footerLayout() const
{
    return qobject_cast<QBoxLayout *>(d->footer->layout());
}

int OrbDialog::exec(ShowStrategy strategy)
{
    if (d->eventLoop)
        return 0;
    const bool deleteOnClose = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    d->result = 0;
    open(strategy);
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    if (held != Qt::NoButton) {
        qCritical() << "There are pressed mouse buttons on dialog exec:" << held;
        qCritical() << "Please dont exec dialogs from mousePress() or mouseDoubleClick() event "
                       "handlers!";
        qCritical() << "Because mouseRelease can go to wrong window and internal "
                       "QGuiApplicaktion::mouse_buttons state can get wrong state";
    }
    QPointer<OrbDialog> self(this);
    QEventLoop loop;
    d->eventLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (!self)
        return 0;
    d->eventLoop = nullptr;
    const int result = d->result;
    if (deleteOnClose)
        delete this;
    return result;
}

void OrbDialog::open(ShowStrategy strategy)
{
    disconnect(d->deferredShowConnection);
    QWidget *parent = parentWidget();
    auto *parentWindow = parent ? qobject_cast<OrbWindow *>(parent->window()) : nullptr;
    if (parentWindow && (parentWindow->isHidden() || parentWindow->isMinimized())) {
        if (parentWindow->isMinimized())
            QApplication::alert(parentWindow, 0);
        d->deferredShowConnection = connect(parentWindow, &OrbWidget::showed, this, [this] {
            disconnect(d->deferredShowConnection);
            showWithStrategy(this, CenteredOnParent);
        });
        return;
    }
    showWithStrategy(this, strategy);
}

void OrbDialog::done(int result)
{
    d->result = result;
    close();
}

bool OrbDialog::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && d->defaultIndex) {
            done(d->defaultIndex);
            event->accept();
            return true;
        }
        if (key->matches(QKeySequence::Cancel)) {
            done(0);
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::Hide:
        // Minimising hides a dialog spontaneously; a hide, close or done of the program ends it,
        // minimised or not.
        if (d->eventLoop && d->eventLoop->isRunning() &&
            !(event->spontaneous() && Private::keepsWaitingWhileHidden(this)))
            d->eventLoop->exit(0);
        break;
    case QEvent::Close:
        disconnect(d->deferredShowConnection);
        break;
    case QEvent::Show:
        // Sent before the native window maps, when the window manager reads the owner.
        Private::followOwner(this);
        break;
    default:
        break;
    }
    return OrbWindow::event(event);
}

void OrbDialog::setVisible(bool visible)
{
    if (!visible)
        disconnect(d->deferredShowConnection);
    // The keyboard goes back to the window the dialog blocked: without a window manager nobody
    // else gives it back.
    const bool handBack = !visible && isVisible() && isActiveWindow();
    OrbWindow::setVisible(visible);
    QWidget *owner = handBack ? Private::owner(this) : nullptr;
    if (owner && owner->isVisible())
        owner->activateWindow();
}
