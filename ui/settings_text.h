#pragma once
#include <string>
#include <string_view>

#include "list/flag.h"
#include "ui/menu_choices.h"

// The text of the settings file: an INI file whose [list] section holds the
// menu's choices and the option window's two toggles and layout, one
// "key = value" line each.

struct KeptSettings {
  MenuChoices Menu;
  Flag Subdirectories = False;  ///< the option window's "search subdirectory"
  Flag Untagged = False;        ///< the option window's "export only filename"
  int16_t Layout = 0;           ///< the option window's layout line, 0 to 4
};

/// Reads text over kept, which holds what stands where the text says nothing
/// or nothing usable. Blank lines, comments (# or ;), other sections and keys
/// it does not know are passed over. Returns what it could not take, as
/// "line N: why" for the first such line (with "and M more" after it when
/// there are others); empty when every line was taken.
std::string Read_SettingsText(std::string_view text, KeptSettings& kept);

/// The whole text of the file that keeps kept.
std::string Settings_Text(const KeptSettings& kept);
