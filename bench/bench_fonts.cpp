// The shared font family popup against plain Qt: 2000 families (the installed ones, repeated
// under generated names) read and turned into entries at start-up, then the first and the second
// opening of the popup until its first paint, next to a QComboBox of the same names with a font
// per item opening its popup. Also how much resident memory dropping Qt's font cache would give
// back after the fill, and what it costs the next opening. Needs an X server (xvfb-run -a).
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QStandardItemModel>

#include <cstdio>
#include <functional>

#include "firstpaint.h"
#include "orbapplication.h"
#include "residentmemory.h"
#include "styles/orbstyle.h"
#include "widgets/familyinfo.h"
#include "widgets/fontscombo.h"
#include "windows/orbpopupmenu.h"

namespace {

constexpr int familyCount = 2000;

// The popup logs its own opening time; the last figure it logged.
double loggedOpening = -1;

void keepOpeningTime(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const QString prefix = QStringLiteral("Fonts popup opened in ");
    if (message.startsWith(prefix))
        loggedOpening = message.mid(prefix.size()).toDouble();
    else if (type != QtInfoMsg && type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void waitUntil(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QStringList generatedFamilies()
{
    const QStringList installed = QFontDatabase().families();
    QStringList names;
    for (int i = 0; i < familyCount; ++i)
        names << QStringLiteral("%1 %2").arg(installed.value(i % qMax(1, installed.size())),
                                             QString::number(i));
    return names;
}

void printRow(const char *what, double ours, double reference)
{
    std::printf("  %-16s FontsCombo %9.2f ms   QComboBox %9.2f ms   ratio %6.2fx\n", what, ours,
                reference, reference > 0 ? ours / reference : 0.0);
}

double megabytes(qint64 bytes)
{
    return bytes / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char *argv[])
{
    OrbApplication app(argc, argv);
    qInstallMessageHandler(keepOpeningTime);
    const QStringList names = generatedFamilies();

    QWidget stage;
    stage.setGeometry(100, 100, 300, 200);
    const qint64 before = residentBytes();
    QElapsedTimer timer;
    timer.start();
    setFontFamilyLister([&names] { return names; });
    FontsCombo::initSharedMenu(&stage, OrbStyle::WT_Window_ComboPopup, OrbStyle::WT_Button_ListItem,
                               OrbStyle::WT_LineEdit_Clearable);
    const double fill = timer.nsecsElapsed() / 1e6;
    const qint64 filled = residentBytes();
    auto *combo = new FontsCombo(OrbStyle::WT_Button_ComboBox, &stage);
    combo->setGeometry(20, 20, 200, 32);
    combo->setFamily(names.at(familyCount / 2));
    stage.show();
    waitUntil([&stage] { return stage.isVisible(); });
    OrbPopupMenu *popup = stage.findChild<OrbPopupMenu *>();
    const auto openOurs = [&] {
        const double ms = timeToFirstPaint(
                popup, [combo] { combo->setChecked(true); }, 10000);
        combo->setChecked(false);
        waitUntil([popup] { return !popup->isVisible(); });
        return ms;
    };
    const double oursFirst = openOurs();
    const double loggedFirst = loggedOpening;
    const double oursSecond = openOurs();
    const double loggedSecond = loggedOpening;

    QComboBox reference(&stage);
    reference.setGeometry(20, 60, 200, 32);
    timer.restart();
    auto *model = new QStandardItemModel(&reference);
    const int pixelSize = QFontInfo(reference.font()).pixelSize();
    for (const QString &name : names) {
        auto *item = new QStandardItem(name);
        QFont font(name);
        font.setPixelSize(pixelSize);
        item->setData(font, Qt::FontRole);
        model->appendRow(item);
    }
    reference.setModel(model);
    const double referenceFill = timer.nsecsElapsed() / 1e6;
    reference.show();
    QWidget *view = reference.view()->viewport();
    const auto openReference = [&] {
        const double ms = timeToFirstPaint(
                view, [&reference] { reference.showPopup(); }, 10000);
        reference.hidePopup();
        waitUntil([view] { return !view->isVisible(); });
        return ms;
    };
    const double referenceFirst = openReference();
    const double referenceSecond = openReference();

    // What dropping the font cache would give back, and what the next opening pays for it.
    const qint64 cached = residentBytes();
    timer.restart();
    QFont::cleanup();
    const double cleanupMs = timer.nsecsElapsed() / 1e6;
    const qint64 cleaned = residentBytes();
    const double afterCleanup = openOurs();

    std::printf("Font family popup with %d families\n", familyCount);
    printRow("fill", fill, referenceFill);
    printRow("first opening", oursFirst, referenceFirst);
    printRow("second opening", oursSecond, referenceSecond);
    std::printf("  \"Fonts popup opened in\" logged %.0f ms and %.0f ms\n", loggedFirst,
                loggedSecond);
    std::printf("  resident memory: %.1f MB before the fill, %.1f MB after it\n", megabytes(before),
                megabytes(filled));
    std::printf("  QFont::cleanup: %.2f ms, resident %.1f MB -> %.1f MB, next opening %.2f ms\n",
                cleanupMs, megabytes(cached), megabytes(cleaned), afterCleanup);
    return 0;
}
