#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// One file read by a walker: its name and its last 128 bytes.
struct WalkedFile {
  std::string Name;
  char Tag[128];
};

/// The least work a catalogue of the MP3 files below root needs: walk with
/// readdir, open + fstat + pread + close per file, sort in memory, print.
/// Stands for the physical limit the list job is measured against. Returns
/// the number of files read.
int64_t Minimal_Walk(const std::string& root, const std::string& list_path);

/// True for a name ending in ".mp3", in any case.
bool Is_Mp3(const char* name);

/// The minimal walker's last steps: sorts files by artist and prints the
/// list to list_path. Returns the number of files, -1 when it cannot write.
int64_t Write_MinimalList(std::vector<WalkedFile>& files, const std::string& list_path);
