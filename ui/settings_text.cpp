/*
 * Parses and writes the settings file's text: Read_SettingsText walks the text line by line,
 * tracks whether it is inside [list], and hands each key line there to Take_Key, which changes
 * kept only when the value parses, while Settings_Text writes every kept value in one fixed order.
 */
#include "ui/settings_text.h"

#include "platform/code_page_names.h"

namespace {

// Strips spaces, tabs and carriage returns at both ends, so lines ending in CRLF read the same as
// plain ones.
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool Read_Flag(std::string_view value, Flag& flag) {
  // Only the exact lowercase words count; anything else leaves flag unchanged.
  if (value != "true" && value != "false") return false;
  flag = value == "true" ? True : False;
  return true;
}

bool Read_CodePage(std::string_view value, int& page) {
  if (value == "auto" || value == "locale") {
    page = value == "auto" ? CodePagePerFolder : CodePageFromLocale;
    return true;
  }
  // Any other text must match the code page name table, and page changes only on a match.
  const CodePageName* named = CodePage_OfText(value);
  if (named) page = named->Number;
  return named != nullptr;
}

bool Read_Layout(std::string_view value, int16_t& layout) {
  // "3" gives 3, while "03" or "5" are refused and layout stays as it was.
  if (value.size() != 1 || value[0] < '0' || value[0] > '4') return false;
  layout = static_cast<int16_t>(value[0] - '0');
  return true;
}

/// Takes one key of [list]: what its value lacks, empty when taken. Unknown
/// keys are taken as nothing.
std::string Take_Key(std::string_view key, std::string_view value, KeptSettings& kept) {
  struct FlagKey {
    const char* Key;
    Flag* Value;
  };
  const FlagKey flags[] = {{"all_audio", &kept.Menu.AllAudio}, {"utf8", &kept.Menu.Utf8},
                           {"catalogue", &kept.Menu.Catalogue}, {"subdirectories", &kept.Subdirectories},
                           {"untagged", &kept.Untagged}};
  for (const FlagKey& f : flags)
    if (key == f.Key) return Read_Flag(value, *f.Value) ? "" : std::string(key) + " must be true or false";
  if (key == "code_page" && !Read_CodePage(value, kept.Menu.CodePage))
    return "code_page must be auto, locale, 874, 932, 936, 949, 950 or 1250-1258";
  if (key == "layout" && !Read_Layout(value, kept.Layout)) return "layout must be a number from 0 to 4";
  return "";
}

const char* Flag_Text(Flag flag) { return flag == True ? "true" : "false"; }

}  // namespace

std::string Read_SettingsText(std::string_view text, KeptSettings& kept) {
  std::string first_problem;
  int problems = 0;
  bool in_list = false;
  int number = 0;
  for (size_t start = 0; start < text.size();) {
    // The last line may lack a newline: min turns npos into the text's end, and start then passes
    // it, ending the loop.
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    // Blank and comment lines are counted too, so reports give the file's own line numbers.
    ++number;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    std::string why;
    const size_t equals = line.find('=');
    if (line[0] == '[' && line.back() == ']') {
      // Any other header turns in_list off, so the keys under it are passed over.
      in_list = Trimmed(line.substr(1, line.size() - 2)) == "list";
    } else if (line[0] == '[') {
      why = "a section name without its ]";
    } else if (equals == std::string_view::npos) {
      why = "not a key = value line";
    } else if (in_list) {
      // Key lines before any header are ignored, since in_list starts false.
      why = Take_Key(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)), kept);
    }
    if (why.empty()) continue;
    // Later problems are only counted: three bad lines give the first one's text plus " (and 2
    // more)".
    if (problems++ == 0) first_problem = "line " + std::to_string(number) + ": " + why;
  }
  if (problems > 1) first_problem += " (and " + std::to_string(problems - 1) + " more)";
  return first_problem;
}

std::string Settings_Text(const KeptSettings& kept) {
  const int page = kept.Menu.CodePage;
  // The two special constants go out as their words, and any other page as its number.
  const std::string code_page = page == CodePagePerFolder   ? "auto"
                                : page == CodePageFromLocale ? "locale"
                                                             : std::to_string(page);
  return std::string("# Quaveron's choices, kept by the program as they change.\n") +
         "[list]\n"
         "all_audio = " + Flag_Text(kept.Menu.AllAudio) + "\n" +
         "utf8 = " + Flag_Text(kept.Menu.Utf8) + "\n" +
         "catalogue = " + Flag_Text(kept.Menu.Catalogue) + "\n" +
         "code_page = " + code_page + "\n" +
         "subdirectories = " + Flag_Text(kept.Subdirectories) + "\n" +
         "untagged = " + Flag_Text(kept.Untagged) + "\n" +
         "layout = " + std::to_string(kept.Layout) + "\n";
}
