#pragma once
// The faces the pictures are drawn with, all from Debian font packages that
// the project's set-up installs (fonts-dejavu-core, fonts-vlgothic).

#include <QFont>

#include <string>

namespace fonts {

enum class Face {
  Sans,      // DejaVu Sans: labels, captions, layout lines
  SansBold,  // DejaVu Sans Bold: titles and the product name
  Gothic,    // VL PGothic: the katakana headings
};

/// Registers the font files with the application; false with reason naming the
/// missing file. Needs a QGuiApplication.
bool Load(std::string& reason);

/// The face at a pixel size; crisp faces are drawn without antialiasing and fully
/// hinted, so small text lands on whole pixels in one colour.
QFont Get(Face face, int pixel_size, bool crisp);

}  // namespace fonts
