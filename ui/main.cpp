// quaveron: the desktop program. Start-up builds the windows; from then on
// everything happens in their events until the quit entry ends the loop.
#include "platform/desktop/toolkit.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
  if (!Open_Toolkit(argc, argv)) return 1;
  Start_Up();
  const int status = Run_Events();
  Close_Toolkit();
  return status;
}
