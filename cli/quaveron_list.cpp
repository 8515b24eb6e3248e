// quaveron-list: runs the list job of the desktop program without a window.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "platform/list_file.h"
#include "platform/utf8.h"

namespace {

/// Exit statuses.
constexpr int Done = 0, Failed = 1, BadArguments = 2, DoneWithUnreadFiles = 3;

/// How many folders and files below the MP3 folder could not be read.
int Unread = 0;

/// Where status lines go: standard error when the list takes standard output.
FILE* StatusOut = stdout;

void Print_Line(const std::u16string& text, int, int) {
  const std::u16string shown = Shown_Text(text);
  if (shown.empty()) return;
  const std::string line = Utf8_Encode(shown) + "\n";
  std::fwrite(line.data(), 1, line.size(), StatusOut);
}

void Print_Unreadable(const std::string& path, const std::string& reason) {
  ++Unread;
  std::fflush(StatusOut);  // in the order it happened, when both go to one place
  std::fprintf(stderr, "quaveron-list: cannot read %s: %s\n", path.c_str(), reason.c_str());
}

/// The folder as an absolute path ending in "/", as the job's settings hold
/// folders; relative ones are taken from the current folder now, since the
/// job changes it. Empty, with reason set, when it is not a folder.
std::string Folder_Setting(const std::string& given, std::string& reason) {
  const std::string path = given.empty() ? "." : given;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    reason = std::strerror(errno);
    return std::string();
  }
  if (!S_ISDIR(st.st_mode)) {
    reason = "not a folder";
    return std::string();
  }
  if (path[0] == '/') return Ending_In_Slash(path);
  // Never the file-system root in place of a current folder that is gone.
  const std::string here = Current_Dir();
  if (here.empty()) {
    reason = std::string("the current folder is gone (") + std::strerror(errno) + ")";
    return std::string();
  }
  return Ending_In_Slash(path == "." ? here : (here == "/" ? "" : here) + "/" + path);
}

/// How an error names a folder: as given, or by its role alone when it was
/// left to default to the current folder.
std::string Folder_Name(const std::string& role, const std::string& given) {
  return given.empty() ? role : role + " '" + given + "'";
}

int Bad_Arguments(const std::string& error) {
  std::fprintf(stderr, "quaveron-list: %s\n\n%s", error.c_str(), Usage);
  return BadArguments;
}

/// A folder that cannot be taken: one line, and where to look for help.
int Bad_Folder(const std::string& error) {
  std::fprintf(stderr, "quaveron-list: %s\nTry 'quaveron-list --help'.\n", error.c_str());
  return BadArguments;
}

int Failure(const char* what, const JobFailure& failure) {
  std::fprintf(stderr, "quaveron-list: cannot %s %s: %s\n", what, failure.Path.c_str(),
               failure.Reason.c_str());
  return Failed;
}

}  // namespace

int main(int argc, char** argv) {
  ListArguments args;
  std::string error;
  if (!Parse_Arguments(argc, argv, args, error)) return Bad_Arguments(error);
  if (args.Help) {
    std::fputs(Usage, stdout);
    return Done;
  }
  if (args.Version) {
    std::puts("quaveron-list " QUAVERON_VERSION);
    return Done;
  }

  std::string reason;
  Mp3Folder = Folder_Setting(args.Mp3Folder, reason);
  if (Mp3Folder.empty()) return Bad_Folder(Folder_Name("MP3 folder", args.Mp3Folder) + ": " + reason);
  const bool to_output = args.ListFolder == "-";
  ListFolder = to_output ? std::string() : Folder_Setting(args.ListFolder, reason);
  if (!to_output && ListFolder.empty())
    return Bad_Folder(Folder_Name("list folder", args.ListFolder) + ": " + reason);
  if (args.CodePage != 0 && !Set_AnsiCodePage(args.CodePage))
    return Bad_Folder("code page " + std::to_string(args.CodePage) + " cannot be converted on this system");
  SearchSubdirectory = args.Subdirectories ? True : False;
  ExportOnlyFilename = args.Untagged ? True : False;
  OutputFormat = static_cast<int16_t>(args.Layout);
  ReadId3v2 = args.Id3v2 ? True : False;
  Utf8List = args.Utf8 ? True : False;
  ListToStandardOutput = to_output ? True : False;

  // A list that cannot be written is found now, not after a long scan.
  const std::string list = List_Path();
  if (!to_output && !Can_WriteListFile(list, reason)) return Failure("write", {list, reason});
  // A closed standard output would be taken by the first file the job opens.
  if (to_output && fcntl(STDOUT_FILENO, F_GETFL) < 0) return Failure("write", {list, std::strerror(errno)});

  if (args.CodePage == 0) Use_UserAnsiCodePage();
  if (to_output) StatusOut = stderr;
  Status = StatusSink{};
  if (!args.Quiet) Status.Type_Text = Print_Line;
  Status.Cannot_Read = Print_Unreadable;

  Create_ID3List();
  std::fflush(StatusOut);
  if (!LastFolderFailure.Path.empty()) return Failure("read", LastFolderFailure);
  if (!LastWriteFailure.Path.empty()) return Failure("write", LastWriteFailure);
  return Unread > 0 ? DoneWithUnreadFiles : Done;
}
