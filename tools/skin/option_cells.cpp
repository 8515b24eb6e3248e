#include "option_cells.h"

#include "option_skin.h"

namespace option_cells {
namespace {

constexpr QSize kOptionC{195, 75};
// Rows from the first lit toggle to the second.
constexpr int kOptionCPitch = LitToggles[1].SourceY - LitToggles[0].SourceY;
constexpr QSize kEFormat{350, 80};
constexpr int kEFormatRight = 347;  // last column of every lit line's text
constexpr int kEFormatTop = 4;      // first row of line 0's text
constexpr QRgb kLayoutLit = qRgb(232, 166, 0);

}  // namespace

picture::Picture Option_C() {
  QImage cells(kOptionC, QImage::Format_RGB32);
  cells.fill(qRgb(0, 0, 0));
  for (int k = 0; k < 2; ++k)
    option_skin::Draw_Toggle(cells, k, QPoint(0, kOptionCPitch * k) - option_skin::kToggleAt[static_cast<std::size_t>(k)],
                             option_skin::Toggle::Lit);
  // Black and the label grey are shared with the skin; the glow may merge.
  QImage flat(cells.size(), QImage::Format_RGB32);
  flat.fill(qRgb(0, 0, 0));
  for (int k = 0; k < 2; ++k)
    option_skin::Draw_Toggle(flat, k, QPoint(0, kOptionCPitch * k) - option_skin::kToggleAt[static_cast<std::size_t>(k)],
                             option_skin::Toggle::Rest);
  return picture::Picture{"Option_C.gif", cells, flat, 64};
}

picture::Picture E_Format() {
  QImage lines(kEFormat, QImage::Format_RGB32);
  lines.fill(qRgb(0, 0, 0));
  const QPoint shift(kEFormatRight - option_skin::kLayoutRight, kEFormatTop - option_skin::kLayoutTop);
  option_skin::Draw_Layouts(lines, shift, kLayoutLit);
  return picture::Picture{"E_Format.gif", lines, lines, 32};
}

}  // namespace option_cells
