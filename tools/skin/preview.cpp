// Composes the two windows from a skin folder the way the program does, at
// rest and with each lit cell, and writes one PNG per state for looking at.
//
//   quaveron-skin-preview SKIN_FOLDER OUTPUT_FOLDER
//
// The copy takes from a cell only what lies inside it, so the window keeps
// its skin opposite a rectangle that reaches past the cell's edge.

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdio>

namespace {

struct Copy {
  const char* state;  // name of the PNG
  const char* skin;   // background picture
  const char* cell;   // cell picture
  QRect source;       // in the cell's pixels
  QPoint target;      // in the window's pixels
};

constexpr Copy kCopies[] = {
    {"main-inactive", "main.gif", "Main_NF.gif", {0, 0, 280, 30}, {0, 0}},
    {"main-go0", "main.gif", "Go_Blur.gif", {0, 0, 130, 30}, {77, 104}},
    {"main-go1", "main.gif", "Go_Blur.gif", {0, 30, 130, 30}, {77, 104}},
    {"main-go2", "main.gif", "Go_Blur.gif", {0, 60, 130, 30}, {77, 104}},
    {"main-go3", "main.gif", "Go_Blur.gif", {0, 90, 130, 30}, {77, 104}},
    {"main-go4", "main.gif", "Go_Blur.gif", {0, 120, 130, 30}, {77, 104}},
    {"main-option", "main.gif", "Menu_C.gif", {0, 0, 75, 17}, {184, 40}},
    {"main-about", "main.gif", "Menu_C.gif", {0, 19, 75, 17}, {184, 59}},
    {"main-quit", "main.gif", "Menu_C.gif", {0, 38, 75, 17}, {184, 78}},
    {"main-panel", "main.gif", "Copyrights.gif", {0, 0, 258, 71}, {11, 31}},
    {"option-export", "option.gif", "Option_C.gif", {0, 0, 193, 38}, {24, 238}},
    {"option-subdir", "option.gif", "Option_C.gif", {0, 40, 193, 38}, {24, 278}},
    {"option-layout0", "option.gif", "E_Format.gif", {168, 1, 184, 16}, {253, 264}},
    {"option-layout1", "option.gif", "E_Format.gif", {164, 17, 188, 16}, {249, 280}},
    {"option-layout2", "option.gif", "E_Format.gif", {137, 33, 215, 16}, {222, 296}},
    {"option-layout3", "option.gif", "E_Format.gif", {113, 49, 239, 16}, {198, 312}},
    {"option-layout4", "option.gif", "E_Format.gif", {0, 65, 355, 16}, {85, 328}},
};

QImage Load(const QString& folder, const char* name) {
  return QImage(folder + QLatin1Char('/') + QLatin1String(name)).convertToFormat(QImage::Format_RGB32);
}

void Blit(QImage& window, const QImage& cell, const QRect& source, QPoint target) {
  const QRect inside = source.intersected(cell.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      window.setPixel(target + QPoint(x, y) - source.topLeft(), cell.pixel(x, y));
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
  for (const Copy& c : kCopies) {
    QImage window = Load(skin, c.skin);
    Blit(window, Load(skin, c.cell), c.source, c.target);
    ok = window.save(out + QLatin1Char('/') + QLatin1String(c.state) + QStringLiteral(".png")) && ok;
  }
  return ok ? 0 : 1;
}
