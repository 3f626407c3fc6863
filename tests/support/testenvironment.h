// Isolates a test process from the real home folder, settings and runtime folder.
#pragma once

#include <QApplication>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    QString homePath() const;
    static QString dataPath(const QString &fileName);
    // The environment for the display's own programs a test runs (xdotool, xrandr, a
    // compositor): none of what a test build preloads (a sanitizer's runtime, whose leak check
    // would fail a program that is none of ours).
    static QProcessEnvironment desktopProgramEnvironment();
    // The command line to run the test with. With LUMOGRAPH_TEST_PART=k/n in the environment and
    // no test function named, every n-th test function from the k-th (counted from 1): a long
    // test runs as n parts side by side, each well inside the time a test may take.
    static QStringList arguments(const QObject &test, int argc, char *argv[]);

private:
    QTemporaryDir m_home;
};

class Application;

// An application object gets its effect engine as the program's start-up builds it.
void prepareTestApplication(Application *app);
inline void prepareTestApplication(QCoreApplication *) {}

// Like QTEST_MAIN, but the application runs with HOME and the XDG folders in a temporary folder.
#define LUMOGRAPH_TEST_MAIN_APP(TestObject, AppClass)                                              \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TestEnvironment environment;                                                               \
        AppClass app(argc, argv);                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        prepareTestApplication(&app);                                                              \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, TestEnvironment::arguments(tc, argc, argv));                     \
    }

#define LUMOGRAPH_TEST_MAIN(TestObject) LUMOGRAPH_TEST_MAIN_APP(TestObject, QApplication)
