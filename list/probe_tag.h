#pragma once
#include <string>
#include <string_view>

#include "list/probe_options.h"
#include "list/tag_lists.h"
#include "list/tag_records.h"
#include "platform/probe_slot.h"

/// Reads the last 128 bytes of the open file fd, length bytes long, into
/// image, whose last byte (past the end of the file) stays zero. whole says
/// whether all 128 came: the file may have been cut short since it was
/// measured. False, with reason set, when the read fails, or ends early
/// while the file still claims the bytes.
bool Read_Tail(int fd, int64_t length, TagImage& image, bool& whole, std::string& reason);

/// What the options in force make of one probed file, kept beside its slot
/// (its Context) while the probe runs.
struct OptionProbe {
  const ListSettings* Settings;  ///< the job's, read only
  std::string_view Folder;  ///< the file's folder, a path ending in "/"
  std::u16string Name;      ///< the name listed
  OptionYield Yield;
  std::string Reason;       ///< why Probe_Options failed
};

/// A slot's work on its open file while the options in force ask more than
/// the last 128 bytes (its Opened, on the probe's thread): Probe_Options
/// into the slot's OptionProbe, in the worker's code page, and the outcome
/// it makes.
void Probe_WithOptions(ProbeSlot& slot, int fd, int64_t size, ProbeWorker& worker);

/// Files what probing one entry found into lists: a Tagged slot's image (its
/// tail, or what its OptionProbe yields) to TagEntries, an Untagged slot's
/// name to UntaggedNames, and the catalogue row its OptionProbe yields to
/// CatalogueRows; nothing for what is not a file or too short. False, with
/// reason set, for a Failed slot. folder_page, with CodePagePerFolder: the
/// page of the file's folder, in which a tail's ID3v1 texts are read and
/// laid out in UTF-8 (an OptionProbe's yield is settled in it beforehand).
bool File_Probed(TagLists& lists, const ProbeSlot& slot, const std::u16string& name, std::string& reason,
                 const CodePage* folder_page = nullptr);

/// Sets entry's FileName to name, cut or filled with spaces to its 30 units.
/// A character outside the Basic Multilingual Plane takes one unit, as "?",
/// unless keep_pairs (a UTF-8 list): then it is its pair, never cut in two.
void Fill_FileName(TagEntry& entry, std::u16string_view name, bool keep_pairs = false);

/// The text of one field's bytes decoded in page, NUL bytes included as NUL
/// characters; nothing trimmed or cleaned. A text of a UTF-8 image is decoded
/// from its room (Field_Bytes) up to its last non-zero byte, and never from
/// fewer bytes than field's width.
std::u16string Field_Text(const CodePage& page, const TagImage& image, TagField field);
