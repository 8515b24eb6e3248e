/*
 * Reads the committed skin files from the folder SKIN_DIR names and decodes pictures to RGB32, so
 * pixel comparisons see colours rather than palette indices; the remaining helpers measure where
 * ink lies.
 */
#include "skin_files.h"

#include <QFile>
#include <QString>

#include <algorithm>

namespace skin_files {

const char* const kAll[12] = {"main.gif",   "option.gif",   "Copyrights.gif", "E_Format.gif",
                              "Menu_C.gif", "Option_C.gif", "Main_NF.gif",    "Go_Blur.gif",
                              "ring01.wav", "ring02.wav",   "icon.ico",       "icon32.png"};

QByteArray Bytes(const std::string& name) {
  QFile f(QStringLiteral(SKIN_DIR "/") + QString::fromStdString(name));
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

QImage Picture(const std::string& name) {
  // A missing or unreadable file yields a null image, which stays null after conversion.
  return QImage(QStringLiteral(SKIN_DIR "/") + QString::fromStdString(name)).convertToFormat(QImage::Format_RGB32);
}

// Starts from a null rectangle and unites each ink pixel into it; QRect union ignores a null side,
// so no ink leaves the result null.
QRect Ink_Box(const QImage& img, const QRect& area, const std::function<bool(QRgb)>& is_ink) {
  QRect box;
  // Clipping to the image keeps every pixel() call in range.
  const QRect inside = area.intersected(img.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (is_ink(img.pixel(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

// Only pure black scores 0; for example, (10, 200, 30) gives 200.
int Brightness(QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}); }

}  // namespace skin_files
