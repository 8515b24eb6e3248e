#pragma once
// The main window's skin (280 x 140) and the elements that its cells repeat:
// the frame and panel, the product name, the menu labels and the go label.
// Every position is in window pixels; where the cells go comes from
// skin/cell_copies.h.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

#include "ink.h"
#include "picture.h"
#include "skin/cell_copies.h"

namespace main_skin {

constexpr QSize kSize{280, 140};
constexpr int kTitleRows = DimmedTitle.Height;  // the title strip, rows 0 to 29
constexpr QRect kTitleInk{26, 11, 228, 13};     // the product name with its glow
// The green panel, dark edge included: what the about panel covers.
constexpr QRect kPanel{AboutPanel.TargetX, AboutPanel.TargetY, AboutPanel.Width, AboutPanel.Height};
constexpr QSize kMenuArea{LitMenu[0].Width, LitMenu[0].Height};  // one menu entry
constexpr std::array<QPoint, 3> kMenuAt = {{{LitMenu[0].TargetX, LitMenu[0].TargetY},
                                            {LitMenu[1].TargetX, LitMenu[1].TargetY},
                                            {LitMenu[2].TargetX, LitMenu[2].TargetY}}};
// What a go frame covers.
constexpr QRect kGoArea{GoFrames[0].TargetX, GoFrames[0].TargetY, GoFrames[0].Width, GoFrames[0].Height};
constexpr QRect kGoInk{100, 108, 86, 22};  // the go label's inked pixels

enum class Name { Lit, Dimmed };

/// Bold capitals stretched wide and spread to the box's width, at the largest size
/// that fits its height: the look of both windows' titles.
ink::Mask Wide_Capitals(const QString& text, const QSize& box, double word_gap);

/// The frame, the black inside and the green panel: the flat ground of the window.
QImage Ground();

/// Draws the product name into the title strip: white with a glow, or dark grey without.
void Draw_Name(QImage& picture, Name state);

/// Draws the three menu labels in `colour`, each at its window place moved by `shift`.
void Draw_Menu(QImage& picture, QPoint shift, QRgb colour);

/// The go label's coverage, exactly kGoInk's size.
ink::Mask Go_Label();

/// The main skin, every element at rest.
picture::Picture Draw();

}  // namespace main_skin
