/*
 * Checks that the current OrbStyle gives each widget family the expected look and that types it
 * does not know change nothing. Each slot builds a widget or painter with a style type, which
 * applies the style on construction. It then compares sizes, margins, colours, fonts, flags and
 * style sheets with what the style reports through metric, margins, color and stateColors. A
 * counting painter shows that a repeated apply is idempotent, and a helper lists the whole range
 * of framework types for the data-driven rows. Every slot needs the test environment to provide a
 * current style.
 */
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "painting/orbbuttonpainter.h"
#include "painting/orbcolors.h"
#include "painting/orbicon.h"
#include "painting/orbspinboxarrowpainter.h"
#include "painting/orbspinboxpainter.h"
#include "styles/orbstyle.h"
#include "styles/orbstylemanager.h"
#include "support/testenvironment.h"
#include "support/userinput.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orblinearshadowwidget.h"
#include "widgets/orblineedit.h"
#include "widgets/orbplaintextedit.h"
#include "widgets/orbslider.h"
#include "widgets/orbspinbox.h"
#include "windows/orbwindow.h"
#include "windows/orbwindowframe.h"

// QTest runs these slots in declaration order, and each _data slot feeds rows to the slot of the
// same name without the suffix.
class TestOrbStyleApply : public QObject
{
    Q_OBJECT

private slots:
    void buttonTypesWithoutWidget_data();
    void buttonTypesWithoutWidget();
    void buttonTypesOnButtons();
    void checkBoxIcon();
    void listItemPadding();
    void labels_data();
    void labels();
    void inputs();
    void plainTextAutoHeight();
    void slider_data();
    void slider();
    void menuStyleSheet();
    void scrollBarWarning();
    void linearShadow();
    void unknownTypesChangeNothing();
};

namespace {
// Counts what a second apply must not cause.
class CountingPainter : public OrbButtonPainter
{
public:
    // No widget is passed, so an apply works on the painter alone and the two overrides below are
    // its only visible effects.
    CountingPainter()
        : OrbButtonPainter(nullptr)
    {}
    // The counters are public so the test can zero them between applies and read them afterwards.
    int updates = 0;
    int geometryChanges = 0;

protected:
    // These overrides replace the base behaviour, so an apply only increments a counter and
    // repaints nothing.
    void update() override { ++updates; }
    void geometryChanged() override { ++geometryChanges; }
};

// A button clicks only under the pointer, as it does for a person.
void showAndClick(QWidget *button)
{
    // The widget must be shown and exposed before the click, because the click has to land under
    // the pointer on a real window.
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(button));
    QVERIFY(clickLikeUser(button));
}

// Returns every integer from WT_Window_Main to WT_LinearShadow_Default inclusive, so the two
// enumerators must bound the framework types; values in between are included whether or not each
// is named.
QList<int> allFrameworkTypes()
{
    QList<int> types;
    for (int type = OrbStyle::WT_Window_Main; type <= OrbStyle::WT_LinearShadow_Default; ++type)
        types.append(type);
    return types;
}
} // namespace

// One row per framework type, plus an unknown type and -1, so the no-match paths are covered too.
void TestOrbStyleApply::buttonTypesWithoutWidget_data()
{
    QTest::addColumn<int>("type");
    for (int type : allFrameworkTypes())
        QTest::addRow("type %d", type) << type;
    QTest::addRow("unknown 999") << 999;
    QTest::addRow("unstyled -1") << -1;
}

void TestOrbStyleApply::buttonTypesWithoutWidget()
{
    // Every type on a painter without widget; the second apply changes nothing.
    QFETCH(int, type);
    OrbStyle *style = currentStyle();
    QVERIFY(style);
    CountingPainter painter;
    // The first apply may change the painter freely; the reset that follows discards its counts.
    style->applyButtonStyle(&painter, type, QString());
    painter.updates = 0;
    painter.geometryChanges = 0;
    style->applyButtonStyle(&painter, type, QString());
    QCOMPARE(painter.updates, 0);
    QCOMPARE(painter.geometryChanges, 0);
    // The input frame apply is checked the same way, and its first call may still change what the
    // button apply left.
    style->applyInputFrameStyle(&painter, type);
    painter.updates = 0;
    painter.geometryChanges = 0;
    style->applyInputFrameStyle(&painter, type);
    // The sum gives one check that neither an update nor a geometry change happened.
    QCOMPARE(painter.updates + painter.geometryChanges, 0);
}

