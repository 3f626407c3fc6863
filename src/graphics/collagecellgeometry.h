// The cell outlines of the collage templates, computed for a canvas size.
#pragma once

#include <QMap>
#include <QPainterPath>
#include <QPair>
#include <QPointF>
#include <QSizeF>
#include <QString>

// Per cell index: the outline in canvas pixels and the centre of the cell's add-image icon.
using CollageCellGeometry = QMap<int, QPair<QPainterPath, QPointF>>;

// The geometry of the template named by the base name of its preview; empty for a template that
// has none (the plain picture among them), so the caller keeps what it had.
CollageCellGeometry collageCellGeometry(const QString &templateId, const QSizeF &canvasSize);
