// quaveron-list: runs the list job of the desktop program without a window.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/arguments.h"
#include "cli/shown_name.h"
#include "list/create_id3list.h"
#include "list/settings.h"
#include "list/status_lines.h"
#include "list/status_sink.h"
#include "platform/code_page.h"
#include "platform/current_dir.h"
#include "platform/descriptor_limit.h"
#include "platform/list_file.h"
#include "platform/utf8.h"

namespace {

/// Exit statuses.
constexpr int Done = 0, Failed = 1, BadArguments = 2, DoneWithUnreadFiles = 3;

void Print_Line(FILE* out, StatusLine line, int32_t count) {
  const std::u16string shown = Shown_Text(Status_Text(line, count));
  if (shown.empty()) return;
  const std::string text = Utf8_Encode(shown) + "\n";
  std::fwrite(text.data(), 1, text.size(), out);
}

void Print_Unreadable(FILE* status_out, const std::string& path, const std::string& reason) {
  std::fflush(status_out);  // in the order it happened, when both go to one place
  std::fprintf(stderr, "quaveron-list: cannot read %s: %s\n", Shown_Name(path).c_str(), reason.c_str());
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
  return given.empty() ? role : role + " " + Quoted_Word(given);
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
  std::fprintf(stderr, "quaveron-list: cannot %s %s: %s\n", what, Shown_Name(failure.Path).c_str(),
               failure.Reason.c_str());
  return Failed;
}

}  // namespace

int main(int argc, char** argv) {
  Raise_DescriptorLimit();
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
  ListSettings settings;
  settings.Mp3Folder = Folder_Setting(args.Mp3Folder, reason);
  if (settings.Mp3Folder.empty())
    return Bad_Folder(Folder_Name("MP3 folder", args.Mp3Folder) + ": " + reason);
  const bool to_output = args.ListFolder == "-";
  settings.ListFolder = to_output ? std::string() : Folder_Setting(args.ListFolder, reason);
  if (!to_output && settings.ListFolder.empty())
    return Bad_Folder(Folder_Name("list folder", args.ListFolder) + ": " + reason);
  CodePage page;
  if (args.CodePage != 0 && !Open_CodePage(args.CodePage, page))
    return Bad_Folder("code page " + std::to_string(args.CodePage) + " cannot be converted on this system");
  settings.CodePage = args.CodePage != 0 ? args.CodePage : CodePage_Number(User_CodePage());
  settings.CodePagePerFolder = args.CodePageAuto ? True : False;
  settings.SearchSubdirectory = args.Subdirectories ? True : False;
  settings.ExportOnlyFilename = args.Untagged ? True : False;
  settings.OutputFormat = static_cast<int16_t>(args.Layout);
  settings.ReadId3v2 = args.Id3v2 ? True : False;
  settings.AllAudio = args.AllAudio ? True : False;
  settings.CatalogueFields = args.Fields;
  settings.Catalogue = args.JsonLines ? CatalogueFormat::JsonLines : CatalogueFormat::Csv;
  settings.Utf8List = args.Utf8 ? True : False;
  settings.SpreadsheetCatalogue = args.Bom ? True : False;
  settings.ListToStandardOutput = to_output ? True : False;
  settings.Probe = Probe_ModeFromEnvironment();

  // A list that cannot be written is found now, not after a long scan.
  const std::string list = List_Path(settings);
  if (!to_output && !Can_WriteListFile(list, reason)) return Failure("write", {list, reason});
  // A closed standard output would be taken by the first file the job opens.
  if (to_output && fcntl(STDOUT_FILENO, F_GETFL) < 0) return Failure("write", {list, std::strerror(errno)});

  FILE* const status_out = to_output ? stderr : stdout;
  StatusSink status;
  if (!args.Quiet) status.Show = [=](StatusLine line, int32_t count) { Print_Line(status_out, line, count); };
  status.Cannot_Read = [=](const std::string& path, const std::string& why) {
    Print_Unreadable(status_out, path, why);
  };

  const std::atomic<bool> never_quit{false};
  const JobResult result = Create_ID3List(settings, status, never_quit);
  std::fflush(status_out);
  if (result.Outcome == JobOutcome::FolderUnreadable) return Failure("read", result.Failure);
  if (result.Outcome == JobOutcome::ListUnwritable || result.Outcome == JobOutcome::ListIncomplete)
    return Failure("write", result.Failure);
  return result.Unreadable > 0 ? DoneWithUnreadFiles : Done;
}
