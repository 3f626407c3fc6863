// The common frame of the tool option panels: the caption, the rows with side margins, the
// delimiters between sections and the style types they share.
#pragma once

#include <QMargins>
#include <QString>
#include <initializer_list>

#include "widgets/orbdelimiter.h"

class OrbButton;
class OrbLabel;
class OrbScrollArea;
class QBoxLayout;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QVBoxLayout;
class QWidget;

namespace ToolPanelLayout {

// Style types of the panels' parts that the theme knows only by number.
enum StyleType {
    TitleLabel = 1073,
    CaptionLabel = 1079,
    HintLabel = 1087,
    Delimiter = 1070,
};

// The usual side margins of a row: 24 left and right.
QMargins sideMargins(int top = 0, int bottom = 0);

// The panel's own vertical layout: 16 from the top, the given bottom, no side margin.
QVBoxLayout *panelLayout(QWidget *panel, int spacing, int bottom = 0);
// A caption label of the panel's title style.
OrbLabel *titleLabel(QWidget *parent);
// A button of the style type showing the icon.
OrbButton *iconButton(int styleType, const QString &iconName, QWidget *parent);
// A horizontal delimiter between sections.
OrbDelimiter *delimiter(QWidget *parent = nullptr);
// A row holding one widget within the given margins.
QHBoxLayout *row(QWidget *widget, const QMargins &margins);
// A layout within the given margins and spacing.
QHBoxLayout *hbox(const QMargins &margins, int spacing);
QVBoxLayout *vbox(const QMargins &margins, int spacing);
// Width and height fields under their captions, column 1 between them left free (for a lock).
QGridLayout *sizeGrid(QWidget *widthLabel, QWidget *heightLabel, QWidget *widthBox,
                      QWidget *heightBox);
// A row of the object settings panels holding one editor: 20 left, 24 right.
QVBoxLayout *editorRow(QWidget *editor);
// Editors between two delimiters, within the side margins.
QVBoxLayout *delimitedBlock(std::initializer_list<QWidget *> editors);
// A scroll area whose content is the returned widget's vertical layout.
QVBoxLayout *scrollContent(OrbScrollArea *area, const QMargins &margins, int spacing);

} // namespace ToolPanelLayout
