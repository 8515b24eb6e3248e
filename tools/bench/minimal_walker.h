#pragma once
#include <cstdint>
#include <string>

/// The least work a catalogue of the MP3 files below root needs: walk with
/// readdir, open + fstat + pread + close per file, sort in memory, print.
/// Stands for the physical limit the list job is measured against. Returns
/// the number of files read.
int64_t Minimal_Walk(const std::string& root, const std::string& list_path);
