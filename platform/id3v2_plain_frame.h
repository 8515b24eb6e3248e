#pragma once
#include <cstdint>
#include <string>

// A frame of an ID3v2 tag made plain for the tag library: the bytes its
// flags put before the text taken away, its unsynchronisation undone, its
// text inflated, so that the library reads nothing past the frame and holds
// no more than the reader's cap.

/// The flags of a frame that change how its body is read.
struct FrameFlags {
  bool Compressed = false, Encrypted = false, Grouped = false, Unsynchronised = false, DataLength = false;
};

/// The flags of the frame whose header (10 bytes; none in 2.2) is head.
FrameFlags Flags_Of(const std::string& head, int version);

/// The body of a frame as a plain frame holds it: unsynchronisation undone
/// (2.4), the group byte, encryption method and data length passed over
/// where the standard puts them, compressed text inflated as the library
/// inflates it (what a stream cut short gives so far; nothing when the stream
/// is broken). Never more than the frame's own bytes: a data length past the
/// frame's end takes nothing of the next frame. Over is set, and nothing
/// given, when the text would take more than Id3v2FrameCap bytes.
std::string Plain_Body(std::string body, const FrameFlags& flags, int version, bool unsynchronised_tag, bool& over);

/// The plain frame the library is handed: the frame's id, the body's size
/// in this version's way, no flags but encryption (which the library keeps
/// the frame unread for).
std::string Plain_Frame(const std::string& head, const std::string& body, int version, bool encrypted);
