/*
 * Lays a cell rectangle onto a window copy, from a CellCopy given as separate coordinates and one
 * shared size.
 */
#include "composed.h"

QRect Source_Rect(const CellCopy& copy) { return QRect(copy.SourceX, copy.SourceY, copy.Width, copy.Height); }

QRect Target_Rect(const CellCopy& copy) { return QRect(copy.TargetX, copy.TargetY, copy.Width, copy.Height); }

QImage Composed(QImage window, const QImage& cell, const CellCopy& copy) {
  const QRect source = Source_Rect(copy);
  const QPoint shift = Target_Rect(copy).topLeft() - source.topLeft();
  // Cell pixels outside the source rectangle are never copied.
  const QRect inside = source.intersected(cell.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) window.setPixel(QPoint(x, y) + shift, cell.pixel(x, y));
  return window;
}
