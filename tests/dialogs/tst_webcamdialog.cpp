// The webcam dialog over a fake camera system: two cameras delivering a generated frame.
#include <QTimer>
#include <QtTest>

#include "app/application.h"
#include "app/metatypes.h"
#include "dialogs/camerasystem.h"
#include "dialogs/webcamdialog.h"
#include "styles/orbstylemanager.h"
#include "support/dialoganswer.h"
#include "support/fakecamerasystem.h"
#include "support/messagecapture.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "theme/darkstyle.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "widgets/orblabel.h"

namespace {

// Searches every OrbButton in the dialog's child tree and picks the one whose text is exactly
// "Apply". It returns nullptr when no button has that text. The tests call methods on the result
// directly, so they depend on the dialog creating such a button.
OrbButton *applyOf(WebcamDialog &dialog)
{
    const QList<OrbButton *> buttons = dialog.findChildren<OrbButton *>();
    for (OrbButton *button : buttons) {
        if (button->text() == QLatin1String("Apply"))
            return button;
    }
    return nullptr;
}

} // namespace

// Each test builds its own WebcamDialog against the single shared FakeCameraSystem. The fake
// records every camera call in its journal as a "<device> <action>" string, and the tests compare
// that list in order.
class TestWebcamDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lastCameraFirst();
    void switchingStopsThePrevious();
    void frames_data();
    void frames();
    void closingLeavesANullImage();
    void cameraError();
    void noCamera();

private:
    // A member, so the style registered with the style manager in initTestCase lives as long as
    // the whole run.
    DarkStyle m_style;
    // Installed as the CameraSystem instance once for the run. Each test therefore sees the same
    // object, which init resets before the test starts.
    FakeCameraSystem m_system;
};

// The fake must be installed as the CameraSystem instance before any dialog is constructed,
// because construction already opens and starts a camera.
void TestWebcamDialog::initTestCase()
{
    registerMetaTypes();
    styleManager()->registerStyle(&m_style);
    QVERIFY(styleManager()->setCurrentStyle(m_style.id()));
    CameraSystem::setInstance(&m_system);
}

// Two cameras are listed with /dev/video2 last, which lastCameraFirst relies on. The created list
// is cleared so that created.last() in a test is the device its own dialog made. One red frame is
// the default delivery.
void TestWebcamDialog::init()
{
    m_system.journal.clear();
    m_system.cameras = {{QStringLiteral("/dev/video0"), QStringLiteral("Front")},
                        {QStringLiteral("/dev/video2"), QStringLiteral("Back")}};
    m_system.frames = {fakeCameraFrame(Qt::red)};
    m_system.created.clear();
}

// Each dialog is a local of its test and is destroyed before cleanup runs. Clearing here drops the
// stop and unload entries its destructor logged, so they cannot leak into the next test.
void TestWebcamDialog::cleanup()
{
    m_system.journal.clear();
}

// Construction alone selects the last listed camera, then logs "view" followed by "start" for it.
// Nothing at all is logged for /dev/video0.
void TestWebcamDialog::lastCameraFirst()
{
    WebcamDialog dialog;
    auto *box = dialog.findChild<OrbComboBox *>();
    QCOMPARE(box->currentData(), QVariant(QStringLiteral("/dev/video2")));
    QCOMPARE(box->text(), QStringLiteral("Back"));
    QCOMPARE(m_system.journal, (QStringList{QStringLiteral("/dev/video2 view"),
                                            QStringLiteral("/dev/video2 start")}));
}

// The journal is cleared after construction so that only the switch is compared. The old device is
// stopped before the new one is viewed and started, and the old one is not unloaded. The second
// clear leaves only the destructor's entries for the check after the scope closes.
void TestWebcamDialog::switchingStopsThePrevious()
{
    {
        WebcamDialog dialog;
        auto *box = dialog.findChild<OrbComboBox *>();
        m_system.journal.clear();
        box->setCurrentData(QStringLiteral("/dev/video0"));
        QCOMPARE(m_system.journal, (QStringList{QStringLiteral("/dev/video2 stop"),
                                                QStringLiteral("/dev/video0 view"),
                                                QStringLiteral("/dev/video0 start")}));
        m_system.journal.clear();
    }
    // Destruction stops and unloads the current camera.
    QCOMPARE(m_system.journal, (QStringList{QStringLiteral("/dev/video0 stop"),
                                            QStringLiteral("/dev/video0 unload")}));
}

