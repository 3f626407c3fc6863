/*
 * Builds the filter panel: a title, a category combo box and a scrolling column of filter tiles
 * kept in one exclusive button group. addFilter appends tiles, and applyCategory only shows or
 * hides them by the category chosen in the combo box. On selection, onSelectedTool compares the
 * root object's image with the one it last used and asks the document to rebuild its filters only
 * when they differ. It then listens to that root, so later image changes rebuild the filters while
 * this tool is current. setDocument drops the old document's connections and forgets the
 * remembered image.
 */
#include "toolpanels/filtertool.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QVBoxLayout>
#include <iterator>

#include "document/document.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "toolpanels/toolpanellayout.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/filterwidget.h"
#include "widgets/orbbutton.h"
#include "widgets/orbcombobox.h"
#include "widgets/orblabel.h"
#include "widgets/orbscrollarea.h"

using namespace ToolPanelLayout;

namespace {

// One combo box entry: the flag a tile's category must contain, and the icon the combo box shows
// for it.
struct FilterCategory
{
    FilterWidget::Flag flag;
    const char *icon;
};

// The order sets the combo box order and is paired by index with the texts in retranslate. None is
// the "all filters" entry.
const FilterCategory filterCategories[] = {
        {FilterWidget::None, ":/svg/filter/menu.svg"},
        {FilterWidget::Popular, ":/svg/filter/love.svg"},
        {FilterWidget::Favorite, ":/svg/filter/favorite.svg"},
        {FilterWidget::Color, ":/svg/filter/filters.svg"},
        {FilterWidget::Textures, ":/svg/filter/filters.svg"},
        {FilterWidget::Creative, ":/svg/filter/filters.svg"},
        {FilterWidget::Classic, ":/svg/filter/filters.svg"},
};

} // namespace

class FilterTool::Private
{
public:
    explicit Private(FilterTool *q);

    void listenToRoot();
    void onRootValueChanged(QLatin1String property);
    bool isCurrentTool() const;

    FilterTool *const q;
    OrbLabel *titleLabel;
    OrbComboBox *categoryBox;
    QVBoxLayout *tilesLayout = nullptr;
    OrbExclusiveButtonGroup *tilesGroup = nullptr;
    // The image the filters were last built from; emptied by setDocument.
    QImage sourceImage;
    QList<FilterWidget *> tiles;
    // The one listening connection, to the root object it was made with.
    QPointer<GraphicsObject> listenedRoot;
    QMetaObject::Connection rootConnection;
};

// tilesLayout and tilesGroup stay null here and are built in FilterTool's constructor.
FilterTool::Private::Private(FilterTool *q)
    : q(q)
    , titleLabel(ToolPanelLayout::titleLabel(q))
    , categoryBox(new OrbComboBox(OrbStyle::WT_Button_ComboBox, QSizePolicy::Preferred,
                                  OrbComboBox::PopupAtLeastButton, q))
{}

void FilterTool::Private::listenToRoot()
{
    GraphicsObject *root = q->document() ? q->document()->rootObject() : nullptr;
    // The connection check matters because both pointers are null when there is no root and no
    // connection yet.
    if (root == listenedRoot && rootConnection)
        return;
    // The old connection goes first, so a root that is replaced stops triggering rebuilds.
    QObject::disconnect(rootConnection);
    listenedRoot = root;
    if (root)
        rootConnection =
                QObject::connect(root, &DocObject::valueChanged, q,
                                 [this](QLatin1String property) { onRootValueChanged(property); });
}

void FilterTool::Private::onRootValueChanged(QLatin1String property)
{
    // Image changes on the root rebuild the filters only while this panel's tool is the document's
    // current tool. Other properties and other tools do nothing.
    if (isCurrentTool() && property == PropertyKey::Image)
        q->document()->initFilters();
}

bool FilterTool::Private::isCurrentTool() const
{
    return q->document() && q->document()->tool() == Enums::Tool::Filters;
}

