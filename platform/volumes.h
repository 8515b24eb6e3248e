#pragma once
#include <string>
#include <vector>

// The mounted volumes, which stand for the drives of the drive lists: a
// volume's text and its root are both its mount point.

/// Mount points of the mounted, ready volumes whose root is a folder, plus
/// the extra ones below; sorted, each once.
std::vector<std::string> Mounted_Volumes();

/// The mount point of the volume that holds path: the longest mount point
/// that is path itself or one of its folders ("/" when none is).
std::string Volume_Of(const std::string& path);

/// Lists one more mount point, whether or not anything is mounted there
/// (tests use a path that does not exist for a drive that is not ready).
void Add_Extra_Volume(const std::string& mount_point);

/// Forgets the mount points added by Add_Extra_Volume.
void Clear_Extra_Volumes();
