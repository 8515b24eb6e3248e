#include "ui/folder_setting.h"

#include "platform/folder_list.h"

std::string Folder_Setting(ControlId folder_list) {
  std::string path = Folder_List_Path(folder_list);
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}
