#pragma once
// One drawn picture of the skin, before its colours are reduced.

#include <QImage>

#include <string>

namespace picture {

struct Picture {
  std::string file;  // file name in the skin folder
  QImage image;      // the picture as drawn, RGB32
  QImage keep;       // the flat layers: colours in here survive reduction exactly
  int colours = 0;   // entries of the colour table
};

}  // namespace picture
