#include "platform/list_file.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "platform/code_page.h"
#include "platform/guarded_file.h"
#include "platform/utf8.h"

namespace {

constexpr size_t FlushSize = 1 << 16;

/// The mode a newly created file gets under the process's umask.
mode_t New_FileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

/// The file a list written at path replaces.
struct Target {
  std::string Path;  ///< path, or the file its link names
  bool Exists;       ///< false for a new list
  struct stat Old;   ///< the old list, when it exists
};

bool Find_Target(const std::string& path, Target& target, std::string& reason) {
  target = {path, false, {}};
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    reason = std::strerror(errno);
    return false;
  }
  if (S_ISLNK(st.st_mode)) {
    if (stat(path.c_str(), &st) != 0) {
      reason = errno == ENOENT ? "a link to a file that does not exist" : std::strerror(errno);
      return false;
    }
    std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
    if (!real) {
      reason = std::strerror(errno);
      return false;
    }
    target.Path = real.get();
  }
  if (S_ISDIR(st.st_mode)) {
    reason = std::strerror(EISDIR);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = "not a regular file";
    return false;
  }
  target.Exists = true;
  target.Old = st;
  return true;
}

/// A temporary file beside the target, with the old list's owner and mode.
/// False, with errno set, when none can be created there.
bool Create_Temporary(ListFile& file, const Target& target) {
  const size_t slash = target.Path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.Path.substr(0, slash + 1);
  file.TempPath = folder + "." + target.Path.substr(folder.size()) + ".XXXXXX";
  file.Fd = Create_GuardedFile(file.TempPath);
  if (file.Fd < 0) {
    file.TempPath.clear();
    return false;
  }
  // The owner first: a change of owner clears the set-user-ID bits.
  if (target.Exists && geteuid() == 0 && fchown(file.Fd, target.Old.st_uid, target.Old.st_gid) != 0)
    file.Error = errno;
  const mode_t mode = target.Exists ? target.Old.st_mode & 07777 : New_FileMode();
  if (fchmod(file.Fd, mode) != 0 && file.Error == 0) file.Error = errno;
  return true;
}

void Flush(ListFile& file) {
  size_t done = 0;
  while (file.Error == 0 && done < file.Pending.size()) {
    const ssize_t n = write(file.Fd, file.Pending.data() + done, file.Pending.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) file.Error = errno;
    else done += static_cast<size_t>(n);
  }
  file.Written += static_cast<long long>(done);
  file.Pending.clear();
}

void Flush_IfFull(ListFile& file) {
  if (file.Pending.size() >= FlushSize) Flush(file);
}

void End_Line(ListFile& file) {
  file.Pending += file.Utf8 ? "\n" : "\r\n";
  Flush_IfFull(file);
}

void Encode_To(const ListFile& file, std::u16string_view text, std::string& out) {
  if (file.Utf8) out += Utf8_Encode(text);
  else if (file.Page) Ansi_EncodeTo(*file.Page, text, out);
  else Ansi_EncodeTo(CodePage{}, text, out);
}

/// Closes the file and takes the temporary one away; an old list stays as it was.
void Discard(ListFile& file) {
  if (file.Fd >= 0) close(file.Fd);
  file.Fd = -1;
  if (!file.TempPath.empty()) unlink(file.TempPath.c_str());
  Forget_GuardedFile();
  file.Pending.clear();
}

}  // namespace

bool Open_ListFile(ListFile& file, const std::string& path, std::string& reason) {
  // A file-size limit must end in a failed write, not in a killed program.
  signal(SIGXFSZ, SIG_IGN);
  file = {-1, path, {}, {}, 0, 0, false, false};
  Target target;
  if (!Find_Target(path, target, reason)) return false;
  file.Path = target.Path;
  if (Create_Temporary(file, target)) return true;
  const int create_error = errno;
  // A folder that takes no new file: an old list that may be written is
  // written in place, since there is no other way.
  if (target.Exists) file.Fd = open(target.Path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (file.Fd >= 0) return true;
  reason = std::strerror(create_error);
  return false;
}

void Open_ListStream(ListFile& file, int fd) { file = {fd, "-", {}, {}, 0, 0, false, true}; }

bool Can_WriteListFile(const std::string& path, std::string& reason) {
  ListFile file;
  if (!Open_ListFile(file, path, reason)) return false;
  const int error = file.Error;  // the old list's owner or mode could not be given to a new one
  Discard(file);
  if (error != 0) reason = std::strerror(error);
  return error == 0;
}

void Write_Text(ListFile& file, std::u16string_view text) { Encode_To(file, text, file.Pending); }

void Write_Line(ListFile& file, std::u16string_view text) {
  Encode_To(file, text, file.Pending);
  End_Line(file);
}

void Write_Bytes(ListFile& file, std::string_view bytes) {
  file.Pending += bytes;
  Flush_IfFull(file);
}

void Write_Row(ListFile& file, const std::u16string* values, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) file.Pending += ',';
    file.Pending += '"';
    std::u16string_view rest = values[i];
    for (size_t quote; (quote = rest.find(u'"')) != rest.npos; rest.remove_prefix(quote + 1)) {
      Encode_To(file, rest.substr(0, quote + 1), file.Pending);
      file.Pending += '"';
    }
    Encode_To(file, rest, file.Pending);
    file.Pending += '"';
  }
  End_Line(file);
}

bool Close_ListFile(ListFile& file, std::string& reason) {
  Flush(file);
  if (file.Stream) {
    if (file.Error != 0) reason = std::strerror(file.Error);
    return file.Error == 0;
  }
  const bool in_place = file.TempPath.empty();
  if (file.Error == 0 && in_place && ftruncate(file.Fd, file.Written) != 0) file.Error = errno;
  if (file.Error == 0 && fdatasync(file.Fd) != 0) file.Error = errno;
  if (close(file.Fd) != 0 && file.Error == 0) file.Error = errno;
  file.Fd = -1;
  if (file.Error == 0 && !in_place && rename(file.TempPath.c_str(), file.Path.c_str()) != 0)
    file.Error = errno;
  if (file.Error == 0) {
    Forget_GuardedFile();
    return true;
  }
  Discard(file);
  reason = std::strerror(file.Error);
  return false;
}
