#pragma once
// The platform's record of each control, shared by the files that implement
// the kinds of control.
#include <memory>
#include <string>

#include "platform/desktop/control.h"

class QWidget;
struct FolderReading;

enum ControlKind : int16_t {
  Control_Free,
  Control_FolderList,
  Control_DriveList,
  Control_Box,
};

struct ControlRecord {
  ControlId Id;          ///< 0: slot free
  ControlKind Kind;      ///< what the widget is
  WindowId Window;       ///< the window it lies in
  QWidget* Widget;       ///< the toolkit's widget, a child of the window's
  void (*Change)();      ///< folder and drive lists: the shown path or drive changed
  void (*Scroll)();      ///< folder lists: the scroll bar moved
  std::string Path;      ///< folder list: its current folder (no trailing "/" but at the root)
  std::shared_ptr<FolderReading> Reading;  ///< folder list: its folder's subfolders, being read
  bool Quiet;            ///< the program is refilling it: raise no event
  uint32_t Ground;       ///< colours given by Set_Control_Colors (0xRRGGBB)
  uint32_t Text;
};

/// A fresh record of that kind in window, with its id set; null when full
/// or when the window does not exist.
ControlRecord* New_Control(ControlKind kind, WindowId window);

/// The record of a live control; null for 0, unknown or forgotten ids.
ControlRecord* Find_Control(ControlId id);

/// Frees the records of every control of the window (its widgets go with it).
void Forget_Controls(WindowId window);

/// Gives every control its colours again over the application's palette as
/// it is now (after the selection colours changed).
void Reapply_Control_Colors();

/// The parent widget for controls of the window; null when it does not exist.
QWidget* Window_Widget(WindowId window);
