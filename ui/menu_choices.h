#pragma once
#include "list/flag.h"
#include "list/settings.h"

// What the main window's context menu chooses beside the option window, and
// how the two together make the settings a run hands the list job: the same
// settings quaveron-list makes of the matching options.
//
// Threads: the interface thread alone reads and writes Choices.

/// MenuChoices::CodePage: the page of the user's locale (the default).
constexpr int CodePageFromLocale = 0;
/// MenuChoices::CodePage: each folder's page, told by its tags (-c auto).
constexpr int CodePagePerFolder = -1;

struct MenuChoices {
  Flag AllAudio = False;   ///< -a: every audio format, ID3v2 tags first
  Flag Utf8 = False;       ///< --utf8
  Flag Catalogue = False;  ///< -l 5 --fields all --bom, whatever layout the option window shows
  int CodePage = CodePageFromLocale;  ///< CodePageFromLocale, CodePagePerFolder or -c N's N
};

/// The menu's choices now; a start begins from the defaults (or the kept ones).
extern MenuChoices Choices;

/// The settings of a run: the option window's (window, whose CodePage is the
/// locale's) with the menu's choices as quaveron-list takes -a, --utf8,
/// -c N or -c auto, and -l 5 --fields all --bom.
ListSettings Job_Settings(const ListSettings& window, const MenuChoices& menu);
