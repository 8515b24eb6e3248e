#pragma once
#include <string>
#include <vector>

#include "platform/desktop/window.h"

// The toolkit's own pop-up menu, in the desktop's style, over a skinned
// window: the program lists the entries, the user picks one or none.

enum class MenuEntryKind : uint8_t {
  Action,        ///< acts when chosen
  Check,         ///< shows a tick when Checked
  Choice,        ///< one of the choices between two Separators or a submenu's ends; dot when Checked
  Separator,     ///< a line between groups; Label unused
  SubmenuStart,  ///< opens a submenu titled Label holding the entries up to its SubmenuEnd
  SubmenuEnd,
};

struct MenuEntry {
  MenuEntryKind Kind = MenuEntryKind::Action;
  std::string Label;  ///< UTF-8; an "&" marks the key that picks the entry
  bool Checked = false;
};

/// Shows entries over window, at the pointer when it is over the window, else
/// near the window's top-left corner, and returns once the menu has closed:
/// the index in entries of the Action, Check or Choice picked, -1 when none
/// was. The menu window is titled "Quaveron menu" (a submenu "Quaveron
/// menu: " and its label without "&"), for tools to find.
int Show_Popup_Menu(WindowId window, const std::vector<MenuEntry>& entries);
