/*
 * Makes one row of the objects list for a canvas item: eye button, thumbnail or kind icon, name
 * and delete button. The row follows the item's selection and, for text, its text. It turns mouse
 * presses into selected(), a move past the drag distance into one moved() per press, and the
 * delete button into deleted(). The item is held by QPointer, and releaseItem() detaches it. Once
 * the item is released or gone, updateContent, deletion and visibility changes leave it untouched.
 */
#include "toolpanels/layeritemwidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QtMath>

#include "animators/orbwidgetstateanimator.h"
#include "document/graphicsobject.h"
#include "document/propertykeys.h"
#include "graphics/graphicstextitem.h"
#include "styles/orbstylemanager.h"
#include "theme/style.h"
#include "toolpanels/abstractsettings.h"
#include "toolpanels/thumbnailicon.h"
#include "utils/orbtooltiputils.h"
#include "widgets/orbiconwidget.h"
#include "widgets/orblabel.h"

namespace {

// Side in pixels of the four square widgets, the number of UTF-16 units of a text name shown
// before "...", and the index passed to Style::cursor.
constexpr int layerItemIconSide = 32;
constexpr int layerItemTextNameLength = 10;
constexpr int layerItemOpenHandCursor = 2;

QColor layerItemThemeColor(int darkRole, int lightRole)
{
    // Without a style this returns an invalid colour, which tintIcons ignores, so the icons keep
    // their last tint.
    OrbStyle *style = currentStyle();
    if (!style)
        return QColor();
    return style->color(style->isDarkTheme() ? darkRole : lightRole);
}

QString layerItemFileName(const QString &path)
{
    // Only the first character is upper-cased: "/tmp/photo.png" gives "Photo.png"; a path with no
    // file name part gives an empty name.
    QString name = QFileInfo(path).fileName();
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

} // namespace

LayerItemWidget::LayerItemWidget(GraphicsItem *item, QWidget *parent)
    : OrbButton(Style::WT_Button_ObjectsRow, parent)
    , m_visibilityButton(
              new OrbButton(Style::WT_Button_FlatIcon, QStringLiteral(":/svg/eye/show.svg"), this))
    , m_typeButton(
              new OrbButton(Style::WT_Button_FlatIcon, QStringLiteral(":/svg/image.png"), this))
    , m_nameLabel(new OrbLabel(1084, this))
    , m_thumbnail(new OrbIconWidget(this))
    , m_deleteButton(
              new OrbButton(Style::WT_Button_FlatIcon, QStringLiteral(":/svg/remove.svg"), this))
    , m_item(item)
    , m_typeIcons{{0, QStringLiteral(":/svg/drawtools/arrow.svg")},
                  {1, QStringLiteral(":/svg/drawtools/rect.svg")},
                  {2, QStringLiteral(":/svg/drawtools/ellipse.svg")},
                  {3, QStringLiteral(":/svg/drawtools/polygon.svg")},
                  {4, QStringLiteral(":/svg/drawtools/star.svg")}}
{
    setObjectName(QStringLiteral("LayerItemWidget"));
    // Checkable so the checked state can show selection, though event() keeps clicks from toggling
    // it.
    setCheckable(true);
    setCursor(Style::cursor(layerItemOpenHandCursor));

    // Names come from the user's texts and from file names: "a<b>c" is shown as typed.
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_visibilityButton->setCheckable(true);
    // Checked before the toggled connection below, so building a row never calls setVisible on the
    // item.
    m_visibilityButton->setCheckedSilently(true);
    m_thumbnail->setAlignment(Qt::AlignCenter);
    m_thumbnail->setCornerRadius(4);
    for (QWidget *square :
         {static_cast<QWidget *>(m_visibilityButton), static_cast<QWidget *>(m_deleteButton),
          static_cast<QWidget *>(m_thumbnail), static_cast<QWidget *>(m_typeButton)})
        square->setFixedSize(layerItemIconSide, layerItemIconSide);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(m_visibilityButton);
    auto *content = new QHBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(8);
    content->addWidget(m_thumbnail);
    content->addWidget(m_typeButton);
    content->addWidget(m_nameLabel);
    layout->addLayout(content);
    layout->addWidget(m_deleteButton);

    // With no item the row keeps its default look, since updateContent returns early.
    if (item) {
        // Follows the item without animation: the row only mirrors the canvas.
        setCheckedSilently(item->isSelected());
        stateAnimator()->setChecked(item->isSelected(), false);
        connect(item, &GraphicsItem::selected, this, &LayerItemWidget::followSelection);
        // Text rows are named from the text itself and renamed as it changes; other kinds get
        // their name in updateContent.
        if (drawingTypeOf(item) == Enums::DrawingType::TextDrawing) {
            if (auto *text = qobject_cast<GraphicsTextItem *>(item)) {
                setTextName(text->toPlainText());
                connect(text, &GraphicsTextItem::textChanged, this, &LayerItemWidget::setTextName);
            }
        }
    }
    connect(m_visibilityButton, &OrbButton::toggled, this, &LayerItemWidget::onVisibilityToggled);
    connect(m_deleteButton, &OrbButton::clicked, this, [this] {
        // A released row or one whose item is gone stays silent.
        if (m_item)
            emit deleted();
    });

    // applyStyle first, so the tint colours exist before any hover tinting.
    applyStyle();
    updateContent();
    retranslate();
}

LayerItemWidget::~LayerItemWidget() = default;

GraphicsItem *LayerItemWidget::item() const
{
    return m_item.data();
}

QString LayerItemWidget::name() const
{
    return m_nameLabel->text();
}

void LayerItemWidget::releaseItem()
{
    // Cuts the selection and text connections, so a row leaving the list no longer reacts to the
    // item.
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    m_item = nullptr;
}

void LayerItemWidget::retranslate()
{
    m_visibilityButton->setToolTip(
            QCoreApplication::translate("MainWindow_Tools_ObjectsList", "Toggle visibility"));
    m_deleteButton->setToolTip(
            QCoreApplication::translate("MainWindow_Tools_ObjectsList", "Delete"));
}

void LayerItemWidget::applyStyle()
{
    OrbButton::applyStyle();
    // Each colour is picked by theme: the first role for a dark theme, the second for a light one;
    // the current hover state is re-tinted at once.
    m_normalIconColor = layerItemThemeColor(Style::CL_Outline, Style::CL_Icon_Pressed);
    m_hoverIconColor = layerItemThemeColor(Style::CL_Icon_Pressed, Style::CL_Icon_Hover);
    tintIcons(isHovered() ? m_hoverIconColor : m_normalIconColor);
    if (OrbStyle *style = currentStyle())
        m_typeButton->setIconColors(OrbStateColors(style->color(Style::CL_Accent_Line)));
}

bool LayerItemWidget::event(QEvent *event)
{
    // The row takes presses and moves itself: it never toggles itself, only the item checks it.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press position is the origin for the drag distance, and the reset lets each press
        // start at most one drag.
        m_pressPosition = static_cast<QMouseEvent *>(event)->pos();
        m_dragging = false;
        // Returning true keeps OrbButton from seeing the press, so it never toggles.
        emit selected();
        return true;
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseMove:
        handleMove(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        // The release goes to QWidget::event, skipping OrbButton's own release handling.
        return QWidget::event(event);
    default:
        return OrbButton::event(event);
    }
}

void LayerItemWidget::handleMove(const QMouseEvent *event)
{
    // A drag needs a selected row, the left button alone, a live item, and none already started in
    // this press.
    if (!isChecked() || event->buttons() != Qt::LeftButton || m_dragging || !m_item)
        return;
    // Measured as a Manhattan length: with a start distance of 10, a move of (6, 5) gives 11 and
    // starts the drag, while (5, 5) does not.
    if ((event->pos() - m_pressPosition).manhattanLength() <= QApplication::startDragDistance())
        return;
    m_dragging = true;
    emit moved();
}

void LayerItemWidget::enterEvent(QEvent *event)
{
    OrbButton::enterEvent(event);
    tintIcons(m_hoverIconColor);
}

void LayerItemWidget::leaveEvent(QEvent *event)
{
    OrbButton::leaveEvent(event);
    tintIcons(m_normalIconColor);
}

void LayerItemWidget::updateContent()
{
    // A row without a live item or object keeps what it shows.
    GraphicsObject *object = m_item ? m_item->object() : nullptr;
    if (!object)
        return;
    const auto showType = [this](const QString &icon) {
        m_typeButton->setIcon(icon);
        m_typeButton->show();
        m_thumbnail->hide();
    };
    // Shapes show their kind icon and the item's name; images from a path show a thumbnail; webcam
    // and clipboard images show an icon and their stored name; other image sources leave the row
    // as it is.
    switch (drawingTypeOf(m_item)) {
    case Enums::DrawingType::ArrowDrawing:
    case Enums::DrawingType::RectangleDrawing:
    case Enums::DrawingType::EllipseDrawing:
    case Enums::DrawingType::PolygonDrawing:
    case Enums::DrawingType::StarDrawing:
        showType(m_typeIcons.value(enumNumberOf(object->value(PropertyKey::DrawingType),
                                                qMetaTypeId<Enums::DrawingType>())));
        m_nameLabel->setText(m_item->name());
        break;
    case Enums::DrawingType::ImageDrawing:
        switch (enumValueOf<Enums::ImageSource>(object->value(PropertyKey::ImageSource))) {
        case Enums::ImageSource::Path:
            showFile(object->value(PropertyKey::SourcePath).toString(), true);
            break;
        case Enums::ImageSource::WebCam:
            showType(QStringLiteral(":/svg/webcamera.svg"));
            m_nameLabel->setText(object->value(PropertyKey::Name).toString());
            break;
        case Enums::ImageSource::Clipboard:
            showType(QStringLiteral(":/svg/image.svg"));
            m_nameLabel->setText(object->value(PropertyKey::Name).toString());
            break;
        default:
            break;
        }
        break;
    case Enums::DrawingType::StickerDrawing:
        // Stickers show their file as given, without the reduced raster read.
        showFile(object->value(PropertyKey::SourcePath).toString(), false);
        break;
    case Enums::DrawingType::TextDrawing:
        showType(QStringLiteral(":/svg/texttool/text.svg"));
        // The name set by setTextName wins; the placeholder only fills an empty label.
        if (m_nameLabel->text().isEmpty())
            m_nameLabel->setText(
                    QCoreApplication::translate("MainWindow_Tools_ObjectsList", "Text"));
        break;
    default:
        break;
    }
}

void LayerItemWidget::showFile(const QString &path, bool raster)
{
    // A raster file is read small: a row must not keep a full-size copy of a large photo.
    const double ratio = qMax(1.0, qApp->devicePixelRatio());
    // The read size is the thumbnail size times the rounded-up pixel ratio, at least 1: a 32 by 32
    // thumbnail at ratio 1.5 reads 64 by 64.
    const QSize cover = m_thumbnail->size() * qCeil(ratio);
    m_thumbnail->setIcon(raster ? ThumbnailIcon::iconFor(path, cover) : path);
    if (OrbIcon *icon = m_thumbnail->icon()) {
        // Scaled to fill the square: a 64 by 32 picture in a 32 by 32 thumbnail becomes 64 by 32;
        // skipped when the icon reports no valid size.
        if (icon->size1x().isValid())
            m_thumbnail->setIconSize(
                    icon->size1x().scaled(m_thumbnail->size(), Qt::KeepAspectRatioByExpanding));
    }
    m_nameLabel->setText(layerItemFileName(path));
    m_typeButton->hide();
    m_thumbnail->show();
}

void LayerItemWidget::setTextName(const QString &text)
{
    QString shown = text;
    // Long texts are cut and get their full text as a tooltip; "Hello world!" shows as "Hello
    // worl...", and short texts clear any old tooltip.
    if (text.size() > layerItemTextNameLength) {
        m_nameLabel->setToolTip(OrbUtils::plainTextToolTip(text, m_nameLabel));
        int cut = layerItemTextNameLength;
        // Never split a character made of two UTF-16 units.
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        shown = text.left(cut) + QStringLiteral("...");
    } else {
        m_nameLabel->setToolTip(QString());
    }
    if (shown.isEmpty())
        shown = QCoreApplication::translate("MainWindow_Tools_ObjectsList", "Text");
    // Newlines become spaces after cutting, so the name stays on one line.
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_nameLabel->setText(shown);
}

void LayerItemWidget::followSelection(bool isSelected)
{
    // Signalling, so the list hears of it and the view scrolls to a selected row.
    OrbButton::setChecked(isSelected);
    // The highlight jumps straight to the new state instead of animating.
    stateAnimator()->setChecked(isSelected, false);
}

void LayerItemWidget::tintIcons(const QColor &color)
{
    // Only the eye and delete icons are tinted; the kind icon keeps its accent.
    if (!color.isValid())
        return;
    m_visibilityButton->setIconColors(OrbStateColors(color));
    m_deleteButton->setIconColors(OrbStateColors(color));
}

void LayerItemWidget::onVisibilityToggled(bool visible)
{
    m_visibilityButton->setIcon(visible ? QStringLiteral(":/svg/eye/show.svg")
                                        : QStringLiteral(":/svg/eye/hide.svg"));
    // A released row only swaps the icon.
    if (m_item)
        m_item->setVisible(visible);
}
