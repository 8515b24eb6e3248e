// quaveron: the desktop program. Start-up builds the windows; from then on
// everything happens in their events until the quit entry ends the loop.
#include <cstdio>
#include <string>

#include "platform/descriptor_limit.h"
#include "platform/desktop/toolkit.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
  Raise_DescriptorLimit();
  std::string reason;
  if (!Open_Toolkit(argc, argv, reason)) {
    std::fprintf(stderr, "quaveron: %s; quaveron-list makes the list without one.\n", reason.c_str());
    return 1;
  }
  Start_Up();
  const int status = Run_Events();
  Close_Toolkit();
  return status;
}
