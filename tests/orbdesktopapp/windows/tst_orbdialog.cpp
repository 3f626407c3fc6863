// Window-modal dialogs with indexed footer buttons, and the veil over the window they block.
#include "windows/orbdialog.h"

#include <QBoxLayout>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "orbapplication.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "widgets/orbbutton.h"
#include "windows/orbtitlebar.h"
#include "windows/orbwindowblockedoverlay.h"
#include "windows/orbwindowframe.h"

class TestOrbDialog : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void buttonsAndDefault();
    void deferredShowForHiddenParent();
    void footerWithoutBoxLayout();
    void overlayFollowsBlocking();
    void overlayBurst_data();
    void overlayBurst();
};

namespace {

OrbDialog *makeDialog(QWidget *parent)
{
    auto *dialog = new OrbDialog(1, OrbWindow::WindowParams(), parent);
    auto *layout = new QVBoxLayout(dialog->contentWidget());
    layout->addWidget(new QLabel(QStringLiteral("Save the changes to the picture?")));
    for (const QString &text : {QStringLiteral("Yes"), QStringLiteral("No")}) {
        auto *button = new OrbButton(11);
        button->setText(text);
        dialog->addButton(text == QLatin1String("Yes") ? 1 : 2, button,
                          text == QLatin1String("Yes"));
    }
    dialog->setTitle(QStringLiteral("Question"));
    return dialog;
}

// The overlay has no meta-object of its own, so findChild<> by type would take any child widget.
OrbWindowBlockedOverlay *overlayOf(const OrbWindow &window)
{
    return static_cast<OrbWindowBlockedOverlay *>(
            window.findChild<QWidget *>(QStringLiteral("OrbWindowBlockedOverlay")));
}

// A button clicks only under the pointer, as it does for a person.
void clickLikeUser(QWidget *button)
{
    QTest::mouseMove(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

void TestOrbDialog::results_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("footer button") << QStringLiteral("no") << 2;
    QTest::newRow("title-bar close") << QStringLiteral("close") << 0;
    QTest::newRow("return: default") << QStringLiteral("return") << 1;
    QTest::newRow("escape") << QStringLiteral("escape") << 0;
    QTest::newRow("hidden from code") << QStringLiteral("hide") << 0;
}

void TestOrbDialog::results()
{
    QFETCH(QString, action);
    QFETCH(int, result);
    OrbWindow parent(OrbWindow::TitleBar);
    parent.setGeometry(100, 100, 700, 500);
    parent.show();
    QPointer<OrbDialog> dialog = makeDialog(&parent);
    QTimer::singleShot(0, dialog, [&] {
        if (action == QLatin1String("no"))
            clickLikeUser(dialog->button(2));
        else if (action == QLatin1String("return"))
            QTest::keyClick(dialog, Qt::Key_Return);
        else if (action == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (action == QLatin1String("close"))
            clickLikeUser(dialog->titleBar()->button(OrbTitleBar::Close));
        else
            dialog->hide();
    });
    QCOMPARE(dialog->exec(OrbWindow::CenteredOnParent), result);
    QVERIFY(dialog);
    delete dialog;
}

void TestOrbDialog::buttonsAndDefault()
{
    OrbDialog dialog(1);
    QWidget *first = dialog.addButton(5, new OrbButton(11), true);
    dialog.addButton(6, new OrbButton(11), true);
    QWidget *front = dialog.addButton(7, new OrbButton(11), false, true);
    QCOMPARE(dialog.defaultButton(), first);
    QCOMPARE(dialog.footerLayout()->indexOf(front), 0);
    QVERIFY(dialog.footerLayout()->indexOf(first) > 1); // right of the stretch
    QCOMPARE(dialog.button(99), nullptr);

    // Without a default, Return does not end the dialog; 100 Returns and Escapes are harmless.
    OrbDialog plain(1);
    plain.addButton(1, new OrbButton(11));
    plain.open(OrbWindow::NoChange);
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(&plain, Qt::Key_Return);
    QVERIFY(plain.isVisible());
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(&plain, Qt::Key_Escape);
    QVERIFY(!plain.isVisible());
}

void TestOrbDialog::deferredShowForHiddenParent()
{
    OrbWindow parent(OrbWindow::TitleBar);
    parent.setGeometry(200, 200, 600, 400);
    std::unique_ptr<OrbDialog> dialog(makeDialog(&parent));
    dialog->open(OrbWindow::CursorPos);
    QVERIFY(!dialog->isVisible());
    parent.show();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->geometry().center(), parent.geometry().center());
    // Hiding cancels a deferred show.
    parent.hide();
    dialog->hide();
    dialog->open(OrbWindow::NoChange);
    dialog->setVisible(false);
    parent.show();
    QCoreApplication::processEvents();
    QVERIFY(!dialog->isVisible());
}

void TestOrbDialog::footerWithoutBoxLayout()
{
    OrbDialog dialog(1);
    delete dialog.footer()->layout();
    new QGridLayout(dialog.footer());
    QCOMPARE(dialog.footerLayout(), nullptr);
    auto *button = new OrbButton(11);
    QCOMPARE(dialog.addButton(1, button), nullptr);
    QCOMPARE(dialog.button(1), nullptr);
    delete button;
}

void TestOrbDialog::overlayFollowsBlocking()
{
    OrbWindow window(OrbWindow::TitleBar);
    window.setGeometry(100, 100, 500, 400);
    window.setBlockedOverlayEnabled(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *overlay = overlayOf(window);
    QVERIFY(overlay);
    QVERIFY(!overlay->isVisible());
    auto *lateChild = new QLabel(QStringLiteral("created after the veil"), window.centralWidget());
    lateChild->show();

    std::unique_ptr<OrbDialog> dialog(makeDialog(&window));
    QElapsedTimer fading;
    fading.start();
    dialog->open(OrbWindow::CenteredOnParent);
    QTRY_VERIFY(overlay->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(overlay->progress(), 1.0, 1000);
    QVERIFY(fading.elapsed() >= 100);
    // Raised above every other child of the window.
    QCOMPARE(window.childAt(lateChild->mapTo(&window, QPoint(2, 2))), overlay);
    QCOMPARE(overlay->geometry(), window.rect());
    window.resize(0, 0);
    QTRY_COMPARE(overlay->size(), window.size());
    window.resize(520, 410);
    QTRY_COMPARE(overlay->size(), QSize(520, 410));

    fading.restart();
    dialog->hide();
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->isVisible(), 1500);
    QVERIFY(fading.elapsed() >= 250);
    QCOMPARE(overlay->progress(), 0.0);
    window.setBlockedOverlayEnabled(false);
    QTRY_VERIFY(!overlayOf(window));
}

void TestOrbDialog::overlayBurst_data()
{
    QTest::addColumn<bool>("endBlocked");
    QTest::newRow("ends unblocked") << false;
    QTest::newRow("ends blocked") << true;
}

void TestOrbDialog::overlayBurst()
{
    QFETCH(bool, endBlocked);
    OrbWindow window(OrbWindow::TitleBar);
    window.setGeometry(100, 100, 300, 200);
    window.setBlockedOverlayEnabled(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *overlay = overlayOf(window);
    for (int i = 0; i < 100; ++i) {
        QEvent blocked(QEvent::WindowBlocked);
        QCoreApplication::sendEvent(&window, &blocked);
        QCoreApplication::processEvents();
        QEvent unblocked(QEvent::WindowUnblocked);
        QCoreApplication::sendEvent(&window, &unblocked);
    }
    if (endBlocked) {
        QEvent blocked(QEvent::WindowBlocked);
        QCoreApplication::sendEvent(&window, &blocked);
        QTRY_COMPARE(overlay->progress(), 1.0);
        QVERIFY(overlay->isVisible());
    } else {
        QTRY_VERIFY(!overlay->isVisible());
        QCOMPARE(overlay->progress(), 0.0);
    }
}

LUMOGRAPH_TEST_MAIN_APP(TestOrbDialog, OrbApplication)
#include "tst_orbdialog.moc"
