#pragma once
#include <string>
#include <vector>

// The mounted volumes, which stand for the drives of the drive lists: a
// volume's text and its root are both its mount point.

/// Mount points of the mounted volumes whose root is a folder and that
/// answer within a quarter of a second, plus the extra ones below; sorted,
/// each once. A volume that has not answered is left out, and not waited for
/// again until it has. The system's own mounts (/proc, /sys, /dev...) are no
/// drives and are left out too. Called from one thread at a time.
std::vector<std::string> Mounted_Volumes();

/// The mount point of the volume that holds path: the longest mount point
/// that is path itself or one of its folders ("/" when none is). Reads the
/// mount table only, so it never waits for a volume.
std::string Volume_Of(const std::string& path);

/// Lists one more mount point, whether or not anything is mounted there
/// (tests use a path that does not exist for a drive that is not ready).
void Add_Extra_Volume(const std::string& mount_point);

/// Forgets the mount points added by Add_Extra_Volume.
void Clear_Extra_Volumes();
