// The test rig's real input: the X server takes keys as a person's hand gives them, however long
// the test's own process is held up meanwhile.
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "support/keycatcher.h"
#include "support/realinput.h"
#include "support/testenvironment.h"

class TestRealInput : public QObject
{
    Q_OBJECT

private slots:
    void chordTypesEachKeyOnce();
};

void TestRealInput::chordTypesEachKeyOnce()
{
    QWidget window;
    auto *catcher = new KeyCatcher(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(catcher);
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    catcher->setFocus();

    // Not a wait: the process is held up while the keys are down, as a loaded machine holds it
    // up, for longer than the server lets a held key rest before it repeats it (660 ms).
    QTimer::singleShot(0, catcher, [] { QThread::msleep(1500); });
    RealInput::chord({RealInput::keyControl, 'a'});

    QTRY_COMPARE(catcher->released.size(), 2);
    QCOMPARE(catcher->keys, (QList<int>{Qt::Key_Control, Qt::Key_A}));
}

LUMOGRAPH_TEST_MAIN(TestRealInput)

#include "tst_realinput.moc"
