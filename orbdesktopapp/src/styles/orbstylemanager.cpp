/*
 * Keeps the registered themes as guarded pointers, the current theme with a fallback made on
 * demand, and the styled objects that registered themselves. setCurrentStyle is the path that
 * changes the look: it saves the id in the framework settings, sets the application font and calls
 * applyStyle on a snapshot of the styled objects. unregisterStyleable nulls a destroyed object in
 * every snapshot still being walked, and pendingSwitches tracks those snapshots so nested switches
 * work too. The constructor also sets process-wide widget and scroller defaults.
 */
#include "styles/orbstylemanager.h"

#include <QApplication>
#include <QDebug>
#include <QScrollerProperties>
#include <algorithm>

#include "orbapplication.h"
#include "orbsettings.h"
#include "orbui.h"
#include "styles/orbqproxystyle.h"
#include "styles/orbstyle.h"
#include "styles/orbstyleable.h"
#include "utils/orbgeometryutils.h"

namespace {

const QString lastStyleIdKey = QStringLiteral("lastStyleId");
constexpr int appFontWeight = 50;

// Null before an OrbApplication exists; a switch then still happens, but no id is saved or read.
OrbSettings *frameworkSettings()
{
    OrbApplication *app = OrbApplication::instance();
    return app ? app->settings() : nullptr;
}

// True only under a QApplication; under a plain QCoreApplication or QGuiApplication no widget
// style, effect or application font is set.
bool hasWidgets()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

class OrbStyleManager::Private
{
public:
    OrbStyle *findStyle(const QString &id) const;

    // Guarded: a registered theme deleted by its owner drops out instead of dangling.
    QList<QPointer<OrbStyle>> styles;
    QPointer<OrbStyle> current;
    QPointer<OrbStyle> fallback;
    QList<OrbStyleable *> styleables;
    // The objects still to be restyled by the switches in progress; an object destroyed
    // meanwhile is nulled here so that no switch reaches it.
    QList<QList<OrbStyleable *> *> pendingSwitches;
};

OrbStyle *OrbStyleManager::Private::findStyle(const QString &id) const
{
    for (OrbStyle *style : styles) {
        if (style && style->id() == id)
            return style;
    }
    return nullptr;
}

OrbStyleManager::OrbStyleManager(OrbUi *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    if (hasWidgets()) {
        // One proxy is enough: a second manager in the same run keeps the installed one.
        if (!qobject_cast<OrbQProxyStyle *>(QApplication::style()))
            QApplication::setStyle(new OrbQProxyStyle(QApplication::style()));
        QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
        QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
        QApplication::setEffectEnabled(Qt::UI_FadeTooltip, true);
    }

    // The enum is registered so a QVariant can carry it as a scroll metric; these defaults apply
    // to scrollers created afterwards.
    qRegisterMetaType<QScrollerProperties::OvershootPolicy>("QScrollerProperties::OvershootPolicy");
    QScrollerProperties properties;
    const QVariant alwaysOff = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, alwaysOff);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, alwaysOff);
    QScrollerProperties::setDefaultScrollerProperties(properties);

    qInfo() << "Init StyleManager done";
}

OrbStyleManager::~OrbStyleManager() = default;

void OrbStyleManager::registerStyle(OrbStyle *style)
{
    d->styles.append(style);
}

QList<OrbStyle *> OrbStyleManager::styles() const
{
    QList<OrbStyle *> live;
    for (OrbStyle *style : d->styles) {
        if (style)
            live.append(style);
    }
    return live;
}

OrbStyle *OrbStyleManager::currentStyle()
{
    // The fallback is made once and parented to the manager; if the chosen theme is deleted later,
    // its QPointer goes null and the fallback answers again.
    if (!d->current) {
        if (!d->fallback)
            d->fallback = new OrbStyle(this);
        d->current = d->fallback;
    }
    return d->current;
}

bool OrbStyleManager::setCurrentStyle(const QString &id)
{
    OrbStyle *style = d->findStyle(id);
    if (!style) {
        qWarning() << "Can't find style" << id;
        return false;
    }
    // Choosing the current theme again returns true without touching the settings, the font or any
    // styled object.
    if (style == d->current)
        return true;

    if (OrbSettings *settings = frameworkSettings()) {
        const QVariant saved = settings->value(lastStyleIdKey);
        // The setting is written, and lastStyleIdChanged emitted, only when the stored value is
        // not already this id as a string.
        if (saved.userType() != QMetaType::QString || saved.toString() != id) {
            settings->setValue(lastStyleIdKey, id);
            emit settings->lastStyleIdChanged(id);
        }
    }

    qInfo() << "Set current style:" << style->id();
    d->current = style;

    const int fontSize = style->metric(OrbStyle::MT_App_FontSize);
    // A non-positive size is only reported; the font is still built from it.
    if (fontSize <= 0)
        qWarning() << "Style" << id << "has no usable application font size:" << fontSize;
    const QFont font = OrbUtils::makeFont(fontSize, appFontWeight, QStringLiteral("Segoe UI"));
    if (hasWidgets())
        QApplication::setFont(font);
    qInfo() << "Default app font was changed to" << font;

    // A copy: objects registered during the loop are not reached. Its address lets
    // unregisterStyleable null entries in it, and a nested setCurrentStyle called from applyStyle
    // adds its own list, which it removes by address.
    QList<OrbStyleable *> pending = d->styleables;
    d->pendingSwitches.append(&pending);
    // By index: an object destroyed by another one's applyStyle is nulled in the list meanwhile.
    for (int i = 0; i < pending.size(); ++i) {
        if (OrbStyleable *styleable = pending.at(i))
            styleable->applyStyle();
    }
    d->pendingSwitches.removeOne(&pending);
    return true;
}

bool OrbStyleManager::restoreSavedStyle(const QString &defaultId)
{
    QString id;
    if (OrbSettings *settings = frameworkSettings()) {
        const QVariant saved = settings->value(lastStyleIdKey);
        // A saved value of another type counts as none. Example: a saved id that is no longer
        // registered gives defaultId; if defaultId is unknown too, setCurrentStyle returns false.
        if (saved.userType() == QMetaType::QString)
            id = saved.toString();
    }
    if (id.isEmpty() || !d->findStyle(id))
        id = defaultId;
    return setCurrentStyle(id);
}

void OrbStyleManager::registerStyleable(OrbStyleable *styleable)
{
    d->styleables.append(styleable);
}

void OrbStyleManager::unregisterStyleable(OrbStyleable *styleable)
{
    // Only the first occurrence is removed; registerAfterParts unregisters and registers again to
    // move the object to the end of the list.
    const int index = d->styleables.indexOf(styleable);
    if (index >= 0)
        d->styleables.removeAt(index);
    for (QList<OrbStyleable *> *pending : qAsConst(d->pendingSwitches))
        std::replace(pending->begin(), pending->end(), styleable,
                     static_cast<OrbStyleable *>(nullptr));
}

OrbStyleManager *styleManager()
{
    OrbUi *ui = OrbUi::instance();
    return ui ? ui->styleManager() : nullptr;
}

OrbStyle *currentStyle()
{
    OrbStyleManager *manager = styleManager();
    return manager ? manager->currentStyle() : nullptr;
}
