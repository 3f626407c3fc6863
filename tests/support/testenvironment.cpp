#include "support/testenvironment.h"

#include <QDir>
#include <QFile>

#include "app/application.h"
#include "platform/fontsubstitutes.h"

namespace {
void pointAt(const char *variable, const QString &path, QFile::Permissions permissions = {})
{
    QDir().mkpath(path);
    if (permissions)
        QFile::setPermissions(path, permissions);
    qputenv(variable, QFile::encodeName(path));
}
} // namespace

TestEnvironment::TestEnvironment()
{
    Q_ASSERT(m_home.isValid());
    const QString home = m_home.path();
    pointAt("HOME", home);
    pointAt("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    pointAt("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    pointAt("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
    pointAt("XDG_RUNTIME_DIR", home + QStringLiteral("/runtime"),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Before the application object: the theme's font family must resolve as in the program.
    OrbPlatform::installFontSubstitutes();
}

TestEnvironment::~TestEnvironment() = default;

QString TestEnvironment::homePath() const
{
    return m_home.path();
}

QString TestEnvironment::dataPath(const QString &fileName)
{
    return QStringLiteral(LUMOGRAPH_TEST_DATA "/") + fileName;
}

QProcessEnvironment TestEnvironment::desktopProgramEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    return environment;
}

void prepareTestApplication(Application *app)
{
    app->createOpenGLContext();
}
