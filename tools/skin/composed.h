#pragma once
// A cell copy of skin/cell_copies.h in Qt's terms, and the window it makes:
// for the preview tool and the tests of the pictures.

#include <QImage>
#include <QPoint>
#include <QRect>

#include "skin/cell_copies.h"

/// The copy's rectangle in the cell's pixels.
QRect Source_Rect(const CellCopy& copy);

/// The part of the window the copy covers, in the window's pixels.
QRect Target_Rect(const CellCopy& copy);

/// The window with the copy's cell rectangle laid on it. Only what lies
/// inside the cell is copied, so the window keeps its skin opposite a
/// rectangle that reaches past the cell's edge.
QImage Composed(QImage window, const QImage& cell, const CellCopy& copy);
