#pragma once
#include <string>
#include <string_view>

// The list file as text in the ANSI code page with CR LF line ends. It is
// written to a temporary file beside its final path and takes that path only
// when complete, so a failed write never leaves a half list or loses the old one.

struct ListFile {
  int Fd;                ///< the temporary file, -1 when not open
  std::string Path;      ///< where the list ends up
  std::string TempPath;  ///< where it is written meanwhile
  std::string Pending;   ///< encoded text not yet handed to the system
  int Error;             ///< errno of the first failure, 0 while all is well
};

/// Starts the list at path. False, with file.Error set, when no file can be
/// created in its folder.
bool Open_ListFile(ListFile& file, const std::string& path);

/// Writes text and stays on the same line.
void Write_Text(ListFile& file, std::u16string_view text);

/// Writes text and ends the line.
void Write_Line(ListFile& file, std::u16string_view text);

/// Writes one row of values, each between double quotes (a quote inside is
/// doubled), separated by commas, and ends the line.
void Write_Row(ListFile& file, const std::u16string* values, size_t count);

/// Finishes the list: puts it at its path, replacing what was there. False
/// when any write failed; then the old file stays and the temporary one is
/// removed. reason says what went wrong.
bool Close_ListFile(ListFile& file, std::string& reason);
