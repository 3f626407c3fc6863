// Window-modal dialogs with indexed footer buttons, and the veil over the window they block.
#include "windows/orbdialog.h"

#include <QBoxLayout>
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
};

namespace {

OrbDialog *makeDialog(QWidget *parent)
{
    auto *dialog = new OrbDialog(1, OrbWindow::WindowParams(), parent);
    auto *layout = new QVBoxLayout(dialog->contentWidget());
    layout->addWidget(new QLabel(QStringLiteral("Save the changes to the picture?")));
    dialog->addButton(1, new OrbButton(11), true)->setObjectName(QStringLiteral("yes"));
    dialog->addButton(2, new OrbButton(11))->setObjectName(QStringLiteral("no"));
    dialog->setTitle(QStringLiteral("Question"));
    return dialog;
}

} // namespace

void TestOrbDialog::results_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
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
            QTest::mouseClick(dialog->button(2), Qt::LeftButton);
        else if (action == QLatin1String("return"))
            QTest::keyClick(dialog, Qt::Key_Return);
        else if (action == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (action == QLatin1String("close"))
            QTest::mouseClick(dialog->titleBar()->button(OrbTitleBar::Close), Qt::LeftButton);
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


LUMOGRAPH_TEST_MAIN_APP(TestOrbDialog, OrbApplication)
#include "tst_orbdialog.moc"
