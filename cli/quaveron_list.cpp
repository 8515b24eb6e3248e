// quaveron-list: runs the list job of the desktop program without a window.

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/arguments.h"
#include "list/create_id3list.h"
#include "list/settings.h"
#include "list/status_sink.h"
#include "platform/code_page.h"
#include "platform/current_dir.h"
#include "platform/utf8.h"

namespace {

void Print_Line(const std::u16string& text, int, int) {
  const std::u16string shown = Shown_Text(text);
  if (shown.empty()) return;
  const std::string line = Utf8_Encode(shown) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
}

/// The folder as an absolute path ending in "/", as the job's settings hold
/// folders; relative ones are taken from the current folder now, since the
/// job changes it. Empty, with reason set, when it is not a folder.
std::string Folder_Setting(const std::string& given, std::string& reason) {
  std::string path = given.empty() ? "." : given;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    reason = std::strerror(errno);
    return std::string();
  }
  if (!S_ISDIR(st.st_mode)) {
    reason = "not a folder";
    return std::string();
  }
  if (path[0] != '/') {
    const std::string here = Current_Dir();
    path = path == "." ? here : (here == "/" ? "" : here) + "/" + path;
  }
  return Ending_In_Slash(path);
}

int Bad_Arguments(const std::string& error) {
  std::fprintf(stderr, "quaveron-list: %s\n\n%s", error.c_str(), Usage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  ListArguments args;
  std::string error;
  if (!Parse_Arguments(argc, argv, args, error)) return Bad_Arguments(error);
  if (args.Help) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (args.Version) {
    std::puts("quaveron-list " QUAVERON_VERSION);
    return 0;
  }

  std::string reason;
  Mp3Folder = Folder_Setting(args.Mp3Folder, reason);
  if (Mp3Folder.empty()) return Bad_Arguments("MP3 folder '" + args.Mp3Folder + "': " + reason);
  ListFolder = Folder_Setting(args.ListFolder, reason);
  if (ListFolder.empty()) return Bad_Arguments("list folder '" + args.ListFolder + "': " + reason);
  SearchSubdirectory = args.Subdirectories ? True : False;
  ExportOnlyFilename = args.Untagged ? True : False;
  OutputFormat = static_cast<int16_t>(args.Layout);

  Use_UserAnsiCodePage();
  Status = StatusSink{};
  if (!args.Quiet) Status.Type_Text = Print_Line;

  Create_ID3List();
  std::fflush(stdout);
  if (!LastWriteFailure.Path.empty()) {
    std::fprintf(stderr, "quaveron-list: cannot write %s: %s\n", LastWriteFailure.Path.c_str(),
                 LastWriteFailure.Reason.c_str());
    return 1;
  }
  return 0;
}
