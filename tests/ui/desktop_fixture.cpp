/*
 * Builds the noise skin and the fixture that the desktop UI tests derive from. Write_Noise_Skin
 * writes eight pseudo-random pictures into one temporary folder, once per process, and keeps each
 * in memory, so Noise_Picture and Paste_Cell build expected images from the same pixels the
 * program loads. SetUp sets SkinFolder to that folder, moves into a fresh temporary working
 * folder, clears the recorded sounds and starts the program. TearDown shuts the program down if it
 * still runs, drops extra volumes, then leaves and deletes the working folder. The skin folder
 * lasts across tests until Remove_Noise_Skin.
 */
#include "tests/ui/desktop_fixture.h"

#include <QPainter>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/desktop/surface_image.h"
#include "platform/desktop/volumes.h"
#include "tests/ui/sound_recorder.h"
#include "ui/mp3_main.h"
#include "ui/mp3_option.h"
#include "ui/shut_down.h"
#include "ui/skin_files.h"
#include "ui/startup.h"

namespace {

struct PictureSize {
  const char* File;
  int Width, Height;
};

// Each skin file name with the width and height its noise picture is written at.
const std::array<PictureSize, 8> Pictures{{
    {"main.gif", 280, 140},
    {"option.gif", 460, 390},
    {"Copyrights.gif", 258, 71},
    {"E_Format.gif", 350, 80},
    {"Menu_C.gif", 75, 55},
    {"Option_C.gif", 195, 75},
    {"Main_NF.gif", 280, 30},
    {"Go_Blur.gif", 130, 150},
}};

// A function-local static exists on first use, whatever order the file's other statics are built
// in.
std::map<std::string, QImage>& Written() {
  static std::map<std::string, QImage> pictures;
  return pictures;
}

// Saved as PNG under the skin's names: the loader goes by content.
std::string NoiseFolder;  // empty until the pictures are written

// Only the first call writes pictures; every later call returns the cached folder.
std::string Write_Noise_Skin() {
  std::string& folder = NoiseFolder;
  if (!folder.empty()) return folder;
  char pattern[] = "/tmp/quaveron-skin-XXXXXX";
  // mkdtemp rewrites the XXXXXX in place, so the pattern has to be a writable array, not a string
  // literal.
  folder = std::string(mkdtemp(pattern)) + "/";
  // The fixed seed gives the same noise on every run. One seed runs through all eight pictures in
  // order, so each picture's pixels depend on the pictures before it.
  uint32_t seed = 12345;
  for (const PictureSize& p : Pictures) {
    QImage image(p.Width, p.Height, QImage::Format_RGB32);
    for (int y = 0; y < p.Height; ++y)
      for (int x = 0; x < p.Width; ++x) {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits of the state become the colour, with alpha forced opaque.
        image.setPixel(x, y, 0xFF000000u | (seed >> 8));
      }
    // PNG is lossless, so the pixels read back equal the ones kept in Written().
    image.save(QString::fromStdString(folder + p.File), "PNG");
    Written()[p.File] = image;
  }
  return folder;
}

}  // namespace

void Remove_Noise_Skin() {
  if (NoiseFolder.empty()) return;
  std::filesystem::remove_all(NoiseFolder);
  // Clearing the name lets a later Write_Noise_Skin write a fresh set.
  NoiseFolder.clear();
}

QImage Noise_Picture(const std::string& file) {
  Write_Noise_Skin();
  // at() throws std::out_of_range for a file name not in Pictures.
  return Written().at(file);
}

void Paste_Cell(QImage& target, const CellCopy& copy) {
  const QImage source = Noise_Picture(copy.Cell);
  const QRect src(copy.SourceX, copy.SourceY, copy.Width, copy.Height);
  // Clips the copy to the picture; the offset below shifts the target by as much as clipping moved
  // the top-left. With SourceX -3, inside starts at column 0 and lands 3 pixels right of TargetX.
  const QRect inside = src & source.rect();
  QPainter painter(&target);
  // Source mode replaces target pixels instead of blending them.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(copy.TargetX, copy.TargetY) + (inside.topLeft() - src.topLeft()), source, inside);
}

QImage Main_Image() {
  std::lock_guard<std::mutex> hold(Surface_Lock());
  return Surface_Image(MainImage)->copy();
}

QImage Option_Image() {
  std::lock_guard<std::mutex> hold(Surface_Lock());
  return Surface_Image(OptionImage)->copy();
}

// Only RGB is compared, with alpha masked off. Rows are scanned top to bottom, so the reported
// pixel is the top-most one, then the left-most in that row.
std::string First_Difference(const QImage& got, const QImage& want) {
  if (got.size() != want.size()) return "size";
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x)
      if ((got.pixel(x, y) & 0xFFFFFF) != (want.pixel(x, y) & 0xFFFFFF))
        return std::to_string(x) + "," + std::to_string(y);
  return {};
}

void DesktopTest::SetUp() {
  SkinFolder = Write_Noise_Skin();
  char pattern[] = "/tmp/quaveron-ui-XXXXXX";
  folder_ = std::string(mkdtemp(pattern)) + "/";
  // Anything the program reads or writes relative to the current folder stays inside this test's
  // folder.
  std::filesystem::current_path(folder_);
  Sounds_Played.clear();
  Start_Up();
}

void DesktopTest::TearDown() {
  // MP3_Main is zero once Shut_Down has run, so a test that quit is not shut down twice.
  if (MP3_Main != 0) Shut_Down();
  Clear_Extra_Volumes();
  // Leaves the working folder before deleting it.
  std::filesystem::current_path("/");
  std::filesystem::remove_all(folder_);
}
