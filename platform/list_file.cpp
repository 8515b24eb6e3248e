#include "platform/list_file.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/code_page.h"

namespace {

constexpr size_t FlushSize = 1 << 16;

/// The mode a newly created file gets under the process's umask.
mode_t New_FileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void Flush(ListFile& file) {
  size_t done = 0;
  while (file.Error == 0 && done < file.Pending.size()) {
    const ssize_t n = write(file.Fd, file.Pending.data() + done, file.Pending.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) file.Error = errno;
    else done += static_cast<size_t>(n);
  }
  file.Pending.clear();
}

void End_Line(ListFile& file) {
  file.Pending += "\r\n";
  if (file.Pending.size() >= FlushSize) Flush(file);
}

}  // namespace

bool Open_ListFile(ListFile& file, const std::string& path) {
  // A file-size limit must end in a failed write, not in a killed program.
  signal(SIGXFSZ, SIG_IGN);
  file.Path = path;
  file.Pending.clear();
  file.Error = 0;
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = path.substr(folder.size());
  file.TempPath = folder + "." + name + ".XXXXXX";
  file.Fd = mkostemp(file.TempPath.data(), O_CLOEXEC);
  if (file.Fd < 0) {
    file.Error = errno;
    return false;
  }
  if (fchmod(file.Fd, New_FileMode()) != 0) file.Error = errno;
  return true;
}

void Write_Text(ListFile& file, std::u16string_view text) { Ansi_EncodeTo(text, file.Pending); }

void Write_Line(ListFile& file, std::u16string_view text) {
  Ansi_EncodeTo(text, file.Pending);
  End_Line(file);
}

void Write_Row(ListFile& file, const std::u16string* values, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) file.Pending += ',';
    file.Pending += '"';
    std::u16string_view rest = values[i];
    for (size_t quote; (quote = rest.find(u'"')) != rest.npos; rest.remove_prefix(quote + 1)) {
      Ansi_EncodeTo(rest.substr(0, quote + 1), file.Pending);
      file.Pending += '"';
    }
    Ansi_EncodeTo(rest, file.Pending);
    file.Pending += '"';
  }
  End_Line(file);
}

bool Close_ListFile(ListFile& file, std::string& reason) {
  if (file.Fd >= 0) {
    Flush(file);
    if (file.Error == 0 && fdatasync(file.Fd) != 0) file.Error = errno;
    if (close(file.Fd) != 0 && file.Error == 0) file.Error = errno;
    file.Fd = -1;
    if (file.Error == 0 && rename(file.TempPath.c_str(), file.Path.c_str()) != 0) file.Error = errno;
    if (file.Error != 0) unlink(file.TempPath.c_str());
  }
  file.Pending.clear();
  if (file.Error == 0) return true;
  reason = std::strerror(file.Error);
  return false;
}
