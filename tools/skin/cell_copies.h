#pragma once
// Every copy of a lit cell onto a window background that the two windows
// make: the places the pictures are drawn for, shared by the preview tool and
// the tests of the pictures.

#include <QImage>
#include <QPoint>
#include <QRect>

struct CellCopy {
  const char* Name;  ///< the window state it shows, e.g. "main-go2"
  const char* Skin;  ///< the background picture
  const char* Cell;  ///< the cell picture
  QRect Source;      ///< in the cell's pixels
  QPoint Target;     ///< in the window's pixels
};

extern const CellCopy CellCopies[17];

/// The window with the copy's cell rectangle laid on it. Only what lies
/// inside the cell is copied, so the window keeps its skin opposite a
/// rectangle that reaches past the cell's edge.
QImage Composed(QImage window, const QImage& cell, const CellCopy& copy);
