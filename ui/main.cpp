// quaveron: the desktop program. Start-up builds the windows; from then on
// everything happens in their events until the quit entry ends the loop.
#include <cstdio>
#include <string>

#include "platform/descriptor_limit.h"
#include "platform/desktop/toolkit.h"
#include "ui/settings_file.h"
#include "ui/start_folder.h"
#include "ui/startup.h"

namespace {

/// Exit statuses besides the event loop's.
constexpr int NoDisplay = 1, BadArguments = 2;

}  // namespace

int main(int argc, char** argv) {
  Raise_DescriptorLimit();
  std::string reason;
  if (!Open_Toolkit(argc, argv, reason)) {
    std::fprintf(stderr, "quaveron: %s; quaveron-list makes the list without one.\n", reason.c_str());
    return NoDisplay;
  }
  // The toolkit has taken its own options out of argv by now.
  if (!Take_StartFolder(argc, argv, reason)) {
    std::fprintf(stderr, "quaveron: %s\n", reason.c_str());
    Close_Toolkit();
    return BadArguments;
  }
  SettingsPath = Default_SettingsPath();
  Start_Up();
  const int status = Run_Events();
  Close_Toolkit();
  return status;
}
