#pragma once
// A started program on noise pictures: every pixel of every skin picture
// differs from its neighbours, so a copy from the wrong place shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <string>

#include "skin/cell_copies.h"

/// The skin picture of that file name as the tests wrote it.
QImage Noise_Picture(const std::string& file);

/// Deletes the pictures' folder (at the end of the test program).
void Remove_Noise_Skin();

/// A plain copy of the copy's rectangle of its noise cell onto target, by
/// QPainter (not the program's own copy), clipped to the cell.
void Paste_Cell(QImage& target, const CellCopy& copy);

/// What the main window's image holds now.
QImage Main_Image();

/// What the option window's image holds now.
QImage Option_Image();

/// The first pixel at which two images differ, as "x,y"; empty when they
/// are alike (a size difference is reported as "size").
std::string First_Difference(const QImage& got, const QImage& want);

/// Runs Start_Up on the noise skin in a fresh temporary folder (the current
/// folder meanwhile); Shut_Down at the end unless the test did it.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string folder_;  ///< the temporary folder, ending in "/"
};
