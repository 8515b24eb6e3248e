#include "platform/list_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "platform/code_page.h"
#include "platform/guarded_file.h"
#include "platform/utf8.h"

namespace {

constexpr size_t FlushSize = 1 << 16;
constexpr int MaxLinks = 40;  // as the kernel follows, before ELOOP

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

/// The folder part of path, ending in "/"; "./" when it has none.
std::string Folder_Of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

/// Follows the links at path to the file they name, in resolved. A link is
/// followed only when it belongs to this user or to the owner of its folder,
/// who could put any file there anyway: a link another user left in a folder
/// both may write must not steer this program's writes (root's above all)
/// /// to a file of its choosing. Each link's target is read from the very link
/// whose owner was looked at, so a link swapped in meanwhile is never followed.
bool Follow_Links(const std::string& path, std::string& resolved, std::string& reason) {
  std::string at = path;
  for (int hops = 0; hops <= MaxLinks; ++hops) {
    const int fd = open(at.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat link;
    if (fd < 0 || fstat(fd, &link) != 0) {
      reason = std::strerror(errno);
      if (fd >= 0) close(fd);
      return false;
    }
    if (!S_ISLNK(link.st_mode)) {
      close(fd);
      resolved = at;
      return true;
    }
    char target[PATH_MAX];
    const ssize_t size = readlinkat(fd, "", target, sizeof target);
    const int read_error = errno;
    close(fd);
    const std::string folder = Folder_Of(at);
    struct stat owner;
    if (size < 0 || size == sizeof target || stat(folder.c_str(), &owner) != 0) {
      reason = std::strerror(size < 0 ? read_error : size == sizeof target ? ENAMETOOLONG : errno);
      return false;
    }
    if (link.st_uid != geteuid() && link.st_uid != owner.st_uid) {
      const std::string uid = std::to_string(link.st_uid);
      reason = hops == 0 ? "a link owned by uid " + uid + ", who is neither this user nor the folder's owner; not followed"
                         : "it leads to a link owned by uid " + uid +
                               ", who is neither this user nor its folder's owner; not followed";
      return false;
    }
    const std::string_view name(target, static_cast<size_t>(size));
    at = name.starts_with('/') ? std::string(name) : folder + std::string(name);
  }
  reason = std::strerror(ELOOP);
  return false;
}

bool Find_Target(const std::string& path, Target& target, std::string& reason) {
  target = {path, false, {}};
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    reason = std::strerror(errno);
    return false;
  }
  const bool link = S_ISLNK(st.st_mode);
  if (link && stat(path.c_str(), &st) != 0) {
    reason = errno == ENOENT ? "a link to a file that does not exist" : std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    reason = std::strerror(EISDIR);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = "not a regular file";
    return false;
  }
  if (link) {
    std::string resolved;
    if (!Follow_Links(path, resolved, reason)) return false;
    // The folder is resolved, the name not: it is what the new list replaces.
    const std::string folder = Folder_Of(resolved);
    std::unique_ptr<char, decltype(&free)> real(realpath(folder.c_str(), nullptr), &free);
    if (!real) {
      reason = std::strerror(errno);
      return false;
    }
    const std::string real_folder = real.get();
    target.Path = (real_folder == "/" ? "" : real_folder) + "/" + resolved.substr(folder.size());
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

/// Whether the list is written over the old one, with no temporary file.
bool In_Place(const ListFile& file) { return !file.Stream && file.Fd >= 0 && file.TempPath.empty(); }

/// Closes the file and takes the temporary one away; an old list stays as it
/// was, unless it was being written in place.
void Discard(ListFile& file) {
  if (file.Fd >= 0) close(file.Fd);
  file.Fd = -1;
  if (!file.TempPath.empty()) unlink(file.TempPath.c_str());
  Forget_GuardedFile();
  if (file.Held) Release_GuardedSignals();
  file.Held = false;
  file.Pending.clear();
}

/// Starts the list at path; for_real: it is to be written now, not only
/// tried.
bool Open_At(ListFile& file, const std::string& path, bool for_real, std::string& reason) {
  // A file-size limit must end in a failed write, not in a killed program.
  signal(SIGXFSZ, SIG_IGN);
  file = {-1, path, {}, {}, 0, 0, false, false};
  Target target;
  if (!Find_Target(path, target, reason)) return false;
  file.Path = target.Path;
  if (Create_Temporary(file, target)) return true;
  const int create_error = errno;
  // A folder that takes no new file: an old list that may be written is
  // written in place, since there is no other way. Never through a link
  // put there since it was looked at.
  if (target.Exists) file.Fd = open(target.Path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW);
  if (file.Fd < 0) {
    reason = std::strerror(create_error);
    return false;
  }
  if (!for_real) return true;
  // Another run writing this list in place at the same time would mix its
  // lines into these: one waits for the other. Nothing is written yet, so a
  // signal may end the wait.
  int locked;
  while ((locked = flock(file.Fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    reason = std::strerror(errno);
    Discard(file);
    return false;
  }
  // From the first byte to the last the old list is being destroyed: an
  // interruption would leave neither list.
  Hold_GuardedSignals();
  file.Held = true;
  return true;
}

}  // namespace

bool Open_ListFile(ListFile& file, const std::string& path, std::string& reason) {
  return Open_At(file, path, true, reason);
}

void Open_ListStream(ListFile& file, int fd) { file = {fd, "-", {}, {}, 0, 0, false, true}; }

bool Can_WriteListFile(const std::string& path, std::string& reason) {
  ListFile file;
  if (!Open_At(file, path, false, reason)) return false;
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
  const bool in_place = In_Place(file);
  if (file.Error == 0 && in_place && ftruncate(file.Fd, file.Written) != 0) file.Error = errno;
  if (file.Error == 0 && fdatasync(file.Fd) != 0) file.Error = errno;
  // What was written over the old list is all there is of either now: cut
  // there, so it is the head of the new list, not that and the old one's
  // tail (which stays where even this fails).
  const bool damaged = in_place && file.Error != 0 && file.Written > 0;
  if (damaged) (void)!ftruncate(file.Fd, file.Written);
  if (close(file.Fd) != 0 && file.Error == 0) file.Error = errno;
  file.Fd = -1;
  if (file.Error == 0 && !in_place && rename(file.TempPath.c_str(), file.Path.c_str()) != 0)
    file.Error = errno;
  if (file.Error == 0) {
    Forget_GuardedFile();
    if (file.Held) Release_GuardedSignals();
    file.Held = false;
    return true;
  }
  Discard(file);
  reason = std::strerror(file.Error);
  file.Damaged = damaged;
  if (damaged) reason += "; the list is now incomplete";
  return false;
}