FilterTool::FilterTool(QWidget *parent)
    : AbstractTool(Enums::Tool::Filters, parent)
    , d(new Private(this))
{
    setObjectName(QStringLiteral("FilterTool"));
    QVBoxLayout *layout = panelLayout(this, 0);
    layout->addLayout(row(d->titleLabel, sideMargins()));
    layout->addLayout(row(d->categoryBox, sideMargins(16, 16)));
    layout->addWidget(delimiter(this));
    auto *scroll = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default, this);
    layout->addWidget(scroll);
    QVBoxLayout *content = scrollContent(scroll, QMargins(0, 16, 0, 0), 0);
    d->tilesLayout = vbox(QMargins(20, 0, 20, 0), 8);
    content->addLayout(d->tilesLayout);
    content->addStretch();

    d->tilesGroup = new OrbExclusiveButtonGroup(-1, this);
    // The checked tile may be unchecked, so it is possible for no filter to be chosen.
    d->tilesGroup->setUncheckAllowed(true);

    for (const FilterCategory &category : filterCategories) {
        auto *item = new OrbButton(OrbStyle::WT_Button_ListItem);
        item->setIcon(category.icon);
        d->categoryBox->addItem(item, QVariant::fromValue(category.flag));
    }
    // Set before the currentDataChanged connection is made, then applied by hand once, so the box
    // shows the None icon from the start.
    d->categoryBox->setCurrentDataSilently(QVariant::fromValue(FilterWidget::None));
    applyCategory();
    connect(d->categoryBox, &OrbComboBox::currentDataChanged, this, &FilterTool::applyCategory);
    retranslate();
}

FilterTool::~FilterTool()
{
    delete d;
}

void FilterTool::addFilter(GraphicsObject *filter)
{
    if (!filter || filter->objectType() != GraphicsObject::Filter)
        return;
    auto *tile = new FilterWidget(filter, this);
    d->tiles.append(tile);
    d->tilesLayout->addWidget(tile);
    // The group id is the tile's index in tiles, so the third tile added gets id 2.
    d->tilesGroup->addButton(tile, d->tiles.size() - 1);
}

QList<FilterWidget *> FilterTool::tiles() const
{
    return d->tiles;
}

void FilterTool::applyCategory()
{
    const QVariant current = d->categoryBox->currentData();
    for (const FilterCategory &category : filterCategories) {
        if (QVariant::fromValue(category.flag) == current)
            d->categoryBox->setIcon(category.icon);
    }
    // Only the icon is updated if the tile group does not exist yet.
    if (!d->tilesGroup)
        return;
    bool ok = false;
    // A value that does not convert to an int falls back to None.
    int wanted = current.toInt(&ok);
    if (!ok)
        wanted = FilterWidget::None;
    for (FilterWidget *tile : qAsConst(d->tiles)) {
        const int flags = tile->category();
        // None shows every tile without the Error flag. Any other category shows tiles whose flags
        // contain all of its bits. For example, a tile flagged Popular and Favorite is shown under
        // Favorite but hidden under Classic.
        tile->setVisible(wanted == FilterWidget::None ? !(flags & FilterWidget::Error)
                                                      : (flags & wanted) == wanted);
    }
}

void FilterTool::retranslate()
{
    for (FilterWidget *tile : qAsConst(d->tiles))
        tile->retranslate();
    d->titleLabel->setText(QCoreApplication::translate("MainWindow_Tool_Filter", "Filters"));
    const QString texts[] = {
            QCoreApplication::translate("MainWindow_Tool_Filter", "All filters"),
            QCoreApplication::translate("MainWindow_Tool_Filter", "Popular"),
            QCoreApplication::translate("MainWindow_Tool_Filter", "Favorite"),
            QCoreApplication::translate("MainWindow_Tool_Filter", "Color filter"),
            QCoreApplication::translate("MainWindow_Tool_Filter", "Textures"),
            QCoreApplication::translate("MainWindow_Tool_Filter", "Creative"),
            QCoreApplication::translate("MainWindow_Tool_Filter", "Classic"),
    };
    // Each text belongs to the filterCategories entry at the same index and is set on the item
    // whose data is that entry's flag.
    for (int i = 0; i < int(std::size(filterCategories)); ++i)
        d->categoryBox->setItemText(QVariant::fromValue(filterCategories[i].flag), texts[i]);
}

QString FilterTool::title() const
{
    return d->titleLabel->text();
}

void FilterTool::setDocument(Document *document)
{
    if (document == AbstractTool::document())
        return;
    if (AbstractTool::document())
        disconnect(AbstractTool::document(), nullptr, this, nullptr);
    AbstractTool::setDocument(document);
    d->sourceImage = QImage();
    if (document) {
        // A new project on the current document reruns the selection logic, so its picture gets
        // filters without reselecting the tool.
        connect(document, &Document::projectCreated, this, [this] {
            if (d->isCurrentTool())
                onSelectedTool();
        });
    }
}

void FilterTool::onSelectedTool()
{
    AbstractTool::onSelectedTool();
    GraphicsObject *root = document() ? document()->rootObject() : nullptr;
    if (!root)
        return;
    const QImage image = root->value(PropertyKey::Image).value<QImage>();
    // QImage compares contents, so reselecting the tool on an unchanged picture builds nothing.
    if (image == d->sourceImage)
        return;
    d->sourceImage = image;
    document()->initFilters();
    d->listenToRoot();
}
