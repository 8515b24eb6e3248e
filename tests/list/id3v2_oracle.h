#pragma once
// The record the ID3v2 reader should make of a file, made another way: the
// tag library's own tag object parses the tag at the file's head, and the
// reader's field rules are applied to that object: the first frame of each
// field, a text whose encoding byte names no encoding empty, the year of the
// first date that gives one, a cover for any picture frame, and a tag that
// gives no text at all no tag. The reader walks the frames itself; this is
// what its walk is checked against.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tag_texts.h"

/// Where the library's tag object is known to read a tag wrongly. For the
/// first three the oracle hands it the tag as the ID3v2 standard reads it
/// instead; a file with any of the others is no test of the reader's record
/// (the reader mends what the library gets wrong there, and the oracle
/// cannot hand the library a mended frame in place of the one it reads).
enum LibraryFault {
  ExtendedHeaderFault,   ///< an extended header: the frames after it are misplaced or cut short
  FooterFault,           ///< a footer flag: the library takes the footer out of bytes that never held it
  CompressedTag22Fault,  ///< a 2.2 tag flagged compressed, read as if the flag announced an extended header
  GroupedFrameFault,     ///< a frame the record reads with a group byte, which the library takes for its text
  DataLengthFault,       ///< a data length or compressed frame the record reads: the library reads on past its end
  OverCapFault,          ///< a frame the record reads longer than the reader's cap, whose text the reader leaves out
  LibraryFaults
};

/// The first fault that keeps a file from testing the record.
constexpr LibraryFault FirstUncomparedFault = GroupedFrameFault;

/// Each fault's name, for the test's report.
inline constexpr const char* LibraryFaultNames[LibraryFaults] = {
    "extended header", "footer", "compressed 2.2 tag", "grouped frame (not compared)",
    "data length or compression (not compared)", "frame over the cap (not compared)"};

/// The record of file (a whole file's bytes) by the library's tag object, and
/// in faults each fault that changed what the object was given. audio_start
/// is where the library's header of the tag puts the tag's end, a footer
/// counted in 2.4 alone (the library counts the flag in any version, which
/// only 2.4 defines), within the file; 0 when the file begins with no tag.
TagTexts Oracle_Record(const std::string& file, std::vector<LibraryFault>& faults, int64_t& audio_start);
