/*
 * Returns the folder a folder list shows, always ending in a slash.
 */
#include "ui/folder_setting.h"

#include "platform/current_dir.h"
#include "platform/desktop/folder_list.h"

std::string Folder_Setting(ControlId folder_list) {
  return Ending_In_Slash(Folder_List_Path(folder_list));
}
