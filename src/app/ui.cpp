#include "app/ui.h"

#include <QCoreApplication>
#include <QDebug>
#include <QImageReader>

#include "app/mainwindow.h"
#include "service/servicemodewindow.h"
#include "styles/orbstylemanager.h"
#include "tracelogger.h"
#include "widgets/animatedicons.h"
#include "widgets/darkstyle.h"
#include "widgets/lightstyle.h"

Ui::Ui(QObject *parent)
    : OrbUi(parent)
{}

Ui::~Ui()
{
    TraceLogger trace("Ui::~Ui", QStringLiteral("Delete UI controller"));
}

void Ui::init()
{
    TraceLogger trace("Ui::init", QStringLiteral("Init UI controller"));
    auto *light = new LightStyle(this);
    auto *dark = new DarkStyle(this);
    // The registration order is the order of the theme buttons in the settings.
    styleManager()->registerStyle(light);
    styleManager()->registerStyle(dark);
    styleManager()->restoreSavedStyle(dark->id());
    // The indicator icons take their first colours from the theme just made current.
    AnimatedIcons::registerIcons();
}

void Ui::showNewVersionDialog(const QString &newVersion, const QString &featuresUrl,
                              const QString &downloadUrl)
{
    const char *context = "Dialog_Update";
    // The version and the addresses come from outside: they must show as text, never as markup.
    QString featuresTarget = featuresUrl.toHtmlEscaped();
    featuresTarget.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    const QString message =
            QCoreApplication::translate(context,
                                        "New version of the program is available: <b>%1</b>.")
                    .arg(newVersion.toHtmlEscaped()) +
            QLatin1String("<br>") + QCoreApplication::translate(context, "Read about") +
            QLatin1Char(' ') +
            makeLink(featuresTarget, QCoreApplication::translate(context, "new features"));
    const int answer =
            messageBox(message, QCoreApplication::translate(context, "Update available!"), 0,
                       QCoreApplication::translate(context, "Cancel"),
                       QCoreApplication::translate(context, "Download"));
    if (answer != 2)
        return;
    openLinkInSuitableApp(downloadUrl);
    qInfo().noquote() << "#upd";
}

OrbWindow *Ui::createMainWindow()
{
    TraceLogger trace("Ui::createMainWindow", QStringLiteral("Create main window"));
    return new MainWindow();
}

QString Ui::getOpenImageFileName()
{
    QString patterns;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        patterns += QLatin1String("*.") + QString::fromLatin1(format) + QLatin1Char(' ');
    const char *context = "Dialog_OpenImage";
    const QString filter = QCoreApplication::translate(context, "Image Files") + QLatin1Char('(') +
                           patterns + QLatin1Char(')');
    return getOpenFileName(QCoreApplication::translate(context, "Open image..."), filter,
                           QString());
}

void Ui::showServiceMode()
{
    if (!m_serviceModeWindow)
        m_serviceModeWindow = new ServiceModeWindow(mainWindow());
    m_serviceModeWindow->show();
}
