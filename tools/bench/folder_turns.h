#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>

// How latency_fs serves the requests that name an entry of a folder: all at
// once, or one at a time per folder, as a file system whose folders each take
// one request at a time (folders still serve in parallel with one another).
// Either way it counts, per folder and in all folders together, the most such
// requests served at once, and writes these counts down for the tests to read.
// Requests on a file already open name nothing and are neither held nor counted.

/// What was served in one folder, or in all of them together.
struct TurnCounts {
  long Requests = 0;  ///< served, or being served
  int Active = 0;     ///< being served now
  int Most = 0;       ///< the most ever served at once
};

/// The requests of one share. Every serving thread reaches it.
struct FolderTurns {
  struct Folder {
    std::mutex Turn;  ///< held for the whole of a request, in one-at-a-time mode
    TurnCounts Counts;
  };
  explicit FolderTurns(bool one_at_a_time) : OneAtATime(one_at_a_time) {}
  const bool OneAtATime;
  std::mutex Lock;  ///< guards Folders, every Counts and All, but no Turn
  std::map<std::string, std::unique_ptr<Folder>> Folders;
  TurnCounts All;
};

/// One request naming an entry of a folder, while it is served. In
/// one-at-a-time mode no other request of the same folder is served meanwhile.
class ServedRequest {
 public:
  /// Waits for the folder's turn first, in one-at-a-time mode.
  ServedRequest(FolderTurns& turns, const std::string& folder);
  ~ServedRequest();
  ServedRequest(const ServedRequest&) = delete;
  ServedRequest& operator=(const ServedRequest&) = delete;

 private:
  FolderTurns& Turns;
  FolderTurns::Folder* In;
};

/// The folder holding the last name of path ("/a/b" is in "/a", "/a" in "/");
/// the root, having none, counts as its own.
std::string Folder_Of(const char* path);

/// Writes the counts to path, a line each: the most served at once, the
/// number served, then the folder, "*" standing for all folders together.
bool Write_TurnCounts(FolderTurns& turns, const std::string& path);

/// The counts written at path, by folder ("*": all together); empty when
/// there is no such file.
std::map<std::string, TurnCounts> Read_TurnCounts(const std::string& path);
