/*
 * Gives each test process a temporary home with its own XDG folders, set through the environment
 * before the application exists. It also builds the test's command line, which can pick one share
 * of the test functions to run.
 */
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>

#include <algorithm>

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
    // The runtime folder is readable, writable and searchable by its owner alone.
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

QStringList TestEnvironment::arguments(const QObject &test, int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QStringList part =
            QString::fromLatin1(qgetenv("LUMOGRAPH_TEST_PART")).split(QLatin1Char('/'));
    // Any argument after the program name that does not start with a dash counts as a named
    // function, and then the list is returned as given.
    const bool functionNamed = std::any_of(arguments.cbegin() + 1, arguments.cend(),
                                           [](const QString &argument) {
                                               return !argument.startsWith(QLatin1Char('-'));
                                           });
    // When the variable is unset, the split yields one part, so nothing is chosen.
    if (part.size() != 2 || functionNamed)
        return arguments;
    // k counts from 1, so it becomes a 0-based index.
    const int index = part.at(0).toInt() - 1;
    const int count = part.at(1).toInt();
    if (count < 1 || index < 0 || index >= count)
        qFatal("LUMOGRAPH_TEST_PART must be k/n with 1 <= k <= n");
    // QtTest runs a class's private slots without arguments as its test functions.
    const QStringList fixtures = {QStringLiteral("initTestCase"), QStringLiteral("cleanupTestCase"),
                                  QStringLiteral("init"), QStringLiteral("cleanup")};
    const QMetaObject *meta = test.metaObject();
    int function = 0;
    // Starting at methodOffset skips the slots that base classes declare.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const QString name = QString::fromLatin1(method.name());
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private ||
            method.parameterCount() != 0 || fixtures.contains(name) ||
            name.endsWith(QLatin1String("_data")))
            continue;
        // Functions are numbered from 0 in declaration order; with 2/3, index 1 and count 3 take
        // the 2nd, 5th, 8th and so on.
        if (function++ % count == index)
            arguments.append(name);
    }
    return arguments;
}

QString TestEnvironment::dataPath(const QString &fileName)
{
    // The folder is a compile-time string joined with the name.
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
