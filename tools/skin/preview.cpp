// Composes the two windows from a skin folder the way the program does, at
// rest and with each lit cell, and writes one PNG per state for looking at.
//
//   quaveron-skin-preview SKIN_FOLDER OUTPUT_FOLDER

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdio>

#include "composed.h"

namespace {

QImage Load(const QString& folder, const char* name) {
  return QImage(folder + QLatin1Char('/') + QLatin1String(name)).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SKIN_FOLDER OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString skin = QString::fromLocal8Bit(argv[1]), out = QString::fromLocal8Bit(argv[2]);
  bool ok = Load(skin, "main.gif").save(out + QStringLiteral("/main-rest.png")) &&
            Load(skin, "option.gif").save(out + QStringLiteral("/option-rest.png"));
  for (const CellCopy& c : AllCellCopies) {
    const QImage window = Composed(Load(skin, c.Skin), Load(skin, c.Cell), c);
    ok = window.save(out + QLatin1Char('/') + QLatin1String(c.Name) + QStringLiteral(".png")) && ok;
  }
  return ok ? 0 : 1;
}
