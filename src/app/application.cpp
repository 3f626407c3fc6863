#include "app/application.h"

#include <QImageReader>

#include "app/ui.h"
#include "document/document.h"
#include "graphics/openglcontext.h"
#include "library/imagecash.h"

Application::Application(int &argc, char **argv)
    : OrbApplication(argc, argv)
{}

Application::~Application() = default;

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

QStringList Application::supportedImageSuffixes()
{
    QStringList suffixes;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        suffixes.append(QString::fromLatin1(format));
    return suffixes;
}

QStringList Application::imageNameFilters()
{
    QStringList filters;
    const QStringList suffixes = supportedImageSuffixes();
    for (const QString &suffix : suffixes)
        filters.append(QStringLiteral("*.") + suffix);
    return filters;
}

ImageCash *Application::imageCash()
{
    if (!m_imageCash)
        m_imageCash = new ImageCash(this);
    return m_imageCash;
}

Ui *Application::ui()
{
    if (!m_ui)
        m_ui = new Ui(this);
    return m_ui;
}

OpenGLContext *Application::openGLContext()
{
    if (!m_openGLContext)
        m_openGLContext = std::make_unique<OpenGLContext>();
    return m_openGLContext.get();
}

Document *Application::document() const
{
    return m_document.get();
}

Document *Application::createDocument()
{
    m_document = std::make_unique<Document>();
    return m_document.get();
}
