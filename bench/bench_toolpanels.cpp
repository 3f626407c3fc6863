// Times the tool panels against the bare undo steps they drive, on a generated photo-like picture:
// a filter tile's Apply until every tile shows its new preview, next to the same filter pushed
// through UndoHistory::pushAddFilter without the panel, at 1600x1200 and 6000x4000; re-selecting
// the filter tool on an unchanged picture next to one round of thumbnail work; one enhancement
// slider move through the panel next to UndoHistory::pushImageEnhancement; selecting the add-image
// tool next to the camera listing it asks for. Needs an X server
// (xvfb-run -a); --quick times every row once.
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPainter>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/application.h"
#include "canvas/workplaceview.h"
#include "dialogs/camerasystem.h"
#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "document/undohistory.h"
#include "graphics/openglcontext.h"
#include "medianms.h"
#include "photoscene.h"
#include "toolpanels/additemtool.h"
#include "toolpanels/filtertool.h"
#include "toolpanels/imageenhancementtool.h"
#include "widgets/filterwidget.h"
#include "widgets/intselector.h"
#include "widgets/orbbutton.h"

namespace {

// Apply through the panel, previews included, may take at most this many times the bare step.
constexpr double filterApplyGoal = 1.5;

void printRow(const char *name, double ours, double reference)
{
    std::printf("%-34s %10.2f %14.2f %8.2f\n", name, ours, reference,
                reference > 0 ? ours / reference : 0.0);
}

// -1 when any run failed, as medianMs reports it.
double medianOf(std::vector<double> times)
{
    if (std::find(times.cbegin(), times.cend(), -1.0) != times.cend())
        return -1;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

OrbButton *applyButton(FilterWidget *tile)
{
    const QList<OrbButton *> buttons = tile->findChildren<OrbButton *>();
    for (OrbButton *button : buttons) {
        if (button->text() == QLatin1String("Apply"))
            return button;
    }
    return nullptr;
}

// The application's document over a canvas view, the panels attached as the editor page does.
class PanelBench
{
public:
    PanelBench(const QSize &size, int runs)
        : m_size(size)
        , m_runs(runs)
    {
        Application *app = Application::instance();
        m_document = app->createDocument();
        m_document->createRenderEngine(&m_view);
        for (GraphicsObject *filter : m_document->filters())
            m_filters.addFilter(filter);
        m_filters.setDocument(m_document);
        m_enhancement.setDocument(m_document);
        m_addImage.setDocument(m_document);
        m_document->createProject(QStringLiteral("/tmp/bench.png"), photoLikePicture(size), false);
    }
    ~PanelBench() { Application::instance()->createDocument(); }

    QString sizeName() const
    {
        return QStringLiteral("%1x%2").arg(m_size.width()).arg(m_size.height());
    }

    void timeFilterApply()
    {
        const QList<GraphicsObject *> filters = m_document->filters();
        const int index = filters.size() / 2;
        GraphicsObject *filter = filters.value(index);
        FilterWidget *tile = m_filters.tiles().value(index);
        OrbButton *apply = tile ? applyButton(tile) : nullptr;
        if (!apply) {
            std::fprintf(stderr, "No filter tile to apply\n");
            return;
        }
        QUndoStack *stack = m_document->undoHistory()->mainStack();
        QList<QImage> previews;
        const auto rewind = [this, stack, &previews] {
            while (stack->canUndo())
                stack->undo();
            QCoreApplication::processEvents();
            previews.clear();
            for (FilterWidget *each : m_filters.tiles())
                previews << each->image();
        };
        // Through the panel: every tile previews the filtered picture before the click returns.
        const auto throughPanel = [&] {
            emit apply->clicked();
            QCoreApplication::processEvents();
            const QList<FilterWidget *> tiles = m_filters.tiles();
            for (int i = 0; i < tiles.size(); ++i) {
                // The panel is not shown: a tile is left out only when its preview failed.
                if (!tiles.at(i)->isHidden() && tiles.at(i)->image() == previews.value(i))
                    return false;
            }
            return true;
        };
        const auto bareStep = [&] {
            m_document->undoHistory()->pushAddFilter(filter);
            QCoreApplication::processEvents();
            return stack->count() == 1;
        };
        // Taking turns keeps a change in the machine's load from favouring either side.
        std::vector<double> panelTimes;
        std::vector<double> bareTimes;
        for (int run = 0; run < m_runs; ++run) {
            selectFilters();
            panelTimes.push_back(medianMs(1, throughPanel, rewind));
            unselectFilters();
            bareTimes.push_back(medianMs(1, bareStep, rewind));
        }
        const double panel = medianOf(panelTimes);
        const double bare = medianOf(bareTimes);
        rewind();
        printRow("filter Apply, all previews", panel, bare);
        if (m_size == QSize(1600, 1200)) {
            std::printf("%-34s %s (goal: within %.1fx)\n", "",
                        panel <= filterApplyGoal * bare ? "met" : "missed", filterApplyGoal);
        }
    }

    void timeReselectFilters()
    {
        selectFilters();
        unselectFilters();
        const double reselect = medianMs(
                m_runs * 3,
                [this] {
                    selectFilters();
                    return true;
                },
                [this] { unselectFilters(); });
        unselectFilters();
        const double thumbnails = medianMs(m_runs * 3, [this] {
            m_document->initFilters();
            return true;
        });
        printRow("re-select Filters, unchanged", reselect, thumbnails);
    }

    void timeEnhancementMove()
    {
        m_document->setTool(Enums::Tool::ImageEnhancement);
        m_enhancement.onSelectedTool();
        IntSelector *slider = m_enhancement.findChild<IntSelector *>();
        int value = 0;
        const double panel = medianMs(m_runs * 3, [&] {
            slider->setValue(value = value % 9 + 1);
            QCoreApplication::processEvents();
            return true;
        });
        // The same tool stays current: only the panel's share differs.
        const double bare = medianMs(m_runs * 3, [&] {
            value = value % 9 + 1;
            m_document->undoHistory()->pushImageEnhancement(Enums::ImageEnhancement::Exposure,
                                                            float(value) / 10.0f);
            QCoreApplication::processEvents();
            return true;
        });
        m_enhancement.onUnselectedTool();
        m_document->setTool(Enums::Tool::Select);
        printRow("enhancement slider move", panel, bare);
    }

    void timeSelectAddImage()
    {
        const double panel = medianMs(
                m_runs * 3,
                [this] {
                    m_document->setTool(Enums::Tool::AddImage);
                    m_addImage.onSelectedTool();
                    return true;
                },
                [this] {
                    m_addImage.onUnselectedTool();
                    m_document->setTool(Enums::Tool::Select);
                });
        const double listing = medianMs(m_runs * 3, [] {
            return CameraSystem::instance()->availableCameras().size() >= 0;
        });
        printRow("select Add image (camera listing)", panel, listing);
    }

private:
    void selectFilters()
    {
        m_document->setTool(Enums::Tool::Filters);
        m_filters.onSelectedTool();
    }
    void unselectFilters()
    {
        m_filters.onUnselectedTool();
        m_document->setTool(Enums::Tool::Select);
    }

    QSize m_size;
    int m_runs;
    WorkplaceView m_view;
    Document *m_document = nullptr;
    FilterTool m_filters;
    ImageEnhancementTool m_enhancement;
    AddItemTool m_addImage;
};

} // namespace

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    const bool quick = app.arguments().contains(QLatin1String("--quick"));

    // The tiles and the filter steps run on the application's engine.
    app.createOpenGLContext();
    if (!app.openGLContext() || !app.openGLContext()->isValid()) {
        std::fprintf(stderr, "No OpenGL context\n");
        return 1;
    }

    const struct
    {
        QSize size;
        int runs;
    } pictures[] = {{QSize(1600, 1200), quick ? 1 : 7}, {QSize(6000, 4000), quick ? 1 : 3}};
    for (const auto &picture : pictures) {
        PanelBench bench(picture.size, picture.runs);
        std::printf("\n%-34s %10s %14s %8s  (median of %d)\n",
                    qPrintable(bench.sizeName() + QStringLiteral(" picture")), "panel ms",
                    "bare step ms", "ratio", picture.runs);
        bench.timeFilterApply();
        bench.timeReselectFilters();
        bench.timeEnhancementMove();
        // The panel's cost does not depend on the picture.
        if (picture.size == QSize(1600, 1200))
            bench.timeSelectAddImage();
    }
    return 0;
}
