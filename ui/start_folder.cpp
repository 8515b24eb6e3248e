/*
 * Checks the operand count, then makes the given folder the process's current folder, reporting
 * failures as text.
 */
#include "ui/start_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

bool Take_StartFolder(int argc, char** argv, std::string& error) {
  if (argc <= 1) return true;
  if (argc > 2) {
    error = "one folder at most, not " + std::to_string(argc - 1) + " (usage: quaveron [FOLDER])";
    return false;
  }
  // A failed chdir leaves the current folder unchanged.
  if (chdir(argv[1]) != 0) {
    error = std::string("cannot open the folder ") + argv[1] + ": " + std::strerror(errno);
    return false;
  }
  return true;
}
