/*
 * Builds the layouts and widgets that the tool panels share, each with fixed margins and spacing,
 * so changing a number here moves it on every panel that uses the helper. row, editorRow,
 * delimitedBlock and sizeGrid are built on hbox, vbox and sideMargins. panelLayout and
 * scrollContent install their layout on a widget at once. The other layouts come back without a
 * parent, and the caller owns them until they are added to a parent layout or widget.
 */
#include "toolpanels/toolpanellayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "widgets/orbbutton.h"
#include "widgets/orblabel.h"
#include "widgets/orbscrollarea.h"

namespace ToolPanelLayout {

QMargins sideMargins(int top, int bottom)
{
    return QMargins(24, top, 24, bottom);
}

QVBoxLayout *panelLayout(QWidget *panel, int spacing, int bottom)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 16, 0, bottom);
    layout->setSpacing(spacing);
    return layout;
}

OrbLabel *titleLabel(QWidget *parent)
{
    return new OrbLabel(TitleLabel, parent);
}

OrbButton *iconButton(int styleType, const QString &iconName, QWidget *parent)
{
    auto *button = new OrbButton(styleType, parent);
    button->setIcon(iconName);
    return button;
}

OrbDelimiter *delimiter(QWidget *parent)
{
    return new OrbDelimiter(Delimiter, Qt::Horizontal, parent);
}

QHBoxLayout *row(QWidget *widget, const QMargins &margins)
{
    // One widget needs no spacing; only the margins place it.
    QHBoxLayout *layout = hbox(margins, 0);
    layout->addWidget(widget);
    return layout;
}

QHBoxLayout *hbox(const QMargins &margins, int spacing)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

QVBoxLayout *vbox(const QMargins &margins, int spacing)
{
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

QGridLayout *sizeGrid(QWidget *widthLabel, QWidget *heightLabel, QWidget *widthBox,
                      QWidget *heightBox)
{
    auto *grid = new QGridLayout;
    grid->setContentsMargins(sideMargins());
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->addWidget(widthLabel, 0, 0);
    // Column 1 stays empty, so the horizontal spacing of 12 falls on both sides of it, between the
    // width and height columns.
    grid->addWidget(heightLabel, 0, 2);
    grid->addWidget(widthBox, 1, 0);
    grid->addWidget(heightBox, 1, 2);
    return grid;
}

QVBoxLayout *editorRow(QWidget *editor)
{
    // The 20 left against 24 right differs from sideMargins on purpose of this row kind; keep it
    // when touching sideMargins.
    QVBoxLayout *layout = vbox(QMargins(20, 0, 24, 0), 16);
    layout->addWidget(editor);
    return layout;
}

QVBoxLayout *delimitedBlock(std::initializer_list<QWidget *> editors)
{
    QVBoxLayout *layout = vbox(sideMargins(), 16);
    // The delimiters are created without a parent; they get one when this layout ends up installed
    // on a widget.
    layout->addWidget(delimiter());
    for (QWidget *editor : editors)
        layout->addWidget(editor);
    layout->addWidget(delimiter());
    return layout;
}

QVBoxLayout *scrollContent(OrbScrollArea *area, const QMargins &margins, int spacing)
{
    // The content widget has no parent until the scroll area takes it in setWidget.
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    area->setWidget(content);
    // Resizable content follows the area's size, so the vertical layout stretches with the area
    // instead of keeping its size hint.
    area->setWidgetResizable(true);
    return layout;
}

} // namespace ToolPanelLayout
