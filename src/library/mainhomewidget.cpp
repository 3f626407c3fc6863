/*
 * Builds the home page's drop zone: a centred column of title, "or" label and start buttons
 * between stretches, framed by a dashed rounded rectangle that paintEvent draws. A drag is checked
 * as it enters, and only the first picture its URI list names is kept. The drop then opens that
 * picture through Services once the drop event has returned. dragActive is set by an accepted
 * enter and cleared by a leave or a drop, and it switches the frame's colour and adds a faint
 * fill. The constructor settles the clipboard button's visibility once.
 */
#include "library/mainhomewidget.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

#include "core/imageacceptance.h"
#include "core/mimeformats.h"
#include "core/services.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"
#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"

namespace {
constexpr int titleLabelStyle = 1075;
constexpr int orLabelStyle = 1078;
constexpr int frameColorRole = 1008;
constexpr int dragColorRole = 21;

// A label centred in a row between two stretches.
void addCentred(QVBoxLayout *column, QWidget *widget, int topMargin = 0)
{
    auto *row = new QHBoxLayout();
    // The margin goes above the row and adds to the column's spacing, so each button sits 8 + 8
    // pixels below the widget before it.
    row->setContentsMargins(0, topMargin, 0, 0);
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    column->addLayout(row);
}
} // namespace

class MainHomeWidget::Private
{
public:
    OrbLabel *title = nullptr;
    OrbLabel *orLabel = nullptr;
    // Indexed by StartButton value.
    std::vector<OrbButton *> buttons;
    // The picture a drop would open; only the first is ever opened, so only it is looked for.
    QStringList droppedFiles;
    bool dragActive = false;
};

MainHomeWidget::MainHomeWidget(QWidget *parent)
    : OrbFrame(Style::WT_Frame_PageArea, parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("MainHomeWidget"));
    setAcceptDrops(true);

    d->title = new OrbLabel(titleLabelStyle, this);
    d->orLabel = new OrbLabel(orLabelStyle, this);
    // One button per StartButton value, in enum order, so the vector index equals the enum value
    // that button() and retranslate() rely on.
    for (int i = OpenButton; i <= ClipboardButton; ++i)
        d->buttons.push_back(new OrbButton(Style::WT_Button_HomePage, this));

    auto *column = new QVBoxLayout();
    column->setSpacing(8);
    column->addStretch();
    addCentred(column, d->title);
    addCentred(column, d->orLabel);
    for (OrbButton *button : d->buttons)
        addCentred(column, button, 8);
    column->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addLayout(column);
    layout->addStretch();

    // Decided once: a picture copied later does not bring the button back. Only the picture's
    // header is read: at start, another program's picture may be one over the picture limit.
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    d->buttons[ClipboardButton]->setVisible(data && ImageAcceptance::acceptsMimeData(data));
}

MainHomeWidget::~MainHomeWidget() = default;

OrbButton *MainHomeWidget::button(int index) const
{
    // A negative index or one past the last button gives null rather than reading outside the
    // vector.
    if (index < 0 || index >= int(d->buttons.size()))
        return nullptr;
    return d->buttons[size_t(index)];
}

void MainHomeWidget::retranslate()
{
    // The texts follow StartButton order, so texts[i] labels buttons[i]; a new button needs its
    // text here as well.
    static const char *const texts[] = {
            QT_TRANSLATE_NOOP("MainWindow_WelcomePage", "Browse for images"),
            QT_TRANSLATE_NOOP("MainWindow_WelcomePage", "Create new image"),
            QT_TRANSLATE_NOOP("MainWindow_WelcomePage", "Gallery"),
            QT_TRANSLATE_NOOP("MainWindow_WelcomePage", "Create from clipboard")};
    for (size_t i = 0; i < d->buttons.size(); ++i)
        d->buttons[i]->setText(QCoreApplication::translate("MainWindow_WelcomePage", texts[i]));
    d->title->setText(
            QCoreApplication::translate("MainWindow_WelcomePage", "Drag & Drop image here"));
    d->orLabel->setText(QCoreApplication::translate("MainWindow_WelcomePage", "or"));
}

bool MainHomeWidget::isDragActive() const
{
    return d->dragActive;
}

void MainHomeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // No drag is taken while a modal dialog is open.
    if (QApplication::activeModalWidget()) {
        event->ignore();
        return;
    }
    // Cleared first, so a drag without a URI list is refused below instead of reusing the previous
    // drag's picture.
    d->droppedFiles.clear();
    if (hasMimeFormat(event->mimeData(), MimeUriList)) {
        // Walking a whole dropped disk on every enter would stall the window.
        const QString first = firstPictureFromMimeData(event->mimeData());
        if (!first.isEmpty())
            d->droppedFiles.append(first);
        qDebug() << "Drag files:" << d->droppedFiles;
        d->dragActive = !d->droppedFiles.isEmpty();
        update();
    }
    // A drag carrying no picture is refused, so no drop is offered for it.
    event->setAccepted(!d->droppedFiles.isEmpty());
    if (event->isAccepted())
        OrbFrame::dragEnterEvent(event);
}

void MainHomeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    OrbFrame::dragMoveEvent(event);
}

void MainHomeWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    OrbFrame::dragLeaveEvent(event);
    // The drag left without dropping, so nothing is kept for a later drop.
    d->droppedFiles.clear();
    d->dragActive = false;
    update();
}

void MainHomeWidget::dropEvent(QDropEvent *event)
{
    // The list is empty when the enter was refused or found no picture, and then the drop is
    // ignored.
    if (d->droppedFiles.isEmpty()) {
        event->ignore();
    } else {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        const QString first = d->droppedFiles.first();
        // Cleared so that a later drop without a fresh enter opens nothing.
        d->droppedFiles.clear();
        // After the drop has returned: opening may ask about unsaved changes, and the dragging
        // program waits for the drop's end meanwhile.
        QTimer::singleShot(0, this, [first] {
            // No file is opened when no Services instance exists by the time the timer fires.
            if (Services *services = Services::instance())
                services->open(first);
        });
    }
    d->dragActive = false;
    update();
    OrbFrame::dropEvent(event);
}

void MainHomeWidget::paintEvent(QPaintEvent *event)
{
    OrbFrame::paintEvent(event);
    const OrbStyle *style = currentStyle();
    if (!style)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An acceptable drag over the zone swaps the frame's colour role for the drag one.
    const QColor color = style->color(d->dragActive ? dragColorRole : frameColorRole);
    QPen pen(color, 1, Qt::CustomDashLine, Qt::SquareCap, Qt::BevelJoin);
    // Dashes of 6 and gaps of 6, measured in units of the 1-pixel pen width.
    pen.setDashPattern({6, 6});
    painter.setPen(pen);
    if (d->dragActive) {
        QColor fill = color;
        // The fill is the frame colour at 10% opacity.
        fill.setAlphaF(0.1);
        painter.setBrush(fill);
    } else {
        painter.setBrush(Qt::NoBrush);
    }
    // Inset 24 pixels at the top-left and 25 at the bottom-right with corners of radius 16; on a
    // 400×300 widget it runs from (24,24) to (375,275).
    painter.drawRoundedRect(QRectF(QPointF(24, 24), QPointF(width() - 25, height() - 25)), 16, 16);
}
