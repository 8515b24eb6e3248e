/*
 * Builds the main window's context menu afresh on each request from the current Choices, shows it
 * as a popup and runs the action paired with the picked entry. Each Item pairs what the popup
 * shows with a closure: check entries flip a Choices flag, code page entries set Choices.CodePage,
 * and the last two reuse Show_About and Quit_Program. After an action the choices are kept in the
 * settings file unless the main window is gone.
 */
#include "ui/main_menu.h"

#include <functional>
#include <vector>

#include "platform/code_page_names.h"
#include "platform/desktop/popup_menu.h"
#include "ui/list_run.h"
#include "ui/main_mouse.h"
#include "ui/menu_choices.h"
#include "ui/mp3_main.h"
#include "ui/settings_file.h"

namespace {

struct Item {
  MenuEntry Entry;
  std::function<void()> Act;  ///< null for separators and submenu ends
};

Flag Flipped(Flag flag) { return flag == True ? False : True; }

// The closure captures the choice by reference; every caller passes a field of the global Choices,
// so the reference outlives the item.
Item Check(const char* label, Flag& choice) {
  return {{MenuEntryKind::Check, label, choice == True}, [&choice] { choice = Flipped(choice); }};
}

Item Page(const std::string& label, int page) {
  return {{MenuEntryKind::Choice, label, Choices.CodePage == page}, [page] { Choices.CodePage = page; }};
}

std::vector<Item> Menu_Items() {
  std::vector<Item> items{
      Check("&Read ID3v2 tags and all audio formats", Choices.AllAudio),
      Check("Write lists in &UTF-8", Choices.Utf8),
      {{MenuEntryKind::SubmenuStart, "&Code page"}, nullptr},
      Page("&Automatic, per folder", CodePagePerFolder),
      Page("From the &locale", CodePageFromLocale),
  };
  for (size_t i = 0; i < CodePageNameCount; ++i)
    items.push_back(Page(std::to_string(CodePageNames[i].Number) + " " + CodePageNames[i].Name,
                         CodePageNames[i].Number));
  items.push_back({{MenuEntryKind::SubmenuEnd, ""}, nullptr});
  items.push_back(Check("&Full catalogue (mp3-catalogue.csv)", Choices.Catalogue));
  items.push_back({{MenuEntryKind::Separator, ""}, nullptr});
  items.push_back({{MenuEntryKind::Action, "&About Quaveron"}, Show_About});
  items.push_back({{MenuEntryKind::Action, "&Quit"}, Quit_Program});
  return items;
}

}  // namespace

void Main_MenuRequest() {
  if (Busy == True) return;
  if (AboutShown == True) {
    AboutShown = False;
    return;
  }
  const std::vector<Item> items = Menu_Items();
  std::vector<MenuEntry> entries;
  // Entries are copied in order, so the popup's index picks the matching item.
  for (const Item& item : items) entries.push_back(item.Entry);
  const int picked = Show_Popup_Menu(MP3_Main, entries);
  // A negative pick means the menu was dismissed; separators and submenu markers carry no action
  // and do nothing.
  if (picked < 0 || !items[static_cast<size_t>(picked)].Act) return;
  items[static_cast<size_t>(picked)].Act();
  // Quit has unloaded everything by now; the file keeps what it had.
  if (MP3_Main != 0) Keep_Settings();
}
