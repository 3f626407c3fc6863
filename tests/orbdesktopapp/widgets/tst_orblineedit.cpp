/*
 * Tests OrbLineEdit inside a live window: password echo that follows focus, the clear button and
 * other right-hand widgets that widen the right text margin, Escape handling, size hints and very
 * large input, plus the proxy style leaving framed edits unpainted. Most tests build a Fixture,
 * whose second field holds the focus, so focusing the edit produces real focus-in and focus-out
 * changes. applyInputLook supplies the border and padding values that the sizeHints arithmetic is
 * built on. The screenshot test lays out four styled edits and saves one picture once focus has
 * settled.
 */
#include "widgets/orblineedit.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <QtTest>

#include "styles/orbqproxystyle.h"
#include "support/screenshots.h"
#include "support/testenvironment.h"
#include "widgets/orbbutton.h"
#include "widgets/orbwidget.h"

namespace {

// Gives one-pixel borders, three-pixel corners and padding of 6 horizontally and 2 vertically;
// sizeHints derives its expected frame from exactly these numbers, so changing them means changing
// that test too.
void applyInputLook(OrbLineEdit *edit)
{
    edit->setBackgroundColors(OrbStateColors(Qt::white));
    edit->setBorderColors(
            OrbStateColors(QColor(150, 160, 175), QColor(0, 0, 0, 40), Qt::transparent, QColor()));
    edit->setBorderWidths(OrbMargins(1));
    edit->setCornerRadii(OrbMargins(3));
    edit->setPadding(OrbMargins(6, 2, 6, 2));
}

// A window with an edit and a second field to take the focus.
class Fixture
{
public:
    // Waits for exposure, activates the window and moves focus to the other field. qWaitFor
    // returns false on timeout instead of failing, so tests check exposed or focusedOther before
    // relying on real focus changes.
    Fixture()
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new OrbLineEdit(-1);
        other = new QLineEdit;
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        QApplication::setActiveWindow(&window);
        other->setFocus();
        focusedOther = QTest::qWaitFor([this] { return other->hasFocus(); });
    }

    QWidget window;
    OrbLineEdit *edit;
    QLineEdit *other;
    // Both flags start false, so a fixture whose waits time out is caught by the test's QVERIFY
    // rather than passing unnoticed.
    bool exposed = false;
    bool focusedOther = false;
};

} // namespace

class TestOrbLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void passwordMode_data();
    void passwordMode();
    void clearButton();
    void cancelKey_data();
    void cancelKey();
    void rightWidgetsHiddenOrDeleted();
    void unknownIconTakesNoRoom();
    void sizeHints();
    void hugeTexts();
    void proxyStyleSkipsFramedPanels();
    void screenshots();
};

void TestOrbLineEdit::passwordMode_data()
{
    QTest::addColumn<bool>("focusedFirst");
    QTest::newRow("set while unfocused") << false;
    QTest::newRow("set while focused") << true;
}

// Each row sets password mode either before or after the edit gains focus. The test then checks
// that focus gained always shows the text and focus lost always hides it.
void TestOrbLineEdit::passwordMode()
{
    QFETCH(bool, focusedFirst);
    Fixture f;
    QVERIFY(f.focusedOther);
    QSignalSpy focused(f.edit, &OrbLineEdit::focused);
    QSignalSpy lost(f.edit, &OrbLineEdit::focusLost);
    f.edit->setText(QStringLiteral("secret"));
    if (focusedFirst) {
        f.edit->setFocus();
        QTRY_VERIFY(f.edit->hasFocus());
    }
    f.edit->setPasswordMode(true);
    // When the edit already has focus, turning password mode on leaves the text readable until the
    // next focus loss; when it is unfocused, the text is masked at once.
    QCOMPARE(f.edit->echoMode(), focusedFirst ? QLineEdit::Normal : QLineEdit::Password);
    f.edit->setFocus();
    QTRY_VERIFY(f.edit->hasFocus());
    QCOMPARE(f.edit->echoMode(), QLineEdit::Normal);
    f.other->setFocus();
    QTRY_VERIFY(f.other->hasFocus());
    QCOMPARE(f.edit->echoMode(), QLineEdit::Password);
    // Both rows expect exactly one focused and one focusLost. A second setFocus on an edit that
    // already has focus must therefore not emit focused again.
    QCOMPARE(focused.count(), 1);
    QCOMPARE(lost.count(), 1);
    // Off leaves the echo mode as it is.
    f.edit->setPasswordMode(false);
    f.edit->setFocus();
    QTRY_VERIFY(f.edit->hasFocus());
    QCOMPARE(f.edit->echoMode(), QLineEdit::Password);
}

