#pragma once
#include <string>

// The list job reports through whoever shows its progress: the typewriter
// panel of the desktop program, or standard output of the headless command.
// Each member may be left null, which means "do nothing".
struct StatusSink {
  /// Empties the panel.
  void (*Clear_Text)();
  /// Shows one status line at pixel (x, y) of the panel; returns when shown.
  void (*Type_Text)(const std::u16string& text, int x, int y);
  /// Pauses for ms milliseconds while window events keep flowing.
  void (*Wait_Ms)(int ms);
  /// Requests the short sound cue "ring02.wav" without waiting for it.
  void (*Cue)();
  /// Handles pending window events once (called for every folder entry walked).
  void (*Process_Events)();
  /// Tells of a folder (path ending in "/") or file below the MP3 folder that
  /// could not be read and is left out of the list; reason is the system's
  /// word for why. Called once for each, on the thread that runs the job,
  /// never for what the job passes over by design (FIFOs, sockets, devices,
  /// links that lead nowhere, files under 128 bytes, a folder already
  /// walked). The panel of the desktop program shows none of these.
  void (*Cannot_Read)(const std::string& path, const std::string& reason);
};

/// The sink the list job reports to; all members null by default.
extern StatusSink Status;

/// Tells Status.Cannot_Read, if set, of path and reason.
void Tell_CannotRead(const std::string& path, const std::string& reason);

/// The text a status line shows: spaces trimmed at both ends, then cut at its
/// first NUL (see Cut_AtNull). Every sink shows this, never the raw text.
std::u16string Shown_Text(const std::u16string& text);
