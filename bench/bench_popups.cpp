// Popups against plain Qt: a combo box of 2000 items (filling it, then the first and the second
// opening until the popup's first paint) next to a QComboBox of the same strings; a popup menu of
// 30 buttons opened until its first paint next to QMenu::popup with 30 actions. The second
// opening of a combo box must rebuild nothing: its item buttons stay the same widgets. Needs an X
// server (xvfb-run -a).
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMenu>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "firstpaint.h"
#include "orbapplication.h"
#include "styles/orbstyle.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "windows/orbpopupmenu.h"

namespace {

// Combo items, "Preset 0" to "Preset 1999".
constexpr int comboItems = 2000;
constexpr int menuItems = 30;
// Combo and menu figures are printed as medians of these run counts.
constexpr int comboRuns = 5;
constexpr int menuRuns = 15;

// Five passes let events posted while handling one pass be delivered in the next, so a popup's
// show, hide or close is finished before the next measure.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Each vector holds one value per run; rebuilt is a single flag for all runs.
struct ComboFigures
{
    std::vector<double> fill, first, second;
    bool rebuilt = false;
};

// A fresh stage per run owns the combo and deletes it at the end of the iteration, so no run
// reuses a popup built by an earlier one.
ComboFigures measureOrbCombo(const QStringList &texts)
{
    ComboFigures figures;
    for (int run = 0; run < comboRuns; ++run) {
        QWidget stage;
        stage.setGeometry(100, 100, 300, 200);
        auto *combo = new OrbComboBox(OrbStyle::WT_Button_ComboBox, QSizePolicy::Preferred,
                                      OrbComboBox::PopupAtLeastButton, &stage);
        combo->setGeometry(20, 20, 200, 32);
        QElapsedTimer timer;
        timer.start();
        // Filling and selecting the first item are both timed, as addItems is for QComboBox.
        for (int i = 0; i < texts.size(); ++i)
            combo->addItem(i, texts.at(i));
        combo->setCurrentData(0);
        figures.fill.push_back(timer.nsecsElapsed() / 1e6);
        stage.show();
        settle();
        // The same popup pointer is watched for both openings.
        OrbPopupMenu *popup = combo->popupMenu();
        figures.first.push_back(timeToFirstPaint(popup, [combo] { combo->showPopup(); }));
        OrbPopup::closeAllPopups();
        settle();
        // Snapshot of the item buttons before the second opening; a changed list of pointers
        // afterwards means some were replaced or reordered.
        const QList<OrbButton *> before = popup->findChildren<OrbButton *>();
        figures.second.push_back(timeToFirstPaint(popup, [combo] { combo->showPopup(); }));
        // OR-ing keeps the flag set once any run rebuilt.
        figures.rebuilt |= popup->findChildren<OrbButton *>() != before;
        OrbPopup::closeAllPopups();
        settle();
    }
    return figures;
}

ComboFigures measureQComboBox(const QStringList &texts)
{
    ComboFigures figures;
    for (int run = 0; run < comboRuns; ++run) {
        QWidget stage;
        stage.setGeometry(100, 100, 300, 200);
        auto *combo = new QComboBox(&stage);
        combo->setGeometry(20, 20, 200, 32);
        QElapsedTimer timer;
        timer.start();
        combo->addItems(texts);
        figures.fill.push_back(timer.nsecsElapsed() / 1e6);
        stage.show();
        settle();
        // The item list paints in the view's viewport, so its first paint marks the opened popup.
        QWidget *view = combo->view()->viewport();
        figures.first.push_back(timeToFirstPaint(view, [combo] { combo->showPopup(); }));
        combo->hidePopup();
        settle();
        figures.second.push_back(timeToFirstPaint(view, [combo] { combo->showPopup(); }));
        combo->hidePopup();
        settle();
    }
    return figures;
}

void printRow(const char *what, double ours, double reference)
{
    // A zero reference prints a ratio of 0 instead of dividing by zero.
    std::printf("  %-22s OrbComboBox %9.2f ms   QComboBox %9.2f ms   ratio %6.2fx\n", what, ours,
                reference, reference > 0 ? ours / reference : 0.0);
}

} // namespace

int main(int argc, char *argv[])
{
    OrbApplication app(argc, argv);

    QStringList texts;
    for (int i = 0; i < comboItems; ++i)
        texts << QStringLiteral("Preset %1").arg(i);
    const ComboFigures ours = measureOrbCombo(texts);
    const ComboFigures reference = measureQComboBox(texts);
    std::printf("Combo box with %d items (median of %d)\n", comboItems, comboRuns);
    printRow("fill", median(ours.fill), median(reference.fill));
    printRow("first opening", median(ours.first), median(reference.first));
    printRow("second opening", median(ours.second), median(reference.second));
    std::printf("  second opening rebuilt the items: %s\n", ours.rebuilt ? "YES" : "no");

    std::vector<double> menuOurs, menuReference;
    // QMenu opens at bottomLeft plus one pixel: bottom is 200 + 30 - 1 = 229, so the menu starts
    // at (200, 230), right under the rect, the edge OrbPopupMenu is given.
    const QRect anchor(200, 200, 120, 30);
    for (int run = 0; run < menuRuns; ++run) {
        // A new menu each run makes every measure a first opening.
        OrbPopupMenu menu(Qt::Vertical);
        for (int i = 0; i < menuItems; ++i)
            menu.addButton(OrbStyle::WT_Button_MenuItem, QString())
                    ->setText(QStringLiteral("Command %1").arg(i));
        menuOurs.push_back(timeToFirstPaint(
                &menu, [&] { menu.showNextToRect(anchor, Qt::BottomEdge, Qt::AlignLeft, false); }));
        OrbPopup::closeAllPopups();
        settle();

        QMenu qmenu;
        for (int i = 0; i < menuItems; ++i)
            qmenu.addAction(QStringLiteral("Command %1").arg(i));
        menuReference.push_back(
                timeToFirstPaint(&qmenu, [&] { qmenu.popup(anchor.bottomLeft() + QPoint(0, 1)); }));
        qmenu.hide();
        settle();
    }
    const double menuMine = median(menuOurs);
    const double menuTheirs = median(menuReference);
    std::printf("\nPopup menu with %d buttons, opening to first paint (median of %d)\n", menuItems,
                menuRuns);
    std::printf("  OrbPopupMenu %8.2f ms   QMenu::popup %8.2f ms   ratio %.2fx\n", menuMine,
                menuTheirs, menuTheirs > 0 ? menuMine / menuTheirs : 0.0);
    // A nonzero exit status reports that a second combo opening rebuilt its items, so a script can
    // fail on it.
    return ours.rebuilt ? 1 : 0;
}
