#pragma once
// The option window's skin (460 x 390) and the elements that its cells repeat:
// the two toggles and the five layout lines. Every position is in window pixels;
// where the cells go comes from skin/cell_copies.h.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>

#include "picture.h"
#include "skin/cell_copies.h"

namespace option_skin {

constexpr QSize kSize{460, 390};
constexpr QSize kToggleArea{LitToggles[0].Width, LitToggles[0].Height};
constexpr std::array<QPoint, 2> kToggleAt = {{{LitToggles[0].TargetX, LitToggles[0].TargetY},
                                              {LitToggles[1].TargetX, LitToggles[1].TargetY}}};
constexpr int kLayoutRight = 432;    // last column of every layout line's text
constexpr int kLayoutTop = 267;      // first row of line 0's text
constexpr int kLayoutPitch = 16;     // rows from one layout line to the next
constexpr int kLayoutLines = 5;

enum class Toggle { Rest, Lit };

/// Draws toggle k (0: export only filename, 1: search subdirectory), moved by `shift`.
void Draw_Toggle(QImage& picture, int k, QPoint shift, Toggle state);

/// Draws the five layout lines in `colour`, moved by `shift`.
void Draw_Layouts(QImage& picture, QPoint shift, QRgb colour);

/// The option skin, every element at rest.
picture::Picture Draw();

}  // namespace option_skin
