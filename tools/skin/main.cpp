// Draws the skin of the desktop program from code and writes it into a folder:
// the eight pictures as GIF89a, the window icon and the two sound cues.
//
//   quaveron-skin-gen OUTPUT_FOLDER
//
// The output is deterministic: the same fonts and libraries give the same bytes,
// which is how the committed skin is checked against this generator.

#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "chime.h"
#include "fonts.h"
#include "gif.h"
#include "icon.h"
#include "main_cells.h"
#include "main_skin.h"
#include "option_cells.h"
#include "option_skin.h"
#include "palette.h"
#include "picture.h"

namespace {

bool Write_Picture(const std::string& folder, const picture::Picture& pic, std::string& reason) {
  const palette::Indexed indexed = palette::Reduce(pic.image, pic.colours, pic.keep);
  if (indexed.palette.empty()) {
    reason = pic.file + ": its flat colours do not fit the colour table";
    return false;
  }
  return gif::Write(folder + "/" + pic.file, indexed, reason);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  // Drawing needs no display; fonts need the application object.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const std::string folder = argv[1];

  std::string reason;
  if (!fonts::Load(reason)) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    return 1;
  }
  const std::vector<picture::Picture> pictures = {
      main_skin::Draw(),        option_skin::Draw(),       main_cells::Copyrights(), option_cells::E_Format(),
      main_cells::Menu_C(),     option_cells::Option_C(), main_cells::Main_NF(),    main_cells::Go_Blur(),
  };
  for (const picture::Picture& pic : pictures)
    if (!Write_Picture(folder, pic, reason)) {
      std::fprintf(stderr, "%s\n", reason.c_str());
      return 1;
    }
  if (!icon::Write(folder, reason) || !chime::Write(folder, reason)) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    return 1;
  }
  return 0;
}
