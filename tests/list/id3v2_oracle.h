#pragma once
// The record the ID3v2 reader should make of a file, made another way: the
// tag library's own tag object parses the tag at the file's head, and the
// reader's field rules are applied to that object. The reader walks the
// frames itself; this is what its walk is checked against.

#include <string>
#include <vector>

#include "platform/tag_texts.h"

/// Where the library's tag object is known to read a tag wrongly, and the
/// oracle hands it the tag as the ID3v2 standard reads it instead.
enum LibraryFault {
  ExtendedHeaderFault,   ///< an extended header: the frames after it are misplaced or cut short
  FooterFault,           ///< a footer flag: the library takes the footer out of bytes that never held it
  CompressedTag22Fault,  ///< a 2.2 tag flagged compressed, read as if the flag announced an extended header
  LibraryFaults
};

/// Each fault's name, for the test's report.
inline constexpr const char* LibraryFaultNames[LibraryFaults] = {"extended header", "footer",
                                                                 "compressed 2.2 tag"};

/// The record of file (a whole file's bytes) by the library's tag object, and
/// in faults each fault that changed what the object was given.
TagTexts Oracle_Record(const std::string& file, std::vector<LibraryFault>& faults);
