#include "platform/desktop/window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/desktop/control_table.h"
#include "platform/desktop/display_scale.h"
#include "platform/desktop/surface_image.h"
#include "platform/desktop/window_proc.h"
#include "platform/desktop/window_table.h"
#include "platform/desktop/x11_support.h"

namespace {

constexpr int TwipsPerInch = 1440;
constexpr int ActivationSettleMs = 50;
// How often a window asks for the focus back before it gives up (every
// ActivationSettleMs): half a second in all.
constexpr int FocusRequests = 10;

int16_t Button_Code(Qt::MouseButtons buttons) {
  return static_cast<int16_t>(((buttons & Qt::LeftButton) ? 1 : 0) |
                              ((buttons & Qt::RightButton) ? 2 : 0) |
                              ((buttons & Qt::MiddleButton) ? 4 : 0));
}

int16_t Shift_Code(Qt::KeyboardModifiers keys) {
  return static_cast<int16_t>(((keys & Qt::ShiftModifier) ? 1 : 0) |
                              ((keys & Qt::ControlModifier) ? 2 : 0) |
                              ((keys & Qt::AltModifier) ? 4 : 0));
}

// The toolkit misses the focus that some window managers hand back after a
// move they made; the display itself knows where the focus is.
bool Has_Focus(const WindowRecord& record) {
  return record.Widget->isActiveWindow() || X11_Has_Focus(record.Widget) == 1;
}

// Tells the window's procedure whether the window is active, unless a press
// or a drag holds deactivation back or the procedure already knows.
void Report_Activation(WindowRecord& record) {
  const int32_t state = Has_Focus(record) ? Activate_Active : Activate_Inactive;
  // A press made the window active: it stays so for the program until the
  // release, whatever the focus does meanwhile.
  const bool held = record.Dragging != Drag_None || record.ButtonHeld;
  if (held && state == Activate_Inactive) return;
  const bool known = record.ReportedActivation >= 0 &&
                     (record.ReportedActivation == Activate_Inactive) == (state == Activate_Inactive);
  if (known) return;
  record.ReportedActivation = state;
  Send_Window_Message(record.Id, Msg_Activate, state, 0);
}

// Asks for the focus until the window has it. A window manager gives the focus
// of a window that closed to whichever window it likes, and may do so after
// our first request has been granted. until_first: stop once the window has
// had the focus, so that a window the user picks meanwhile keeps it.
void Take_Focus(WindowId id, int requests, bool until_first) {
  WindowRecord* record = Find_Window(id);
  if (!record || !record->Widget->isVisible() || requests <= 0 || Has_Focus(*record)) return;
  // Nor once another window of the program has the focus: it was given on purpose.
  if (until_first && (record->FocusCame || QGuiApplication::focusWindow() != nullptr)) return;
  record->Widget->activateWindow();
  QTimer::singleShot(ActivationSettleMs,
                     [id, requests, until_first] { Take_Focus(id, requests - 1, until_first); });
}

void End_Drag(WindowRecord& record) {
  record.Dragging = Drag_None;
  Report_Activation(record);
}

// While the window manager moves a window the button release goes to it, not
// to us: watch the pointer until its buttons are up.
void Watch_System_Move(WindowId id) {
  QTimer::singleShot(20, Qt::PreciseTimer, [id] {
    WindowRecord* record = Find_Window(id);
    if (!record || record->Dragging != Drag_System) return;
    const int down = X11_Pointer_Button_Down();
    if (down == 1 || (down < 0 && QGuiApplication::mouseButtons() != Qt::NoButton)) {
      Watch_System_Move(id);
      return;
    }
    record->ButtonHeld = false;  // its release went to the window manager
    End_Drag(*record);
  });
}

// A pointer coordinate on the screen as a coordinate of the skin: the pixel
// whose block it falls in, so the hit regions stay in skin pixels.
double Skin_Coordinate(double screen) {
  const int factor = Display_Scale();
  return factor == 1 ? screen : std::floor(screen / factor);
}

// The area of the image, every pixel an n x n block: the screen's picture of
// it at factor n, nothing blended.
QImage Enlarged(const QImage& image, const QRect& area, int n) {
  QImage out(area.width() * n, area.height() * n, QImage::Format_RGB32);
  for (int y = 0; y < out.height(); ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(image.constScanLine(area.top() + y / n)) + area.left();
    auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) row[x] = in[x / n];
  }
  return out;
}

