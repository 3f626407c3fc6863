#include "orbui.h"

#include <QApplication>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include "platform/orbx11.h"
#include "styles/orbstylemanager.h"
#include "support/testenvironment.h"

class TestOrbUi : public QObject
{
    Q_OBJECT

public slots:
    void openTestLink(const QUrl &url) { m_opened.append(url); }

private slots:
    void cleanup();
    void oneHubOwnedByTheApplication();
    void maintenanceModeSignalsOnlyChanges();
    void waitCursorIsLockedOnce();
    void windowsDrawTheirOwnShadow();
    void openLinkUsesTheDesktopServices();

private:
    QList<QUrl> m_opened;
};

void TestOrbUi::cleanup()
{
    delete OrbUi::instance();
}

void TestOrbUi::oneHubOwnedByTheApplication()
{
    OrbUi *ui = OrbUi::instance();
    QVERIFY(ui);
    QCOMPARE(OrbUi::instance(), ui);
    QCOMPARE(ui->parent(), qApp);
    QVERIFY(ui->styleManager());
    QCOMPARE(ui->styleManager()->parent(), ui);
    QCOMPARE(styleManager(), ui->styleManager());

    delete ui;
    OrbUi *next = OrbUi::instance();
    QVERIFY(next);
    QVERIFY(next->styleManager());
}

void TestOrbUi::maintenanceModeSignalsOnlyChanges()
{
    OrbUi *ui = OrbUi::instance();
    QSignalSpy changed(ui, &OrbUi::maintenanceModeStateChanged);
    QVERIFY(!ui->maintenanceModeState());
    ui->setMaintenanceModeState(false);
    QCOMPARE(changed.count(), 0);
    ui->setMaintenanceModeState(true);
    ui->setMaintenanceModeState(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toBool(), true);
    QVERIFY(ui->maintenanceModeState());
}

void TestOrbUi::waitCursorIsLockedOnce()
{
    OrbUi *ui = OrbUi::instance();
    ui->hideWaitCursor();
    QVERIFY(!QApplication::overrideCursor());

    QTest::ignoreMessage(QtWarningMsg, "UI is locked");
    ui->showWaitCursor();
    ui->showWaitCursor();
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QTest::ignoreMessage(QtWarningMsg, "UI is unlocked");
    ui->hideWaitCursor();
    QVERIFY(!QApplication::overrideCursor());
}

void TestOrbUi::windowsDrawTheirOwnShadow()
{
    // Without a compositor the shadow window would paint a black frame, so none is asked for.
    QCOMPARE(OrbUi::instance()->defaultShadowType(),
             OrbX11::isCompositorRunning() ? OrbWindow::Custom_D2D_Compatible : OrbWindow::Not_Set);
}

void TestOrbUi::openLinkUsesTheDesktopServices()
{
    QDesktopServices::setUrlHandler(QStringLiteral("lumotest"), this, "openTestLink");
    QVERIFY(OrbUi::instance()->openLink(QStringLiteral("lumotest://page?x=1")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("lumotest"));
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("lumotest://page?x=1"))});
}

LUMOGRAPH_TEST_MAIN(TestOrbUi)
#include "tst_orbui.moc"
