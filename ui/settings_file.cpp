#include "ui/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/list_file.h"
#include "ui/list_run.h"
#include "ui/menu_choices.h"
#include "ui/settings_text.h"

std::string SettingsPath;

namespace {

/// The text the file holds as far as this run knows: read or last written.
std::string KnownText;
/// A failed write has been told already in this run.
bool WriteFailureTold = false;

KeptSettings Kept_Now() {
  return KeptSettings{Choices, Settings.SearchSubdirectory, Settings.ExportOnlyFilename, Settings.OutputFormat};
}

/// The file's whole text into text; false with errno set when it cannot be read.
bool Read_Whole(const std::string& path, std::string& text) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  const int error = errno;
  close(fd);
  errno = error;
  return got == 0;
}

bool Write_Whole(const std::string& path, const std::string& text, std::string& reason) {
  std::error_code made;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), made);
  if (made) {
    reason = made.message();
    return false;
  }
  ListFile file;
  if (!Open_ListFile(file, path, reason)) return false;
  Write_Bytes(file, text);
  return Close_ListFile(file, reason);
}

}  // namespace

std::string Default_SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/quaveron/quaveron.conf";
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/.config/quaveron/quaveron.conf";
  return std::string();
}

void Read_SettingsFile() {
  if (SettingsPath.empty()) return;
  std::string text;
  KeptSettings kept = Kept_Now();
  if (!Read_Whole(SettingsPath, text)) {
    // Nothing there (a plain file where a folder of its path should be
    // included) is a first start, not a fault.
    if (errno != ENOENT && errno != ENOTDIR)
      std::fprintf(stderr, "quaveron: cannot read %s: %s; the defaults stand\n", SettingsPath.c_str(),
                   std::strerror(errno));
    KnownText = Settings_Text(kept);
    return;
  }
  const std::string problem = Read_SettingsText(text, kept);
  if (!problem.empty())
    std::fprintf(stderr, "quaveron: %s %s; the defaults stand for it\n", SettingsPath.c_str(), problem.c_str());
  Choices = kept.Menu;
  Settings.SearchSubdirectory = kept.Subdirectories;
  Settings.ExportOnlyFilename = kept.Untagged;
  Settings.OutputFormat = kept.Layout;
  // Written anew at the first change, not before: a file this run could not
  // wholly take stays as it is until then.
  KnownText = Settings_Text(kept);
}

void Keep_Settings() {
  if (SettingsPath.empty()) return;
  const std::string text = Settings_Text(Kept_Now());
  if (text == KnownText) return;
  std::string reason;
  if (!Write_Whole(SettingsPath, text, reason)) {
    if (!WriteFailureTold)
      std::fprintf(stderr, "quaveron: cannot keep the choices in %s: %s\n", SettingsPath.c_str(), reason.c_str());
    WriteFailureTold = true;
    return;
  }
  KnownText = text;
}
