/*
 * Checks that, with OpenGL switched off, document filters at indices 0 to 9 refuse to apply, log a
 * warning that the picture is kept, and leave the root object's image unchanged. main first proves
 * that no GL context can be made, then runs the tests.
 */
#include <QtTest>
#include <memory>

#include "app/application.h"
#include "canvas/workplaceview.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/openglcontext.h"
#include "support/messagecapture.h"
#include "support/testenvironment.h"

// The process runs without OpenGL on the X server connection, so the effect engine cannot start.
class TestDocumentNoGl : public QObject
{
    Q_OBJECT

private slots:
    void filtersReportMissingEngine_data();
    void filtersReportMissingEngine();
};

void TestDocumentNoGl::filtersReportMissingEngine_data()
{
    QTest::addColumn<int>("index");
    // Rows are named 1 to 10 and carry indices 0 to 9, so filters() must hold at least ten
    // entries.
    for (int i = 0; i < 10; ++i)
        QTest::newRow(QByteArray::number(i + 1).constData()) << i;
}

void TestDocumentNoGl::filtersReportMissingEngine()
{
    QFETCH(int, index);

    WorkplaceView view;
    Document document;
    document.createRenderEngine(&view);
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(QColor(200, 60, 20));
    document.createProject(QStringLiteral("/pics/a.png"), picture, false);

    // Capture starts after setup, so only warnings raised by applyFilter are checked.
    MessageCapture log;
    QVERIFY(!document.applyFilter(document.filters().at(index)));
    QVERIFY2(log.contains(QtWarningMsg, QStringLiteral("picture is kept")), qPrintable(log.all()));
    QCOMPARE(qvariant_cast<QImage>(document.rootObject()->value(PropertyKey::Image)), picture);
}

int main(int argc, char *argv[])
{
    // Set before Application is constructed, so the xcb platform starts with no GL integration.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    TestEnvironment environment;
    Application app(argc, argv);
    {
        MessageCapture log;
        app.createOpenGLContext();
        // Without the expected failure, the test's premise does not hold, so the run exits with 1.
        if (!log.contains(QtWarningMsg, QStringLiteral("Can't create GL context."))) {
            qCritical("The OpenGL context was created after all");
            return 1;
        }
    }
    TestDocumentNoGl tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_documentnogl.moc"
