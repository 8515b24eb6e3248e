/*
 * Turns argv into a ListArguments. Parse_Arguments walks the words in order. It sends each "--"
 * word to Long_Option, each "-x" cluster to Short_Options, and the single operand to Mp3Folder.
 * Every option that takes a value goes through Take_Value, which may move the shared index i past
 * the next word and then hands the value to a setter chosen by a letter. Check_CatalogueOptions
 * runs only after every word is read, so --fields or --format and -l can come in any order. The
 * first error stops parsing with error set, and args may already be partly filled.
 */
#include "cli/arguments.h"

#include <string_view>

#include "cli/shown_name.h"
#include "platform/code_page_names.h"

// The list of pages given for -c here appears again in Set_CodePage's error text, so a change to
// the pages -c takes means editing both places.
const char* const Usage =
    "Usage: quaveron-list [-r|--subdirectories] [-u|--untagged] [-l N|--layout N]\n"
    "                     [-o DIR|--list-folder DIR] [-2|--id3v2] [-a|--all-audio]\n"
    "                     [-c N|auto|--code-page N|auto] [--utf8] [--fields LIST]\n"
    "                     [--format csv|jsonl] [--bom] [-q|--quiet] [MP3_FOLDER]\n"
    "\n"
    "Writes a catalogue of the MP3 files in MP3_FOLDER (default: the current folder)\n"
    "into DIR (default: the current folder): mp3.txt for layouts 0-3, mp3.csv for 4,\n"
    "mp3-catalogue.csv for 5 (mp3-catalogue.jsonl with --format jsonl).\n"
    "\n"
    "  -r, --subdirectories  also search every folder below MP3_FOLDER\n"
    "  -u, --untagged        end the list with the files that have no tag\n"
    "  -l, --layout N        0 artist/title/comment (default), 1 title/artist/comment,\n"
    "                        2 file name/title/comment, 3 title/artist/album/comment,\n"
    "                        4 comma-separated values, 5 the full catalogue: every\n"
    "                        file in probe order with its folder, whole texts, track,\n"
    "                        genre and tag version, UTF-8 CSV (-u and sorting do not apply)\n"
    "  -o, --list-folder DIR write the list into DIR; - writes it to standard output\n"
    "                        (status lines then go to standard error)\n"
    "  -2, --id3v2           list a file from its ID3v2 tag (2.2-2.4) when it has one,\n"
    "                        else from its ID3v1 tag (which also gives a year the ID3v2\n"
    "                        tag lacks); in layouts 0-4 with --utf8 each text is cut to\n"
    "                        30 terminal cells, else to 30 bytes of the list's code page\n"
    "  -a, --all-audio       also list .flac .ogg .oga .opus .spx .m4a .m4b .wma .wav\n"
    "                        .aif .aiff .ape .wv .mpc files, each from its own kind of tag;\n"
    "                        MP3 files as with -2\n"
    "  -c, --code-page N     read ID3v1 tags and write the list in Windows code page N\n"
    "                        (874, 932, 936, 949, 950, 1250-1258) instead of the locale's\n"
    "  -c, --code-page auto  read the eight-bit tag texts of each folder (ID3v1, and with\n"
    "                        -2 or -a ID3v2 frames marked ISO-8859-1) in the code page\n"
    "                        they tell of together, else the locale's; layouts 0-4 are\n"
    "                        then written as with --utf8\n"
    "      --utf8            write the list in UTF-8 with LF line ends; columns are\n"
    "                        counted in terminal cells\n"
    "      --fields LIST     the catalogue's columns, comma-separated, or all (implies\n"
    "                        -l 5): folder, file, title, artist, album, albumartist,\n"
    "                        year, track, disc, genre, composer, comment, duration,\n"
    "                        bitrate, bitrate_mode, samplerate, channels, format, size,\n"
    "                        mtime, cover, tag (default: folder, file, title, artist,\n"
    "                        album, year, comment, track, genre, tag); also codepage,\n"
    "                        the page a file's eight-bit texts were read in, which\n"
    "                        all leaves out\n"
    "      --format csv|jsonl  write the catalogue as CSV (default) or JSON Lines, one\n"
    "                        object per file, a missing value as null (implies -l 5)\n"
    "      --bom             begin layout 5 with a UTF-8 byte-order mark, for spreadsheet\n"
    "                        programs; a value there that begins with = + - or @ gets\n"
    "                        an apostrophe before it, so that none is run as a formula\n"
    "  -q, --quiet           print no status lines\n"
    "      --help            show this text\n"
    "      --version         show the version\n"
    "\n"
    "Exit status: 0 the list was written (or, without -r, nothing matched and no list\n"
    "was written), 1 the MP3 folder could not be read or the list could not be\n"
    "written (the old list stays, unless the message says the list is now\n"
    "incomplete), 2 bad arguments or a folder that does not exist, 3 the list was\n"
    "written but some folders or files below MP3_FOLDER could not be read (each is\n"
    "named on standard error).\n"
    "Names holding control characters are written as $'...' with C escapes.\n";