void TestOrbStyleApply::buttonTypesOnButtons()
{
    OrbStyle *style = currentStyle();
    OrbButton push(OrbStyle::WT_Button_Push);
    // Expectations read the style's own accessors rather than literals, so they follow the theme's
    // values.
    QCOMPARE(push.minimumSize(), style->minimumSize(OrbStyle::MS_Button_Push));
    QCOMPARE(push.padding(), style->margins(OrbStyle::MG_Button_Push_Padding));
    QCOMPARE(push.backgroundColors()[OrbStateColors::Normal],
             style->color(OrbStyle::CL_Button_Push_Base));
    // The base theme is light: light text on the grey push button.
    QCOMPARE(push.textColors()[OrbStateColors::Normal], style->color(OrbStyle::CL_Text_Light));

    OrbButton radio(OrbStyle::WT_Button_Radio);
    QVERIFY(radio.isCheckable());
    // Radio buttons may grow horizontally but keep a fixed height.
    QCOMPARE(radio.sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(radio.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    OrbButton close(OrbStyle::WT_Button_TitleBar_Close);
    // Equal minimum and maximum of 48×32 pin the title bar close button to one size.
    QCOMPARE(close.minimumSize(), QSize(48, 32));
    QCOMPARE(close.maximumSize(), QSize(48, 32));
    QCOMPARE(close.backgroundColors(),
             style->stateColors(OrbStyle::SC_TitleBarCloseButton_Background));

    OrbButton lineEditButton(OrbStyle::WT_Button_LineEdit);
    QCOMPARE(lineEditButton.cursor().shape(), Qt::ArrowCursor);
    // The line edit button is capped at the style's button width and uses the flat padding, not
    // the push padding.
    QCOMPARE(lineEditButton.maximumWidth(), style->metric(OrbStyle::MT_LineEdit_ButtonWidth));
    QCOMPARE(lineEditButton.padding(), style->margins(OrbStyle::MG_Button_Flat_Padding));

    OrbButton combo(OrbStyle::WT_Button_ComboBox);
    QCOMPARE(combo.minimumHeight(), style->metric(OrbStyle::MT_Input_MinimumHeight));
    QCOMPARE(combo.borderColors(), style->stateColors(OrbStyle::SC_Input_Border));
    // White input background: the dark text.
    QCOMPARE(combo.textColors()[OrbStateColors::Normal], style->color(OrbStyle::CL_Text_Dark));

    OrbButton submenu(OrbStyle::WT_Button_MenuItem_Submenu);
    QCOMPARE(submenu.padding(), style->margins(OrbStyle::MG_MenuItem_Padding));
}

void TestOrbStyleApply::checkBoxIcon()
{
    OrbButton plain(OrbStyle::WT_Button_CheckBox);
    QVERIFY(plain.icon());
    // Without an explicit icon, the check box falls back to the checkbox SVG in the Qt resources.
    QCOMPARE(plain.icon()->name(), QStringLiteral(":/orbui/checkbox.svg"));
    QVERIFY(plain.isCheckable());
    OrbButton own(OrbStyle::WT_Button_CheckBox, QStringLiteral(":/orbui/radio.svg"));
    QCOMPARE(own.icon()->name(), QStringLiteral(":/orbui/radio.svg"));
    // Reapplying the style must keep the icon the caller passed in rather than restore the
    // default.
    own.applyStyle();
    QCOMPARE(own.icon()->name(), QStringLiteral(":/orbui/radio.svg"));
}

void TestOrbStyleApply::listItemPadding()
{
    OrbButton item(OrbStyle::WT_Button_ListItem);
    // Margins 7 (8, 0, 8, 0) inside a border of metric 22 (1).
    QCOMPARE(item.padding(), OrbMargins(9, 1, 9, 1));
    QVERIFY(item.isCheckable());
    // The item is checked before the click, so the test shows that clicking a checked list item
    // leaves it checked.
    item.setChecked(true);
    QSignalSpy clicked(&item, &OrbButton::clicked);
    showAndClick(&item);
    // clicked.wait spins the event loop for up to a second until the signal arrives.
    QVERIFY(clicked.wait(1000));
    QVERIFY(item.isChecked());
}

void TestOrbStyleApply::labels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<int>("pixelSize");
    const OrbStyle *style = currentStyle();
    const QColor text = style->defaultTextColor();
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    // The rows carry raw type numbers; -1 in the last column means the font size is not checked.
    QTest::newRow("default") << 7 << text << left << false << -1;
    QTest::newRow("error") << 8 << style->color(OrbStyle::CL_Text_Error) << 164 << false
                           << style->metric(OrbStyle::MT_Label_Error_FontSize);
    QTest::newRow("word wrap") << 9 << text << left << true << -1;
    QTest::newRow("caption") << 26 << text << 33 << false << 12;
}

void TestOrbStyleApply::labels()
{
    QFETCH(int, type);
    QFETCH(QColor, foreground);
    QFETCH(int, alignment);
    QFETCH(bool, wordWrap);
    QFETCH(int, pixelSize);
    OrbLabel label(type);
    label.setText(QStringLiteral("Some text"));
    // Colour, alignment and wrap are read back after setText, so setting text must not undo the
    // styled values.
    QCOMPARE(label.palette().color(QPalette::WindowText), foreground);
    QCOMPARE(int(label.alignment()), alignment);
    QCOMPARE(label.wordWrap(), wordWrap);
    // Font size and family are compared only for rows that give a positive pixel size.
    if (pixelSize > 0) {
        QCOMPARE(label.font().pixelSize(), pixelSize);
        QCOMPARE(label.font().family(), QStringLiteral("Segoe UI"));
    }
    // These enum checks take effect only for rows whose raw type equals that enumerator.
    if (type == OrbStyle::WT_Label_Caption)
        QCOMPARE(label.contentsMargins(), QMargins(8, 4, 8, 4));
    if (type == OrbStyle::WT_Label_Error)
        QCOMPARE(label.elideMode(), Qt::ElideRight);
}

void TestOrbStyleApply::inputs()
{
    const OrbStyle *style = currentStyle();
    OrbLineEdit plain(OrbStyle::WT_LineEdit_Default);
    // A default line edit has no clear button; only the clearable type creates one.
    QVERIFY(!plain.clearButton());
    QCOMPARE(plain.minimumHeight(), style->metric(OrbStyle::MT_Input_MinimumHeight));
    QCOMPARE(plain.backgroundColors(), style->stateColors(OrbStyle::SC_Input_Background));
    QCOMPARE(plain.palette().color(QPalette::Text), style->defaultTextColor());

    OrbLineEdit clearable(OrbStyle::WT_LineEdit_Clearable);
    QVERIFY(clearable.clearButton());
    OrbLineEdit password(OrbStyle::WT_LineEdit_Password);
    QCOMPARE(password.echoMode(), QLineEdit::Password);
    OrbLineEdit unfocused(OrbStyle::WT_LineEdit_PasswordUnfocused);
    // The unfocused password type is checked through passwordMode rather than echoMode.
    QVERIFY(unfocused.passwordMode());
    OrbLineEdit input(OrbStyle::WT_Input_Default);
    QVERIFY(!input.clearButton());
    QCOMPARE(input.echoMode(), QLineEdit::Normal);

    OrbSpinBox spin(OrbStyle::WT_SpinBox_Default);
    // The spin box padding is held by its painter, found through forWidget; a null painter fails
    // the test here.
    OrbSpinBoxPainter *painter = OrbSpinBoxPainter::forWidget(&spin);
    QVERIFY(painter);
    OrbMargins padding = style->margins(OrbStyle::MG_Input_Padding);
    // The expected padding is the input padding with its right inset set to 0.
    padding.setRight(0);
    QCOMPARE(painter->padding(), padding);

    // A scroll area keeps its own minimum height.
    OrbPlainTextEdit text(OrbStyle::WT_PlainTextEdit_Default);
    // Unlike the line edit, which takes the input minimum height, the plain text edit keeps a
    // minimum height of 0.
    QCOMPARE(text.minimumHeight(), 0);
    QCOMPARE(text.backgroundColors(), style->stateColors(OrbStyle::SC_Input_Background));
    QVERIFY(!text.autoHeight());
}

void TestOrbStyleApply::plainTextAutoHeight()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // addWidget reparents the edit into window, so window's destruction deletes it.
    auto *edit = new OrbPlainTextEdit(OrbStyle::WT_PlainTextEdit_AutoHeight);
    layout->addWidget(edit);
    // The stretch takes the spare height, so the edit's height follows its size hint instead of
    // filling the 600 pixels.
    layout->addStretch();
    window.resize(300, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(edit->autoHeight());
    QCOMPARE(edit->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    // The one-line height is read from the hint before any text is set.
    const int oneLine = edit->sizeHint().height();
    edit->setPlainText(QStringLiteral("1\n2\n3\n4\n5"));
    // QTRY_VERIFY polls the event loop, because the new height arrives only after the layout
    // reacts to the changed text.
    QTRY_VERIFY(edit->height() > oneLine);
    const int fiveLines = edit->height();
    edit->setPlainText(QStringLiteral("1"));
    QTRY_VERIFY(edit->height() < fiveLines);

    // Off: Qt's own hint, which does not follow the text.
    edit->setAutoHeight(false);
    // Turning auto height off also switches the vertical policy from Preferred to Expanding.
    QCOMPARE(edit->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    const QSize fixedHint = edit->sizeHint();
    edit->setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
    // With auto height off, seven lines of text leave the hint unchanged.
    QCOMPARE(edit->sizeHint(), fixedHint);
}

void TestOrbStyleApply::slider_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("handle");
    // The handle size swaps with orientation: 8 wide and 24 tall for horizontal, 24 wide and 8
    // tall for vertical.
    QTest::newRow("horizontal") << int(Qt::Horizontal) << QSize(8, 24);
    QTest::newRow("vertical") << int(Qt::Vertical) << QSize(24, 8);
}

void TestOrbStyleApply::slider()
{
    QFETCH(int, orientation);
    QFETCH(QSize, handle);
    OrbSlider slider(OrbStyle::WT_Slider_Default, Qt::Orientation(orientation));
    QCOMPARE(slider.positionHandle()->minimumSize(), handle);
    QCOMPARE(slider.positionHandle()->maximumSize(), handle);
    QCOMPARE(slider.positionHandle()->cornerRadii(), OrbMargins(4));
    // A horizontal slider is at least as tall as its handle; a vertical one is checked for a
    // minimum width of 8.
    if (orientation == Qt::Horizontal)
        QCOMPARE(slider.minimumHeight(), 24);
    else
        QCOMPARE(slider.minimumWidth(), 8);
    // The base theme has no accent: the handle shows the overlays only.
    QVERIFY(!slider.positionHandle()->backgroundColors()[OrbStateColors::Normal].isValid());
}

void TestOrbStyleApply::menuStyleSheet()
{
    OrbStyle *style = currentStyle();
    // A non-menu type yields an empty sheet, and applying that type below clears a menu's sheet.
    QVERIFY(style->menuStyleSheet(OrbStyle::WT_ScrollBar_Default).isEmpty());
    const QString sheet = style->menuStyleSheet(OrbStyle::WT_Menu_Default);
    QVERIFY(sheet.startsWith(QStringLiteral("QMenu {    border: 1px solid #")));
    // No '%' may remain, so every placeholder in the sheet template has been filled.
    QVERIFY(!sheet.contains(QLatin1Char('%')));
    // The translucent border is composited over the white menu: a grey without alpha.
    const QColor border = blendColors(style->color(OrbStyle::CL_PopupMenu_Base),
                                      style->color(OrbStyle::CL_PopupMenu_Border));
    // blendColors composites the border over the menu base, and name() gives the #rrggbb form
    // without alpha that the sheet must contain.
    QVERIFY(sheet.contains(QStringLiteral("border: 1px solid %1;").arg(border.name())));
    QVERIFY(sheet.contains(
            QStringLiteral("color: %1;").arg(style->color(OrbStyle::CL_Text_Dark).name())));

    QMenu menu;
    style->applyMenuStyle(&menu, OrbStyle::WT_Menu_Default);
    // applyMenuStyle puts exactly the sheet that menuStyleSheet returns on the menu.
    QCOMPARE(menu.styleSheet(), sheet);
    style->applyMenuStyle(&menu, OrbStyle::WT_ScrollBar_Default);
    QVERIFY(menu.styleSheet().isEmpty());
}

void TestOrbStyleApply::scrollBarWarning()
{
    QScrollBar bar;
    // ignoreMessage swallows one matching warning, and the test fails if that warning is never
    // emitted.
    QTest::ignoreMessage(QtWarningMsg, "There is no default style for scrollbars! Each app shoud "
                                       "define it's own style");
    currentStyle()->applyScrollBarStyle(&bar, OrbStyle::WT_ScrollBar_Default);
    // Other types stay silent.
    currentStyle()->applyScrollBarStyle(&bar, OrbStyle::WT_Menu_Default);
}

void TestOrbStyleApply::linearShadow()
{
    QWidget target;
    OrbLinearShadowWidget shadow(OrbStyle::WT_LinearShadow_Default, Qt::TopEdge,
                                 OrbLinearShadowWidget::Inside, &target);
    // Shadow size and colour come from the window shadow metric and the window shadow colour.
    QCOMPARE(shadow.shadowSize(), currentStyle()->metric(OrbStyle::MT_Window_ShadowSize));
    QCOMPARE(shadow.color(), currentStyle()->color(OrbStyle::CL_Window_Shadow));
}

void TestOrbStyleApply::unknownTypesChangeNothing()
{
    // Unknown types in every family leave the objects as they were.
    OrbStyle *style = currentStyle();
    for (int type : {-5, 42, 999, 1000}) {
        // Labels of any positive type take the text colour, and nothing else.
        OrbLabel label(-1);
        // The baselines come from a label built with -1, so it starts unstyled.
        const QFont font = label.font();
        const Qt::Alignment alignment = label.alignment();
        style->applyLabelStyle(&label, type);
        QCOMPARE(label.font(), font);
        QCOMPARE(label.alignment(), alignment);
        // Word wrap must stay off, because no unknown type may turn it on.
        QVERIFY(!label.wordWrap());

        OrbLineEdit edit(-1);
        style->applyLineEditStyle(&edit, type);
        QVERIFY(!edit.clearButton());
        // The echo mode must stay Normal and no clear button may appear.
        QCOMPARE(edit.echoMode(), QLineEdit::Normal);

        OrbSlider slider(-1, Qt::Horizontal);
        const QSize handle = slider.positionHandle()->maximumSize();
        style->applySliderStyle(&slider, type);
        QCOMPARE(slider.positionHandle()->maximumSize(), handle);

        QMenu menu;
        // A sheet is set first, so the check shows that an unknown type clears the sheet rather
        // than leaving it.
        menu.setStyleSheet(QStringLiteral("QMenu { color: red; }"));
        style->applyMenuStyle(&menu, type);
        QVERIFY(menu.styleSheet().isEmpty());

        // A window built with -1 and default params has an unstyled frame, whose background brush
        // is compared before and after the apply.
        OrbWindow window(-1, OrbWindow::WindowParams());
        const QBrush brush = OrbWindow::windowFrame(&window)->background();
        style->applyWindowStyle(&window, type);
        QCOMPARE(OrbWindow::windowFrame(&window)->background(), brush);
    }
    // Null targets are ignored.
    style->applyButtonStyle(nullptr, OrbStyle::WT_Button_Push, QString());
    style->applyLabelStyle(nullptr, OrbStyle::WT_Label_Default);
    style->applyPlainTextEditStyle(nullptr, OrbStyle::WT_PlainTextEdit_AutoHeight);
    style->applySliderStyle(nullptr, OrbStyle::WT_Slider_Default);
    style->applyLinearShadowStyle(nullptr, OrbStyle::WT_LinearShadow_Default);
}

LUMOGRAPH_TEST_MAIN(TestOrbStyleApply)
#include "tst_orbstyleapply.moc"
