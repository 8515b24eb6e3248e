#pragma once
// The main window's skin (280 x 140) and the elements that its cells repeat:
// the frame and panel, the product name, the menu labels and the go label.
// Every position is in window pixels.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

#include "ink.h"
#include "picture.h"

namespace main_skin {

constexpr QSize kSize{280, 140};
constexpr int kTitleRows = 30;             // the title strip, rows 0 to 29
constexpr QRect kTitleInk{26, 11, 228, 13};  // the product name with its glow
constexpr QRect kPanel{11, 31, 258, 71};     // the green panel, dark edge included
constexpr QSize kMenuArea{75, 17};         // one menu entry
constexpr std::array<QPoint, 3> kMenuAt = {{{184, 40}, {184, 59}, {184, 78}}};
constexpr QRect kGoArea{77, 104, 130, 30};  // what a go frame covers
constexpr QRect kGoInk{100, 108, 86, 22};   // the go label's inked pixels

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
