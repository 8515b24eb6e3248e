#pragma once
#include <cstdint>

#include "platform/desktop/surface.h"

// Borderless top-level windows that show a persistent image. Inside a window
// everything is in pixels of its image from its top-left corner; the outer
// position and size are in twips, as the program's layout arithmetic
// expects. On a dense screen each image pixel shows as a block of
// Display_Scale() screen pixels a side (display_scale.h); the program sees
// image pixels and twips of them only.

/// A window; 0 means none. It is also the handle its window procedure gets.
using WindowId = int16_t;

/// What a window reports to the program. Any member may be null. Coordinates
/// are pixels of the window; button is 1 left, 2 right, 4 middle; shift is
/// 1 Shift, 2 Ctrl, 4 Alt.
struct WindowEvents {
  void (*Mouse_Down)(int16_t button, int16_t shift, double x, double y);
  void (*Mouse_Move)(int16_t button, int16_t shift, double x, double y);
  void (*Mouse_Up)(int16_t button, int16_t shift, double x, double y);
  /// Runs just before the window is destroyed.
  void (*Unload)();
  /// The window manager asks the window to close (Alt+F4, a taskbar's or a
  /// pager's close); the window stays unless the program closes it.
  void (*Close_Request)();
  /// A key went down while the window had the focus and none of its lists
  /// took the key; key is one of the Key_ codes below.
  void (*Key_Down)(int16_t key);
  /// A right press on the window, or the Menu key or Shift+F10 while it has
  /// the focus: the desktop's way to ask for a context menu. Where it is set,
  /// the right button's press and release no longer reach Mouse_Down and
  /// Mouse_Up: the menu has them.
  void (*Menu_Request)();
};

constexpr int16_t Key_Escape = 0x1B;

/// Creates a hidden borderless window, without taskbar entry, sized to image
/// and showing it. title is never drawn; it lets tools find the window.
WindowId Create_Window(const char* title, SurfaceId image, WindowEvents events);

/// Hides and destroys the window (after its Unload); the image stays.
void Destroy_Window(WindowId window);

/// Shows the window without blocking and asks for the focus for it. Its
/// procedure hears soon after whether the window is active, also when the
/// window system leaves it inactive.
void Show_Window(WindowId window);

/// Shows the window over owner and returns only once it has been hidden;
/// meanwhile every other window takes no input. Then owner takes the focus
/// back, from a window manager too.
void Show_Modal(WindowId window, WindowId owner);

/// Hides the window; ends Show_Modal for it.
void Hide_Window(WindowId window);

/// True while the window is shown.
bool Window_Visible(WindowId window);

/// Asks for the window's image to be shown again if it changed since the
/// last call; callable from any thread.
void Refresh_Window(WindowId window);

/// The window's outer rectangle in twips.
struct TwipsBox {
  double Left;
  double Top;
  double Width;
  double Height;
};

/// Where the window is and how large, in twips.
TwipsBox Window_Twips(WindowId window);

/// Moves and sizes the window, in twips (rounded to whole pixels). A window
/// that has no pixel left in either direction is hidden.
void Set_Window_Twips(WindowId window, TwipsBox box);

double Twips_Per_Pixel_X();  ///< 15 at the 96 dots per inch the program uses, per image pixel
double Twips_Per_Pixel_Y();
double Screen_Width_Twips();
double Screen_Height_Twips();

/// Lets the window follow the pointer until the button that is down now is
/// released. Call it from Mouse_Down. Pointer moves and the release of the
/// drag are not reported, and the window's deactivation is held back until
/// the button is up.
void Start_Window_Drag(WindowId window);

/// Number of windows that exist (created and not destroyed).
int Window_Count();
