#include "platform/desktop/toolkit.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QIcon>
#include <QStyleFactory>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/desktop/display_scale.h"
#include "platform/desktop/scaled_style.h"
#include "platform/desktop/window.h"
#include "platform/desktop/x11_support.h"

namespace {

QApplication* App = nullptr;

// Keeps the toolkit from scaling: it would smooth the skin's pixels and
// shift them off the hit regions at fractional factors. The windows scale
// themselves, by a whole factor (display_scale.h); 96 dots per inch make 15
// twips per skin pixel both ways.
void Ask_For_Unscaled_Pixels() {
  setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
  setenv("QT_FONT_DPI", "96", 1);
  unsetenv("QT_SCALE_FACTOR");
  unsetenv("QT_SCREEN_SCALE_FACTORS");
}

// The text of the toolkit's own dialogs, grown with the windows.
void Scale_Application_Font(int factor) {
  if (factor <= 1) return;
  QFont font = QApplication::font();
  if (font.pixelSize() > 0) font.setPixelSize(font.pixelSize() * factor);
  else font.setPointSizeF(font.pointSizeF() * factor);
  QApplication::setFont(font);
}

// A variable's value kept past its unsetting; null stands for unset.
struct Kept {
  bool Set;
  std::string Value;
  explicit Kept(const char* name) : Set(std::getenv(name) != nullptr), Value(Set ? std::getenv(name) : "") {}
  const char* Text() const { return Set ? Value.c_str() : nullptr; }
};

}  // namespace

bool Open_Toolkit(int& argc, char** argv, std::string& reason) {
  if (App) return true;
  // What the desktop asks for, read before the toolkit's own scaling is turned off.
  const Kept qt_scale("QT_SCALE_FACTOR");
  const Kept gdk_scale("GDK_SCALE");
  Ask_For_Unscaled_Pixels();
  // Windows placed by the program need X (on Wayland, through its X server).
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!platform || !*platform) setenv("QT_QPA_PLATFORM", platform = "xcb", 1);
  if (std::strncmp(platform, "xcb", 3) == 0 && !X11_Display_Reachable()) {
    const char* display = std::getenv("DISPLAY");
    reason = std::string("no display to open the window on (") +
             (display && *display ? "DISPLAY cannot be opened" : "DISPLAY is not set") + ")";
    return false;
  }
  App = new QApplication(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const int factor = Whole_Scale(qt_scale.Text(), gdk_scale.Text(), X11_Resources());
  Set_Display_Scale(factor);
  // One style everywhere, so that the lists take their colours from our palette.
  QApplication::setStyle(Scaled_Style(QStyleFactory::create(QStringLiteral("Fusion")), factor));
  Scale_Application_Font(factor);
  return true;
}

void Close_Toolkit() {
  if (!App) return;
  // Windows destroyed from inside their own events are deleted here at the latest.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete App;
  App = nullptr;
}

int Run_Events() {
  const int status = QApplication::exec();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return status;
}

void Quit_Events() { QCoreApplication::quit(); }

void Process_Events() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void Wait_Events(int ms) {
  if (ms <= 0) return;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  QEventLoop loop;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
    if (left.count() <= 0) return;
    if (left > std::chrono::milliseconds(2)) {
      // Sleep in the event loop until about a millisecond before the end: the
      // loop wakes for events only, so a pause costs no CPU. Its timers may
      // fire up to a millisecond late, and the typing adds those up.
      const auto nap = std::chrono::duration_cast<std::chrono::milliseconds>(left) - std::chrono::milliseconds(1);
      QTimer::singleShot(nap, Qt::PreciseTimer, &loop, &QEventLoop::quit);
      loop.exec();
    } else {
      // The last stretch in short naps, still handling whatever arrives.
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      std::this_thread::sleep_for(std::min(left, std::chrono::microseconds(200)));
    }
  }
}

void Sleep_Ms(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Set_Program_Icon(const std::string& path) {
  const QIcon icon(QString::fromStdString(path));
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}
