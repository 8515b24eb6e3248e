/*
 * Sets and reads the process's current folder through chdir and getcwd, and gives folder paths
 * their trailing slash.
 */
#include "platform/current_dir.h"

#include <unistd.h>

#include <memory>

bool Set_CurrentDir(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string Current_Dir() {
  // free releases the buffer that getcwd allocates.
  std::unique_ptr<char, decltype(&free)> dir(getcwd(nullptr, 0), &free);
  return dir ? std::string(dir.get()) : std::string();
}

std::string Ending_In_Slash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}
