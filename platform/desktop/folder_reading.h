#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

// Reading the folders directly below a folder on a thread of its own, so
// that a folder on a share that has stopped answering, or one of a million
// entries on a slow share, never holds the interface thread.

enum class ReadState {
  Reading,  ///< no answer yet
  Listed,   ///< the names are in
  Failed,   ///< the folder cannot be listed
};

struct FolderReading;

/// Starts reading the subfolders of path (hidden ones left out, links to
/// folders counted as folders). The reading thread is detached: a folder that
/// never answers keeps that thread, not the caller.
std::shared_ptr<FolderReading> Start_FolderReading(const std::string& path);

/// Waits at most limit for the reading to end; returns how it stands then.
ReadState Wait_FolderReading(FolderReading& reading, std::chrono::milliseconds limit);

/// How the reading stands now, without waiting.
ReadState FolderReading_State(FolderReading& reading);

/// The subfolder names (file-system bytes) once Listed; empty before.
std::vector<std::string> FolderReading_Names(FolderReading& reading);