// The screen rectangle that shows the image's rectangle.
QRect On_Screen(const QRect& image_area) {
  const int n = Display_Scale();
  return QRect(image_area.topLeft() * n, image_area.size() * n);
}

// The one widget kind of the program: shows its surface, passes the pointer on.
class SkinWidget final : public QWidget {
 public:
  explicit SkinWidget(WindowId id)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), id_(id) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    WindowRecord* record = Find_Window(id_);
    if (!record) return;
    QPainter painter(this);
    std::lock_guard<std::mutex> hold(Surface_Lock());
    const QImage* image = Surface_Image(record->Image);
    if (!image) return;
    const int n = Display_Scale();
    if (n == 1) {
      painter.drawImage(0, 0, *image);
      return;
    }
    // The image's pixels under the area to repaint, enlarged by hand: the
    // painter's own scaling may blend or shift them by half a pixel.
    const QRect dirty = event->rect();
    const QRect area =
        QRect(QPoint(dirty.left() / n, dirty.top() / n), QPoint(dirty.right() / n, dirty.bottom() / n)) &
        image->rect();
    if (!area.isEmpty()) painter.drawImage(area.topLeft() * n, Enlarged(*image, area, n));
  }

  void mousePressEvent(QMouseEvent* event) override {
    WindowRecord* record = Find_Window(id_);
    if (!record) return;
    // A new press ends a move the window manager made, whose release went to
    // the window manager and may not have been noticed yet.
    if (record->Dragging == Drag_System) End_Drag(*record);
    record->PressGlobal = event->globalPosition().toPoint();
    record->ButtonHeld = true;
    // A press activates the window before anything else happens to it, also
    // where no window manager does that: the release then finds it active.
    if (record->ReportedActivation == Activate_Inactive) {
      activateWindow();
      record->ReportedActivation = Activate_ClickActive;
      Send_Window_Message(id_, Msg_Activate, Activate_ClickActive, 0);
      if (!(record = Find_Window(id_))) return;
    }
    if (event->button() == Qt::RightButton && record->Events.Menu_Request) {
      record->Events.Menu_Request();
      // The menu took the release, if it came at all.
      if ((record = Find_Window(id_))) record->ButtonHeld = QGuiApplication::mouseButtons() != Qt::NoButton;
      return;
    }
    if (record->Events.Mouse_Down)
      record->Events.Mouse_Down(Button_Code(event->button()), Shift_Code(event->modifiers()),
                                Skin_Coordinate(event->position().x()), Skin_Coordinate(event->position().y()));
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    WindowRecord* record = Find_Window(id_);
    if (!record) return;
    if (record->Dragging == Drag_Own) {
      move(event->globalPosition().toPoint() - record->DragOffset);
      return;
    }
    if (record->Events.Mouse_Move)
      record->Events.Mouse_Move(Button_Code(event->buttons()), Shift_Code(event->modifiers()),
                                Skin_Coordinate(event->position().x()), Skin_Coordinate(event->position().y()));
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    WindowRecord* record = Find_Window(id_);
    if (!record) return;
    if (event->buttons() == Qt::NoButton) record->ButtonHeld = false;
    if (record->Dragging != Drag_None) {
      if (event->buttons() == Qt::NoButton) End_Drag(*record);
      return;
    }
    if (event->button() == Qt::RightButton && record->Events.Menu_Request) return;
    if (record->Events.Mouse_Up)
      record->Events.Mouse_Up(Button_Code(event->button()), Shift_Code(event->modifiers()),
                              Skin_Coordinate(event->position().x()), Skin_Coordinate(event->position().y()));
    // A focus change held back during the press shows once the window system
    // has answered the activation the press asked for.
    const WindowId id = id_;
    QTimer::singleShot(ActivationSettleMs, [id] {
      if (WindowRecord* later = Find_Window(id)) Report_Activation(*later);
    });
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
      if (WindowRecord* record = Find_Window(id_)) {
        if (event->type() == QEvent::WindowActivate) record->FocusCame = true;
        Report_Activation(*record);
      }
    }
    return QWidget::event(event);
  }

  void hideEvent(QHideEvent* event) override {
    if (WindowRecord* record = Find_Window(id_); record && record->ModalLoop)
      record->ModalLoop->quit();
    QWidget::hideEvent(event);
  }

  // The windows have no close button; a close asked for by the window manager
  // goes to the program, which ends only through its own exit.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    const WindowId id = id_;
    // Later, out of the toolkit's close handling: the program may destroy
    // the window in answer.
    QTimer::singleShot(0, [id] {
      WindowRecord* record = Find_Window(id);
      if (record && record->Events.Close_Request) record->Events.Close_Request();
    });
  }

  void keyPressEvent(QKeyEvent* event) override {
    WindowRecord* record = Find_Window(id_);
    if (record && record->Events.Key_Down && event->key() == Qt::Key_Escape) {
      record->Events.Key_Down(Key_Escape);
      return;
    }
    const bool menu_key = event->key() == Qt::Key_Menu ||
                          (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (record && record->Events.Menu_Request && menu_key) {
      record->Events.Menu_Request();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 private:
  WindowId id_;
};

QScreen* Screen() { return QGuiApplication::primaryScreen(); }

// The smallest rectangle holding every pixel in which now differs from before.
QRect Changed_Area(const QImage& now, const QImage& before) {
  if (now.size() != before.size() || now.format() != before.format()) return now.rect();
  int left = now.width(), right = -1, top = -1, bottom = -1;
  for (int y = 0; y < now.height(); ++y) {
    const auto* a = reinterpret_cast<const uint32_t*>(now.constScanLine(y));
    const auto* b = reinterpret_cast<const uint32_t*>(before.constScanLine(y));
    if (std::equal(a, a + now.width(), b)) continue;
    if (top < 0) top = y;
    bottom = y;
    int x0 = 0;
    while (a[x0] == b[x0]) ++x0;
    int x1 = now.width() - 1;
    while (a[x1] == b[x1]) --x1;
    left = std::min(left, x0);
    right = std::max(right, x1);
  }
  return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

WindowId Create_Window(const char* title, SurfaceId image, WindowEvents events) {
  WindowRecord* record = New_Window();
  if (!record) return 0;
  record->Image = image;
  record->Events = events;
  record->ReportedActivation = -1;
  auto* widget = new SkinWidget(record->Id);
  record->Widget = widget;
  widget->setWindowTitle(QString::fromUtf8(title));
  widget->resize(std::max(1, Surface_Width(image)) * Display_Scale(),
                 std::max(1, Surface_Height(image)) * Display_Scale());
  widget->winId();  // the native window must exist for the taskbar hint
  X11_Skip_Taskbar(widget);
  return record->Id;
}

void Destroy_Window(WindowId window) {
  WindowRecord* record = Find_Window(window);
  if (!record) return;
  if (record->Events.Unload) record->Events.Unload();
  QWidget* widget = record->Widget;
  widget->hide();
  Forget_Controls(window);  // its controls are its widget's children and go with it
  Forget_Window(window);
  // Later, since the window may be destroyed from inside one of its own events.
  widget->deleteLater();
}

void Show_Window(WindowId window) {
  WindowRecord* record = Find_Window(window);
  if (!record) return;
  record->Widget->show();
  // A window the user has just started is where the keys and the pointer
  // go: ask for the focus until the window manager has given it.
  // (Where no window manager hands out the focus, the window system gives it
  // to the window the pointer is in, and no request is needed.)
  record->FocusCame = false;
  if (X11_Window_Manager_Running()) Take_Focus(window, FocusRequests, true);
  // A window that the window system does not activate must not look active:
  // its procedure hears either way once the window system has had time to
  // answer the show.
  QTimer::singleShot(ActivationSettleMs, [window] {
    if (WindowRecord* shown = Find_Window(window)) Report_Activation(*shown);
  });
}

void Show_Modal(WindowId window, WindowId owner) {
  WindowRecord* record = Find_Window(window);
  if (!record || record->ModalLoop) return;
  QWidget* widget = record->Widget;
  widget->setWindowModality(Qt::ApplicationModal);
  if (WindowRecord* parent = Find_Window(owner)) {
    widget->winId();
    widget->windowHandle()->setTransientParent(parent->Widget->windowHandle());
  }
  QEventLoop loop;
  record->ModalLoop = &loop;
  widget->show();
  widget->activateWindow();
  loop.exec();
  if ((record = Find_Window(window))) record->ModalLoop = nullptr;
  // The owner was active when the window opened over it: it is so again.
  Take_Focus(owner, FocusRequests, false);
}

void Hide_Window(WindowId window) {
  if (WindowRecord* record = Find_Window(window)) record->Widget->hide();
}

bool Window_Visible(WindowId window) {
  WindowRecord* record = Find_Window(window);
  return record && record->Widget->isVisible();
}

void Refresh_Window(WindowId window) {
  WindowRecord* record = Find_Window(window);
  if (!record) return;
  QRect changed;
  {
    // Most compositions repeat the last one, and the rest change a small part:
    // only those pixels go to the screen.
    std::lock_guard<std::mutex> hold(Surface_Lock());
    const QImage* image = Surface_Image(record->Image);
    if (!image) return;
    changed = Changed_Area(*image, record->LastRefreshed);
    if (changed.isEmpty()) return;
    record->LastRefreshed = image->copy();
  }
  QWidget* widget = record->Widget;
  // Only the interface thread may touch a widget: queue the repaint there.
  QMetaObject::invokeMethod(widget, [widget, changed] { widget->update(On_Screen(changed)); },
                            Qt::QueuedConnection);
}

TwipsBox Window_Twips(WindowId window) {
  WindowRecord* record = Find_Window(window);
  if (!record) return {};
  const QRect r = record->Widget->geometry();
  const int n = Display_Scale();
  const double x = Twips_Per_Pixel_X(), y = Twips_Per_Pixel_Y();
  return {r.x() * x / n, r.y() * y / n, r.width() * x / n, r.height() * y / n};
}

void Set_Window_Twips(WindowId window, TwipsBox box) {
  WindowRecord* record = Find_Window(window);
  if (!record) return;
  // Twips count skin pixels; the screen has Display_Scale of its own to each.
  const int n = Display_Scale();
  const double x = Twips_Per_Pixel_X(), y = Twips_Per_Pixel_Y();
  const int left = static_cast<int>(std::lround(box.Left * n / x));
  const int top = static_cast<int>(std::lround(box.Top * n / y));
  const int width = static_cast<int>(std::lround(box.Width * n / x));
  const int height = static_cast<int>(std::lround(box.Height * n / y));
  QWidget* widget = record->Widget;
  if (width <= 0 || height <= 0) {
    // X cannot show a window without pixels; what has no size is not shown.
    widget->hide();
    return;
  }
  widget->setGeometry(left, top, width, height);
  X11_Flush();
}

double Twips_Per_Pixel_X() {
  QScreen* screen = Screen();
  return screen ? TwipsPerInch / screen->logicalDotsPerInchX() : 15.0;
}

double Twips_Per_Pixel_Y() {
  QScreen* screen = Screen();
  return screen ? TwipsPerInch / screen->logicalDotsPerInchY() : 15.0;
}

double Screen_Width_Twips() {
  QScreen* screen = Screen();
  return screen ? screen->geometry().width() * Twips_Per_Pixel_X() / Display_Scale() : 0.0;
}

double Screen_Height_Twips() {
  QScreen* screen = Screen();
  return screen ? screen->geometry().height() * Twips_Per_Pixel_Y() / Display_Scale() : 0.0;
}

void Start_Window_Drag(WindowId window) {
  WindowRecord* record = Find_Window(window);
  if (!record || record->Dragging != Drag_None) return;
  // The press's screen point as the display reported it, not worked out
  // from where the toolkit believes the window to be: that belief is wrong
  // until the window manager's placement has come back to the program, and
  // the window would jump by its own position.
  if (X11_Start_Move(record->Widget, record->PressGlobal.x(), record->PressGlobal.y())) {
    record->Dragging = Drag_System;
    Watch_System_Move(window);
    return;
  }
  // No window manager to ask: follow the pointer ourselves until the release.
  record->Dragging = Drag_Own;
  record->DragOffset = record->PressGlobal - record->Widget->pos();
}