void TestOrbLineEdit::clearButton()
{
    Fixture f;
    QVERIFY(f.exposed);
    f.edit->setRightWidgetsSpacing(4);
    // Even with the clear button disabled, clearButton must return an instance, and re-enabling
    // must reuse that same instance.
    f.edit->setClearButtonEnabled(false);
    OrbButton *button = f.edit->clearButton();
    QVERIFY(button);
    // A fixed width gives known numbers: with text present, the right margin must grow by the 20
    // px button plus the 4 px spacing, so it becomes emptyRight + 24.
    button->setFixedWidth(20);
    f.edit->setClearButtonEnabled(true);
    QCOMPARE(f.edit->clearButton(), button);
    QVERIFY(!button->isVisibleTo(f.edit));
    // Measured while the button is hidden; this is the baseline that clearing the text must
    // restore.
    const int emptyRight = f.edit->textMargins().right();

    f.edit->setFocus();
    QTest::keyClick(f.edit, Qt::Key_A);
    QVERIFY(button->isVisibleTo(f.edit));
    QCOMPARE(f.edit->textMargins().right(), emptyRight + 20 + 4);
    // The button sits inside the right end of the frame.
    QCOMPARE(button->geometry().right(), f.edit->width() - 1);

    QSignalSpy edited(f.edit, &QLineEdit::textEdited);
    // The click must clear through the editing path. textEdited, which setText does not emit, must
    // fire exactly once and carry an empty string.
    emit button->clicked();
    QTRY_VERIFY(f.edit->text().isEmpty());
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.first().first().toString(), QString());
    QVERIFY(!button->isVisibleTo(f.edit));
    QCOMPARE(f.edit->textMargins().right(), emptyRight);
}

// Escape cancels only when there is text and the clear button is enabled. Only that first row
// expects cancelPressed, an emptied edit and an accepted key.
void TestOrbLineEdit::cancelKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("clearOnCancel");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("text, clear on cancel") << QStringLiteral("abc") << true << true;
    QTest::newRow("empty, clear on cancel") << QString() << true << false;
    QTest::newRow("text, no clear on cancel") << QStringLiteral("abc") << false << false;
}

void TestOrbLineEdit::cancelKey()
{
    QFETCH(QString, text);
    QFETCH(bool, clearOnCancel);
    QFETCH(bool, cancelled);
    Fixture f;
    f.edit->setClearButtonEnabled(clearOnCancel);
    f.edit->setText(text);
    QSignalSpy cancel(f.edit, &OrbLineEdit::cancelPressed);
    // The event starts ignored, so isAccepted at the end shows whether some handler accepted it.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    escape.ignore();
    QCoreApplication::sendEvent(f.edit, &escape);
    QCOMPARE(cancel.count(), cancelled ? 1 : 0);
    QCOMPARE(f.edit->text().isEmpty(), cancelled || text.isEmpty());
    QCOMPARE(f.edit->clearButton()->isVisibleTo(f.edit), !f.edit->text().isEmpty());
    // Otherwise the key goes on to QLineEdit, which leaves it to the parent.
    QCOMPARE(escape.isAccepted(), cancelled);
}

