/*
 * Builds the sticker browser. A header holds a back button, a title label and a two-button
 * tile-size switch. Below a delimiter, a scroll area holds a flow layout with one tile for each
 * file under the sticker resource folder, subfolders included. Clicking a tile emits addSticker
 * with the tile's resource path and clears the choice at once. The back button is relayed as
 * buttonBackClick. The tile count is taken while the tiles are built and shown in the header. The
 * size switch resizes every tile and its picture.
 */
#include "toolpanels/stickerstackedwidget.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "layouts/orbflowlayout.h"
#include "theme/style.h"
#include "toolpanels/toolpanellayout.h"
#include "utils/orbexclusivebuttongroup.h"
#include "widgets/orbbutton.h"
#include "widgets/orbiconlabel.h"
#include "widgets/orbscrollarea.h"

using namespace ToolPanelLayout;

namespace {

// These values ride as int user data on the size buttons. setViewSize treats any value other than
// LargeTiles as small.
enum ViewSize { LargeTiles = 1, SmallTiles = 2 };
// The sticker tile style's padding on each side.
constexpr int stickerTilePadding = 8;

} // namespace

StickerStackedWidget::StickerStackedWidget(QWidget *parent)
    : OrbFrame(-1, parent)
    , m_headerLabel(new OrbIconLabel(Style::WT_IconLabel_SideNote, this))
    , m_backButton(new OrbButton(Style::WT_Button_Tool, QStringLiteral(":/svg/back.svg"), this))
    , m_stickerGroup(new OrbExclusiveButtonGroup(Style::WT_Button_StickerTile, this))
{
    setObjectName(QStringLiteral("StickerStackedWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    layout->setSpacing(0);

    auto *viewSizes = new OrbExclusiveButtonGroup(Style::WT_Button_PanelOption, this);
    QHBoxLayout *viewSizeRow = hbox(QMargins(), 4);
    const QList<QPair<ViewSize, QString>> sizes = {
            {LargeTiles, QStringLiteral(":/svg/icons-large.svg")},
            {SmallTiles, QStringLiteral(":/svg/icons-small.svg")},
    };
    for (const auto &size : sizes) {
        viewSizeRow->addWidget(
                viewSizes->addButton(new OrbButton(Style::WT_Button_PanelOption, size.second, this),
                                     QVariant(int(size.first))));
    }
    // This runs before the size group's toggled connection is made, so setViewSize does not run
    // here. The tiles keep the size their style gives them until the user switches.
    viewSizes->setCurrentUserDataSilently(QVariant(int(LargeTiles)));

    QHBoxLayout *header = hbox(QMargins(24, 0, 24, 16), 12);
    header->addWidget(m_backButton);
    header->addWidget(m_headerLabel);
    header->addStretch();
    header->addLayout(viewSizeRow);
    layout->addLayout(header);
    layout->addWidget(delimiter(this));

    auto *scrollArea = new OrbScrollArea(OrbStyle::WT_ScrollArea_Default, this);
    // Created without a parent; the scroll area's setWidget call below is what places it.
    auto *page = new QWidget;
    auto *tiles = new OrbFlowLayout(page, QMargins(24, 24, 24, 24), 16, 16);
    // The user picks a sticker, not a state: a tile never stays chosen.
    m_stickerGroup->setUncheckAllowed(true);
    // Resource iteration order decides the tile order. With no files, the page stays empty and the
    // count stays 0.
    QDirIterator stickers(QStringLiteral(":/svg/stickers"), QDir::Files,
                          QDirIterator::Subdirectories);
    while (stickers.hasNext()) {
        const QString path = stickers.next();
        tiles->addWidget(m_stickerGroup->addButton(
                new OrbButton(Style::WT_Button_StickerTile, path, page), QVariant(path)));
        // Counted here because the header text needs the number, and retranslate reads it later.
        ++m_stickerCount;
    }
    scrollArea->setWidget(page);
    scrollArea->setWidgetResizable(true);
    layout->addWidget(scrollArea);

    retranslate();

    // Signal-to-signal connection: a click on the back button is re-emitted unchanged as
    // buttonBackClick.
    connect(m_backButton, &OrbButton::clicked, this, &StickerStackedWidget::buttonBackClick);
    connect(m_stickerGroup, &OrbExclusiveButtonGroup::toggled, this,
            [this](OrbButton *, const QVariant &path) { onStickerToggled(path); });
    connect(viewSizes, &OrbExclusiveButtonGroup::toggled, this,
            [this](OrbButton *, const QVariant &size) { setViewSize(size); });
}

int StickerStackedWidget::stickerCount() const
{
    return m_stickerCount;
}

void StickerStackedWidget::retranslate()
{
    m_headerLabel->setText(
            QCoreApplication::translate("MainWindow_Tool_AddImage", "Select sticker"));
    // arg fills %0 because it is the lowest-numbered marker; for example, 40 stickers give "
    // (40)".
    m_headerLabel->setSecondaryText(
            QCoreApplication::translate("MainWindow_Tool_AddImage", " (%0)").arg(m_stickerCount));
}

// A toggle whose data is not a non-empty string adds nothing. Such a toggle never reaches
// addSticker.
void StickerStackedWidget::onStickerToggled(const QVariant &path)
{
    const QString sticker = path.toString();
    if (sticker.isEmpty())
        return;
    // Unchecked at once, so the same tile adds its sticker again the next time.
    m_stickerGroup->clearCurrentSilently();
    // Emitted after the group has been cleared, so the tile is already unchecked when a receiver
    // reacts.
    emit addSticker(sticker);
}

void StickerStackedWidget::setViewSize(const QVariant &size)
{
    // Large tiles are 122 px square. Any other value gives 52.
    const int side = size.toInt() == LargeTiles ? 122 : 52;
    // The picture keeps its own size unless told: it would overflow a small tile.
    const int picture = side - 2 * stickerTilePadding;
    // The group returns guarded pointers. A tile that has been deleted shows up as null and is
    // skipped.
    const QList<QPointer<OrbButton>> buttons = m_stickerGroup->buttons();
    for (OrbButton *button : buttons) {
        if (!button)
            continue;
        button->setFixedSize(side, side);
        button->setIconSize(QSize(picture, picture));
    }
}
