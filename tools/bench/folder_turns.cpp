/*
 * ServedRequest counts one request for as long as it lives: it finds or makes the folder's entry
 * under Lock, takes the folder's Turn in one-at-a-time mode, then counts itself in the folder and
 * in All, and uncounts itself before giving the turn back. Write_TurnCounts and Read_TurnCounts
 * pass the counts through a text file.
 */
#include "tools/bench/folder_turns.h"

#include <cstdio>
#include <cstring>

namespace {

void Count_In(TurnCounts& counts) {
  ++counts.Requests;
  if (++counts.Active > counts.Most) counts.Most = counts.Active;
}

}  // namespace

ServedRequest::ServedRequest(FolderTurns& turns, const std::string& folder) : Turns(turns) {
  {
    const std::lock_guard lock(Turns.Lock);
    // Held by unique_ptr, so In stays valid as the map grows once Lock is released.
    std::unique_ptr<FolderTurns::Folder>& in = Turns.Folders[folder];
    if (!in) in = std::make_unique<FolderTurns::Folder>();
    In = in.get();
  }
  // Waiting for the turn is not being served: counted only once it is taken.
  if (Turns.OneAtATime) In->Turn.lock();
  const std::lock_guard lock(Turns.Lock);
  Count_In(In->Counts);
  Count_In(Turns.All);
}

ServedRequest::~ServedRequest() {
  {
    const std::lock_guard lock(Turns.Lock);
    --Turns.All.Active;
    --In->Counts.Active;
  }
  // Released after Active drops, so the folder's next request never finds two counted at once.
  if (Turns.OneAtATime) In->Turn.unlock();
}

std::string Folder_Of(const char* path) {
  const char* last = std::strrchr(path, '/');
  if (!last || last == path) return "/";
  return std::string(path, last);
}

bool Write_TurnCounts(FolderTurns& turns, const std::string& path) {
  FILE* out = std::fopen(path.c_str(), "w");
  if (!out) return false;
  const std::lock_guard lock(turns.Lock);
  std::fprintf(out, "%d %ld *\n", turns.All.Most, turns.All.Requests);
  for (const auto& [folder, in] : turns.Folders)
    std::fprintf(out, "%d %ld %s\n", in->Counts.Most, in->Counts.Requests, folder.c_str());
  return std::fclose(out) == 0;
}

std::map<std::string, TurnCounts> Read_TurnCounts(const std::string& path) {
  std::map<std::string, TurnCounts> counts;
  FILE* in = std::fopen(path.c_str(), "r");
  if (!in) return counts;
  char line[4200];
  while (std::fgets(line, sizeof line, in)) {
    TurnCounts c;
    int name = 0;
    // %n marks where the folder begins; a line with nothing after the two numbers is skipped.
    if (std::sscanf(line, "%d %ld %n", &c.Most, &c.Requests, &name) != 2 || name == 0) continue;
    std::string folder = line + name;
    if (!folder.empty() && folder.back() == '\n') folder.pop_back();
    counts[folder] = c;
  }
  std::fclose(in);
  return counts;
}
