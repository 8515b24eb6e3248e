#pragma once
#include <string>

#include "platform/desktop/control.h"

/// The folder a folder list shows, as the settings keep folders: ending in
/// "/" (the root stays a single "/").
std::string Folder_Setting(ControlId folder_list);