// The spacing is counted once, between the text and the group of widgets, whatever the number of
// visible widgets. Two widgets add 16 + 10 + 3 = 29, one adds its width + 3, and none adds 0.
void TestOrbLineEdit::rightWidgetsHiddenOrDeleted()
{
    Fixture f;
    f.edit->setRightWidgetsSpacing(3);
    const int bare = f.edit->textMargins().right();
    auto *first = new OrbWidget;
    first->setFixedWidth(16);
    auto *second = new OrbWidget;
    second->setFixedWidth(10);
    // addRightWidget returns the widget it was given.
    QCOMPARE(f.edit->addRightWidget(first), first);
    f.edit->addRightWidget(second);
    // Re-parented widgets are hidden until shown.
    QCOMPARE(f.edit->textMargins().right(), bare);
    first->show();
    second->show();
    QCOMPARE(f.edit->textMargins().right(), bare + 16 + 10 + 3);
    // Stacked from the right edge inwards, the first added outermost.
    QCOMPARE(first->geometry().right(), f.edit->width() - 1);
    QCOMPARE(second->geometry().right(), first->x() - 1);

    first->hide();
    QCOMPARE(f.edit->textMargins().right(), bare + 10 + 3);
    // Deleting a shown widget must drop it from the margin at once; with first hidden, the margin
    // returns to bare.
    delete second;
    QCOMPARE(f.edit->textMargins().right(), bare);
    // The resize happens while first is hidden; showing first afterwards must still count it,
    // giving bare + 19.
    f.edit->resize(f.edit->width() + 10, f.edit->height());
    first->show();
    QCOMPARE(f.edit->textMargins().right(), bare + 16 + 3);
}

void TestOrbLineEdit::unknownIconTakesNoRoom()
{
    OrbLineEdit edit(-1);
    edit.setIconMargins(QMargins(4, 0, 4, 0));
    const QMargins before = edit.textMargins();
    // An icon name that resolves to nothing must leave hasIcon false and apply none of the 4 px
    // icon margins.
    edit.setIcon(QStringLiteral("no such icon"));
    QVERIFY(!edit.hasIcon());
    QCOMPARE(edit.textMargins(), before);
}

void TestOrbLineEdit::sizeHints()
{
    OrbLineEdit edit(-1);
    applyInputLook(&edit);
    // With the style width hint on, the width hint ignores the text: 200 wide characters leave it
    // unchanged.
    const QSize styled = edit.sizeHint();
    edit.setText(QString(200, QLatin1Char('m')));
    QCOMPARE(edit.sizeHint(), styled);

    // With the style width hint off, the width is the frame (borders 1 + 1 and padding 6 + 6 = 14)
    // plus the advance of the placeholder, used while the text is empty, plus 3. The minimum uses
    // a single 'x' instead.
    edit.setStyleWidthHint(false);
    edit.clear();
    edit.setPlaceholderText(QStringLiteral("Search the library"));
    const QFontMetrics metrics = edit.fontMetrics();
    const int frame = 1 + 1 + 6 + 6;
    QCOMPARE(edit.sizeHint().width(),
             frame + metrics.horizontalAdvance(edit.placeholderText()) + 3);
    QCOMPARE(edit.minimumSizeHint().width(),
             frame + metrics.horizontalAdvance(QLatin1Char('x')) + 3);
    // The height is borders 1 + 1 and padding 2 + 2 plus the font height; for example, a 16 px
    // font gives 22.
    QCOMPARE(edit.sizeHint().height(), 1 + 1 + 2 + 2 + metrics.height());
}

// A paste of 1 << 20 characters must be cut to maxLength 1000 and still show the clear button. A
// 100000-character placeholder must repaint and still yield a positive width hint.
void TestOrbLineEdit::hugeTexts()
{
    Fixture f;
    f.edit->setClearButtonEnabled(true);
    f.edit->setStyleWidthHint(false);
    f.edit->setPlaceholderText(QString(100000, QLatin1Char('p')));
    f.edit->setMaxLength(1000);
    QApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('z')));
    f.edit->setFocus();
    f.edit->paste();
    QCOMPARE(f.edit->text().size(), 1000);
    QVERIFY(f.edit->clearButton()->isVisibleTo(f.edit));
    f.edit->repaint();
    f.edit->clear();
    f.edit->repaint();
    QVERIFY(f.edit->sizeHint().width() > 0);
}