namespace {

/// Every key --fields takes, comma-separated.
std::string Field_Keys() {
  // Joins every key in the table with ", ", including codepage, which `--fields all` leaves out.
  // The result is used only in the message for an unknown field.
  std::string keys;
  for (size_t i = 0; i < CatalogueFieldCount; ++i) keys += (i ? ", " : "") + std::string(CatalogueFieldNames[i].Key);
  return keys;
}

bool Set_Layout(std::string_view value, ListArguments& args, std::string& error) {
  // Only one digit from 0 to 5 is taken: "05", "10" and "-1" all fail on size or range.
  if (value.size() != 1 || value[0] < '0' || value[0] > '5') {
    error = "layout must be a number from 0 to 5, not " + Quoted_Word(value);
    return false;
  }
  args.Layout = value[0] - '0';
  // Layout alone cannot tell an explicit -l 0 from the default 0, and Check_CatalogueOptions needs
  // to know which it was.
  args.LayoutGiven = true;
  return true;
}

/// --fields: a comma-separated list of keys, or "all".
bool Set_Fields(std::string_view value, ListArguments& args, std::string& error) {
  // Clearing first makes a later --fields replace an earlier one rather than add to it, and the
  // duplicate check sees only this list.
  args.Fields.clear();
  if (value == "all") {
    args.Fields = All_CatalogueFields();
    return true;
  }
  // The test uses <= so that the piece after the last comma is also taken. For "title,artist", the
  // first key is "title" and start becomes 6. find then gives npos, min turns that into 12, and
  // the key is "artist". start becomes 13 and the loop ends. A trailing comma yields an empty last
  // key, which Field_OfKey rejects. "all" counts only when it stands alone, so "all,title" fails
  // on "all".
  for (size_t start = 0; start <= value.size();) {
    const size_t comma = std::min(value.find(',', start), value.size());
    const std::string_view key = value.substr(start, comma - start);
    start = comma + 1;
    const CatalogueFieldName* name = Field_OfKey(key);
    if (!name) {
      error = "unknown field " + Quoted_Word(key) + " (the fields: " + Field_Keys() + ", or all)";
      return false;
    }
    // "title,title" fails here, not at writing time, so each column appears once.
    if (Has_Field(args.Fields, name->Field)) {
      error = "field " + Quoted_Word(key) + " is named twice";
      return false;
    }
    args.Fields.push_back(name->Field);
  }
  return true;
}

bool Set_Format(std::string_view value, ListArguments& args, std::string& error) {
  // The match is exact and case-sensitive: "CSV" is rejected.
  if (value != "csv" && value != "jsonl") {
    error = "format must be csv or jsonl, not " + Quoted_Word(value);
    return false;
  }
  // csv stores false, the same value as giving no --format at all.
  args.JsonLines = value == "jsonl";
  return true;
}

/// The catalogue's own options make it the layout, unless another is asked for.
bool Check_CatalogueOptions(ListArguments& args, std::string& error) {
  // Only a field list or jsonl leaves a trace here; with neither, the layout stays as given or at
  // its default.
  if (args.Fields.empty() && !args.JsonLines) return true;
  // "--fields title -l 3" fails here, while "--fields title" alone and "--fields title -l 5" both
  // end at layout 5.
  if (args.LayoutGiven && args.Layout != 5) {
    error = "--fields and --format apply to layout 5 only";
    return false;
  }
  args.Layout = 5;
  return true;
}

bool Set_CodePage(std::string_view value, ListArguments& args, std::string& error) {
  // Each -c overwrites both fields, so the last -c wins: "-c auto -c 1250" leaves CodePageAuto
  // false.
  args.CodePageAuto = value == "auto";
  if (args.CodePageAuto) {
    args.CodePage = 0;  // the locale's page is the fallback
    return true;
  }
  // The pages -c takes are those the desktop's menu offers.
  if (const CodePageName* page = CodePage_OfText(value)) {
    args.CodePage = page->Number;
    return true;
  }
  error = "code page must be auto or one of 874, 932, 936, 949, 950, 1250-1258, not " + Quoted_Word(value);
  return false;
}

/// Handles an option that takes a value: the rest of the word, or the next word.
/// option is the letter that stands for it, shown its name as given.
bool Take_Value(char option, const std::string& shown, std::string_view attached, int argc, char** argv, int& i,
                ListArguments& args, std::string& error) {
  // A value attached to the option ("-l3", "--layout=3") comes first. Otherwise the next word is
  // consumed by moving i forward, and the caller's loop skips it. That next word is taken even
  // when it starts with "-": "-o -q" makes "-q" the list folder, and "-o -" means standard output.
  std::string_view value = attached;
  if (value.empty() && i + 1 < argc) value = argv[++i];
  // An empty word (an unset shell variable) is no folder, not the default one.
  if (value.empty()) {
    // This also catches an option that is the last word, where there is nothing left to take.
    error = "option " + shown + " needs a value";
    return false;
  }
  // Every letter not tested here, which is only 'o' as the callers pass it, stores the list
  // folder.
  if (option == 'l') return Set_Layout(value, args, error);
  if (option == 'c') return Set_CodePage(value, args, error);
  if (option == 'f') return Set_Fields(value, args, error);
  if (option == 'F') return Set_Format(value, args, error);
  args.ListFolder = value;
  return true;
}

bool Long_Option(std::string_view word, int argc, char** argv, int& i, ListArguments& args,
                 std::string& error) {
  // The name is split at the first '=': "--layout=3" gives name "--layout" and attached "3".
  const size_t equals = word.find('=');
  const std::string_view name = word.substr(0, equals);
  const std::string_view attached = equals == word.npos ? "" : word.substr(equals + 1);
  // Flags match only without '='. "--quiet=1" gets no letter below and is reported as an unknown
  // option.
  if (equals == word.npos) {
    if (name == "--subdirectories") { args.Subdirectories = true; return true; }
    if (name == "--untagged") { args.Untagged = true; return true; }
    if (name == "--quiet") { args.Quiet = true; return true; }
    if (name == "--id3v2") { args.Id3v2 = true; return true; }
    if (name == "--all-audio") { args.AllAudio = true; return true; }
    if (name == "--utf8") { args.Utf8 = true; return true; }
    if (name == "--bom") { args.Bom = true; return true; }
    if (name == "--help") { args.Help = true; return true; }
    if (name == "--version") { args.Version = true; return true; }
  }
  // --fields and --format have no short form of their own: f and F stand for them here.
  const char option = name == "--layout"        ? 'l'
                      : name == "--list-folder" ? 'o'
                      : name == "--code-page"   ? 'c'
                      : name == "--fields"      ? 'f'
                      : name == "--format"      ? 'F'
                                                : 0;
  if (option != 0) {
    // Without this check, an empty attached value from "--layout=" would make Take_Value take the
    // next word instead.
    if (equals != word.npos && attached.empty()) {
      error = "option " + std::string(name) + " needs a value";
      return false;
    }
    return Take_Value(option, std::string(name), attached, argc, argv, i, args, error);
  }
  // Names must match exactly, so an abbreviation such as "--sub" is unknown.
  error = "unknown option " + Quoted_Word(word);
  return false;
}

bool Short_Options(std::string_view word, int argc, char** argv, int& i, ListArguments& args,
                   std::string& error) {
  // Each letter after the '-' is one option, so "-ru2" sets three flags.
  for (size_t k = 1; k < word.size(); ++k) {
    switch (word[k]) {
      case 'r': args.Subdirectories = true; break;
      case 'u': args.Untagged = true; break;
      case 'q': args.Quiet = true; break;
      case 'h': args.Help = true; break;
      case '2': args.Id3v2 = true; break;
      case 'a': args.AllAudio = true; break;
      case 'c':
      case 'l':
      // A letter that takes a value ends the cluster, and the rest of the word is its value.
      // "-rl3" sets Subdirectories and then layout 3, but "-lr" tries the layout "r". f and F have
      // no case here, so "-f" is unknown.
      case 'o': return Take_Value(word[k], std::string("-") + word[k], word.substr(k + 1), argc, argv, i, args, error);
      default:
        // The message names only the bad letter, as "-x", not the whole cluster.
        error = "unknown option " + Quoted_Word(std::string("-") + word[k]);
        return false;
    }
  }
  return true;
}

}  // namespace

bool Parse_Arguments(int argc, char** argv, ListArguments& args, std::string& error) {
  // Once "--" has been seen, every later word, even "-q", is taken as the folder operand.
  bool operands_only = false;
  bool have_folder = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    bool ok = true;
    // Only the first "--" has this meaning; a second one becomes an operand.
    if (!operands_only && word == "--") {
      operands_only = true;
    } else if (!operands_only && word.starts_with("--")) {
      ok = Long_Option(word, argc, argv, i, args, error);
    } else if (!operands_only && word.size() > 1 && word[0] == '-') {
      ok = Short_Options(word, argc, argv, i, args, error);
    } else if (have_folder) {
      error = "only one MP3 folder may be given";
      ok = false;
    } else if (word.empty()) {
      // An empty operand fails here instead of falling back to the current folder, which an empty
      // Mp3Folder would mean.
      error = "the MP3 folder is empty";  // an unset shell variable, not the current folder
      ok = false;
    } else {
      args.Mp3Folder = word;
      have_folder = true;
    }
    if (!ok) return false;
  }
  // This runs after every word, so the outcome does not depend on where -l stands relative to
  // --fields or --format.
  return Check_CatalogueOptions(args, error);
}
