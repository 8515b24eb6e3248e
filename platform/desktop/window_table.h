#pragma once
// The platform's record of each window, shared by the files that implement
// windows, their procedures and their events.
#include <QImage>
#include <QPoint>

#include "platform/desktop/window.h"
#include "platform/desktop/window_proc.h"

class QWidget;
class QEventLoop;

enum DragState : int16_t {
  Drag_None,
  Drag_Own,     ///< we move the window from the pointer's moves
  Drag_System,  ///< the window manager moves it
};

struct WindowRecord {
  WindowId Id;                 ///< 0: slot free
  QWidget* Widget;             ///< the native window
  SurfaceId Image;             ///< the persistent image it shows
  WindowEvents Events;         ///< where its pointer events go
  WindowProc Proc;             ///< the first procedure of its chain
  int32_t ReportedActivation;  ///< last activation its procedure got; -1 none yet
  DragState Dragging;          ///< a drag by the pointer is under way
  bool ButtonHeld;             ///< a button went down on the window and is not up yet
  QPoint PressGlobal;          ///< screen point of the last button press
  QPoint DragOffset;           ///< pointer minus window corner during an own drag
  bool FocusCame;              ///< the window was activated since the program last asked
  QEventLoop* ModalLoop;       ///< the loop of Show_Modal while it runs
  QImage LastRefreshed;        ///< the image when a repaint was last asked for
};

/// A fresh record with its id set and everything else empty; null when full.
WindowRecord* New_Window();

/// The record of a live window; null for 0, unknown or destroyed ids.
WindowRecord* Find_Window(WindowId id);

/// Frees the record; a later window may get its id.
void Forget_Window(WindowId id);