// Each row gives the frames the fake camera delivers, the image dialog.image() must hold
// afterwards, and whether Apply leads to the dialog hiding itself. A null frame is not taken and
// leaves the dialog open. The first non-null frame delivered wins, and later frames are ignored.
void TestWebcamDialog::frames_data()
{
    QTest::addColumn<QList<QImage>>("delivered");
    QTest::addColumn<QImage>("taken");
    QTest::addColumn<bool>("closes");

    QTest::newRow("one frame") << QList<QImage>{fakeCameraFrame(Qt::red)}
                               << fakeCameraFrame(Qt::red) << true;
    QTest::newRow("two frames, the first counts")
            << QList<QImage>{fakeCameraFrame(Qt::green), fakeCameraFrame(Qt::blue)}
            << fakeCameraFrame(Qt::green) << true;
    QTest::newRow("null frame") << QList<QImage>{QImage()} << QImage() << false;
    QTest::newRow("null, then a frame") << QList<QImage>{QImage(), fakeCameraFrame(Qt::blue)}
                                        << fakeCameraFrame(Qt::blue) << true;
}

void TestWebcamDialog::frames()
{
    QFETCH(QList<QImage>, delivered);
    QFETCH(QImage, taken);
    QFETCH(bool, closes);

    // Set before the dialog exists, so the device the dialog creates delivers exactly this list.
    // created.last() is that device.
    m_system.frames = delivered;
    WebcamDialog dialog;
    // Records that the body handed to whileModal actually ran. It is checked only after exec()
    // returns.
    bool answered = false;
    QSignalSpy frames(m_system.created.last().data(), &CameraDevice::imageCaptured);
    whileModal(&dialog, [&] {
        // Emitting clicked presses Apply without any mouse input.
        emit applyOf(dialog)->clicked();
        answered = true;
        // The camera delivers its frames on a later turn of the loop.
        QTRY_COMPARE(frames.count(), delivered.size());
        // For the "null frame" row the dialog must still be visible, and for every other row it
        // must already be hidden.
        QCOMPARE(dialog.isVisible(), !closes);
        // A dialog left open is closed by the user.
        dialog.close();
    });
    dialog.exec();
    // Stops here when a check inside the lambda failed, because such a failure did not end the
    // test function.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(answered);
    QCOMPARE(dialog.image(), taken);
    // A frame after closing changes nothing.
    emit m_system.created.last()->imageCaptured(2, fakeCameraFrame(Qt::yellow));
    QCOMPARE(dialog.image(), taken);
}

void TestWebcamDialog::closingLeavesANullImage()
{
    WebcamDialog dialog;
    // A zero-delay timer with the dialog as context fires only once exec() is running its loop. It
    // closes the dialog without Apply ever being pressed.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); });
    dialog.exec();
    QVERIFY(dialog.image().isNull());
}

// A failed signal from the created device must appear as the text of a visible label. The dialog
// must stay open with no image taken.
void TestWebcamDialog::cameraError()
{
    WebcamDialog dialog;
    dialog.show();
    emit m_system.created.last()->failed(QStringLiteral("Device busy"));
    QList<OrbLabel *> labels = dialog.findChildren<OrbLabel *>();
    bool shown = false;
    // Any single label that is both visible and showing the exact error text satisfies the check.
    for (OrbLabel *label : labels)
        shown = shown || (label->isVisible() && label->text() == QLatin1String("Device busy"));
    QVERIFY(shown);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.image().isNull());
}

void TestWebcamDialog::noCamera()
{
    // With no cameras listed, the warning is logged during construction. That is why the
    // MessageCapture must exist before the dialog does.
    m_system.cameras.clear();
    MessageCapture messages;
    WebcamDialog dialog;
    QVERIFY(messages.contains(QtWarningMsg, QStringLiteral("No such WebCam")));
    QVERIFY(!applyOf(dialog)->isEnabled());
    // The labels are collected before show(), but their visibility is only read after the window
    // is exposed. isVisible() is false for every child of a window that has not been shown.
    QList<OrbLabel *> labels = dialog.findChildren<OrbLabel *>();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    bool shown = false;
    for (OrbLabel *label : labels)
        shown = shown || (label->isVisible() && label->text() == QLatin1String("No camera found"));
    QVERIFY(shown);
    // Lets pending events run before the dialog is grabbed for the screenshot.
    QTest::qWait(50);
    saveScreenshot(dialog.grab().toImage(), QStringLiteral("webcam-no-camera"));
    dialog.close();
    QVERIFY(dialog.image().isNull());
}

LUMOGRAPH_TEST_MAIN_APP(TestWebcamDialog, Application)

#include "tst_webcamdialog.moc"
