#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <array>

namespace fonts {
namespace {

struct Source {
  Face face;         // which face the file gives
  const char* path;  // where the Debian package puts it
  bool bold;         // the file is the bold member of its family
};

constexpr std::array<Source, 3> kSources = {{
    {Face::Sans, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false},
    {Face::SansBold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", true},
    {Face::Gothic, "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf", false},
}};

// Family names as the font files report them, filled by Load.
std::array<QString, 3> families;

}  // namespace

bool Load(std::string& reason) {
  for (const Source& s : kSources) {
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(s.path));
    const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (names.isEmpty()) {
      reason = std::string("font missing: ") + s.path;
      return false;
    }
    families[static_cast<std::size_t>(s.face)] = names.front();
  }
  return true;
}

QFont Get(Face face, int pixel_size, bool crisp) {
  QFont font(families[static_cast<std::size_t>(face)]);
  font.setPixelSize(pixel_size);
  font.setBold(face == Face::SansBold);
  // Kerning at small hinted sizes tucks letters into each other (the i of
  // "File" loses its dot under the F), so crisp text goes without it.
  font.setKerning(!crisp);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(crisp ? QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging)
                              : QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
  return font;
}

}  // namespace fonts
