/*
 * Lists each cell copy onto a window background and lays a copy's cell rectangle onto a window
 * image.
 */
#include "cell_copies.h"

// Rows share one shift: layout cells (168,1) and (0,65) land at (253,264) and (85,328), both
// +85,+263; menu rows y 0, 19, 38 land at y 40, 59, 78. The five go rows use successive 30-pixel
// strips of one cell with one target.
const CellCopy CellCopies[17] = {
    {"main-inactive", "main.gif", "Main_NF.gif", {0, 0, 280, 30}, {0, 0}},
    {"main-go0", "main.gif", "Go_Blur.gif", {0, 0, 130, 30}, {77, 104}},
    {"main-go1", "main.gif", "Go_Blur.gif", {0, 30, 130, 30}, {77, 104}},
    {"main-go2", "main.gif", "Go_Blur.gif", {0, 60, 130, 30}, {77, 104}},
    {"main-go3", "main.gif", "Go_Blur.gif", {0, 90, 130, 30}, {77, 104}},
    {"main-go4", "main.gif", "Go_Blur.gif", {0, 120, 130, 30}, {77, 104}},
    {"main-option", "main.gif", "Menu_C.gif", {0, 0, 75, 17}, {184, 40}},
    {"main-about", "main.gif", "Menu_C.gif", {0, 19, 75, 17}, {184, 59}},
    {"main-quit", "main.gif", "Menu_C.gif", {0, 38, 75, 17}, {184, 78}},
    {"main-panel", "main.gif", "Copyrights.gif", {0, 0, 258, 71}, {11, 31}},
    {"option-export", "option.gif", "Option_C.gif", {0, 0, 193, 38}, {24, 238}},
    {"option-subdir", "option.gif", "Option_C.gif", {0, 40, 193, 38}, {24, 278}},
    {"option-layout0", "option.gif", "E_Format.gif", {168, 1, 184, 16}, {253, 264}},
    {"option-layout1", "option.gif", "E_Format.gif", {164, 17, 188, 16}, {249, 280}},
    {"option-layout2", "option.gif", "E_Format.gif", {137, 33, 215, 16}, {222, 296}},
    {"option-layout3", "option.gif", "E_Format.gif", {113, 49, 239, 16}, {198, 312}},
    {"option-layout4", "option.gif", "E_Format.gif", {0, 65, 355, 16}, {85, 328}},
};

// The window comes by value, so the caller's image is untouched. QRect edges are inclusive, hence
// <=; main-go2 moves cell pixel (5,65) to (82,109).
QImage Composed(QImage window, const QImage& cell, const CellCopy& copy) {
  const QRect inside = copy.Source.intersected(cell.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      window.setPixel(copy.Target + QPoint(x, y) - copy.Source.topLeft(), cell.pixel(x, y));
  return window;
}
