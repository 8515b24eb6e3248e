#pragma once
#include <string>
#include <string_view>

#include "platform/code_page.h"

// The list file as text in a code page (Page, set after it is opened) with
// CR LF line ends, or in UTF-8 with LF line ends when Utf8 is set instead. It is
// written to a temporary file beside the file it replaces and takes that
// file's place only when complete, so a failed write never leaves a half list
// or loses the old one. The new list keeps the old one's permission bits (and,
// for root, its owner and group). A list path that is a symbolic link keeps
// being one: the file it names is replaced, but only when the link (and each
// link it leads through) belongs to the user running the program or to the
// owner of the folder it stands in. Only where no file can be created beside
// it is an existing list written in place: under a lock, so two runs never mix
// their lines, and with SIGINT, SIGTERM and SIGHUP held until it is done; a
// write that fails part way then leaves an incomplete list, and says so.

struct ListFile {
  int Fd;                ///< the file being written, -1 when not open
  std::string Path;      ///< where the list ends up: the path given, links followed
  std::string TempPath;  ///< where it is written meanwhile; empty when written in place
  std::string Pending;   ///< encoded text not yet handed to the system
  long long Written;     ///< bytes handed to the system so far
  int Error;             ///< errno of the first failure, 0 while all is well
  bool Utf8;             ///< text goes out as UTF-8 and lines end in LF alone
  bool Stream;           ///< written straight into a descriptor the file does not own
  const CodePage* Page = nullptr;  ///< text goes out in this page unless Utf8; null: 1252
  bool Held = false;     ///< written in place: locked, and the signals held until closed
  bool Damaged = false;  ///< set by a Close_ListFile that left an incomplete list in place
};

/// Starts the list at path. False, with reason set and nothing written, when
/// the list cannot be written there: path is a dangling link, a link another
/// user left (above), or names no regular file, or no file can be created
/// beside it and the old one cannot be written in place. Until the list is
/// finished, SIGINT, SIGTERM and SIGHUP first remove the temporary file, then
/// end the program as they would have; for a list written in place they wait
/// until it is finished, and another run writing it in place waits here.
bool Open_ListFile(ListFile& file, const std::string& path, std::string& reason);

/// Starts a list written straight into fd (standard output): nothing is
/// put in place, synced or closed at the end, and a failed write is still told.
void Open_ListStream(ListFile& file, int fd);

/// True when a list could be written at path now, as Open_ListFile would;
/// nothing is left behind and an old list stays as it was.
bool Can_WriteListFile(const std::string& path, std::string& reason);

/// Writes text and stays on the same line.
void Write_Text(ListFile& file, std::u16string_view text);

/// Writes text and ends the line.
void Write_Line(ListFile& file, std::u16string_view text);

/// Writes bytes as they are, whatever the file's encoding.
void Write_Bytes(ListFile& file, std::string_view bytes);

/// Writes one row of values, each between double quotes (a quote inside is
/// doubled), separated by commas, and ends the line.
void Write_Row(ListFile& file, const std::u16string* values, size_t count);

/// Finishes a list that Open_ListFile started: puts it at its path, replacing
/// what was there. False when any write failed; then the old file stays and
/// the temporary one is removed. reason says what went wrong, and ends in
/// "; the list is now incomplete" when a write in place failed part way:
/// then the file holds the head of the new list.
bool Close_ListFile(ListFile& file, std::string& reason);
