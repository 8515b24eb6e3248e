#pragma once
#include <functional>
#include <string>

#include "list/status_lines.h"

// What a list job tells whoever follows it: the typewriter panel of the
// desktop program, the headless command's output, or a test. Each member may
// be left empty, which means "nobody listens". Show, Process_Events and
// Waiting_OnReads are called on the thread that called Create_ID3List;
// Cannot_Read on the thread that reads the folders, which may be one of the
// job's own, but never beside another call of the sink.

struct StatusSink {
  /// A line of the status table; count for a counted line. Returns when shown.
  std::function<void(StatusLine line, int32_t count)> Show;
  /// Handles pending window events once; called every few milliseconds while
  /// the job waits on reads done off the calling thread.
  std::function<void()> Process_Events;
  /// True while the job waits on reads (folder listings, probes) done off the
  /// calling thread, false again when they are done.
  std::function<void(bool waiting)> Waiting_OnReads;
  /// A folder (path ending in "/") or file below the MP3 folder that could
  /// not be read and is left out of the list; reason is the system's word for
  /// why. Called once for each, in walk order, never for what the job passes
  /// over by design (FIFOs, sockets, devices, links that lead nowhere, files
  /// under 128 bytes, a folder already walked).
  std::function<void(const std::string& path, const std::string& reason)> Cannot_Read;
};

/// The text a status line shows: spaces trimmed at both ends, then cut at its
/// first NUL (see Cut_AtNull). Every sink shows this, never the raw text.
std::u16string Shown_Text(const std::u16string& text);