void TestOrbLineEdit::proxyStyleSkipsFramedPanels()
{
    OrbQProxyStyle style;
    OrbLineEdit framed(-1);
    QLineEdit plain;
    QLineEdit inner(&framed);
    // Draws one primitive for the given widget into a transparent 60x30 image and reports whether
    // any pixel changed.
    const auto paints = [&style](QStyle::PrimitiveElement element, QWidget *widget) {
        QImage image(60, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QStyleOptionFrame frame;
        QStyleOptionFocusRect focus;
        // The focus-rect element is given a QStyleOptionFocusRect and the others a frame option;
        // option points at whichever one applies.
        QStyleOption *option = element == QStyle::PE_FrameFocusRect
                                       ? static_cast<QStyleOption *>(&focus)
                                       : static_cast<QStyleOption *>(&frame);
        option->initFrom(widget);
        option->rect = image.rect();
        frame.lineWidth = 1;
        // Focus, enabled and keyboard-focus-change states are all set, so the plain edit gives the
        // style every reason to draw. Because of this, an empty image for the Orb widgets shows
        // the proxy skipping them.
        option->state |=
                QStyle::State_HasFocus | QStyle::State_Enabled | QStyle::State_KeyboardFocusChange;
        style.drawPrimitive(element, option, &painter, widget);
        painter.end();
        return image != [] {
            QImage empty(60, 30, QImage::Format_ARGB32_Premultiplied);
            empty.fill(Qt::transparent);
            return empty;
        }();
    };
    // A plain QLineEdit gets both panel and focus rect. An OrbLineEdit, and a QLineEdit whose
    // parent is an OrbLineEdit, get no panel, and the OrbLineEdit gets no focus rect.
    QVERIFY(paints(QStyle::PE_PanelLineEdit, &plain));
    QVERIFY(!paints(QStyle::PE_PanelLineEdit, &framed));
    QVERIFY(!paints(QStyle::PE_PanelLineEdit, &inner));
    QVERIFY(paints(QStyle::PE_FrameFocusRect, &plain));
    QVERIFY(!paints(QStyle::PE_FrameFocusRect, &framed));
}

void TestOrbLineEdit::screenshots()
{
    QWidget window;
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(235, 238, 242)));
    auto *layout = new QVBoxLayout(&window);
    auto *plain = new OrbLineEdit(-1);
    applyInputLook(plain);
    plain->setPlaceholderText(QStringLiteral("Placeholder"));
    auto *clearable = new OrbLineEdit(-1);
    applyInputLook(clearable);
    clearable->setClearButtonEnabled(true);
    clearable->clearButton()->setText(QStringLiteral("×"));
    clearable->clearButton()->setTextColors(OrbStateColors(Qt::darkGray));
    clearable->clearButton()->setFixedWidth(20);
    clearable->setRightWidgetsSpacing(2);
    clearable->setText(QStringLiteral("Clearable text"));
    auto *password = new OrbLineEdit(-1);
    applyInputLook(password);
    password->setText(QStringLiteral("password"));
    password->setPasswordMode(true);
    auto *disabled = new OrbLineEdit(-1);
    applyInputLook(disabled);
    disabled->setText(QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    // The casts give the initializer list a single element type.
    for (QWidget *widget : {static_cast<QWidget *>(plain), static_cast<QWidget *>(clearable),
                            static_cast<QWidget *>(password), static_cast<QWidget *>(disabled)})
        layout->addWidget(widget);
    window.resize(220, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    clearable->setFocus();
    QTRY_VERIFY(clearable->hasFocus());
    // A short pause lets repaints that follow the focus change finish before the window is
    // grabbed.
    QTest::qWait(300);
    saveScreenshot(window.grab().toImage(), QStringLiteral("lineedits"));
}

LUMOGRAPH_TEST_MAIN(TestOrbLineEdit)
#include "tst_orblineedit.moc"
