/*
 * Test helpers for scratch folders and file access, for the 128 bytes of an ID3v1 tag, and for the
 * expected header lines of the list files. The recording status sink turns each Show call into the
 * SinkEvents a panel would produce. Shown_Lines and PrintTo render those events as text for
 * comparisons and failure messages.
 */
#include "tests/list/fixtures.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "list/status_sink.h"
#include "platform/utf8.h"

ScopedTempDir::ScopedTempDir() {
  // mkdtemp replaces the six X characters in the buffer in place, so it needs a writable copy. The
  // trailing "/" lets tests append file names directly.
  std::string pattern = (std::filesystem::temp_directory_path() / "quaveron-test-XXXXXX").string();
  Path = std::string(mkdtemp(pattern.data())) + "/";
}

ScopedTempDir::~ScopedTempDir() {
  std::error_code ignored;
  // The error_code overload keeps remove_all from throwing out of the destructor.
  std::filesystem::remove_all(Path, ignored);
}

void Write_File(const std::string& path, const std::string& bytes) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read_File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool File_Exists(const std::string& path) {
  struct stat st;
  // lstat does not follow symbolic links, so a link whose target is gone still counts as existing.
  return lstat(path.c_str(), &st) == 0;
}

void Make_Folders(const std::string& path) { std::filesystem::create_directories(path); }

std::vector<std::string> Folder_Entries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  // readdir returns names in no set order, so sorting makes the lists comparable. A folder that
  // cannot be opened gives an empty list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Zero_Filled(const std::string& text, size_t width) {
  // The text is cut first and then padded: ("1980", 4) stays "1980", and ("Jo", 4) becomes "Jo"
  // followed by two zero bytes.
  std::string field = text.substr(0, width);
  field.resize(width, '\0');
  return field;
}

std::string Tag_Bytes(const std::string& title, const std::string& artist,
                      const std::string& album, const std::string& year,
                      const std::string& comment, char genre) {
  // 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes.
  return "TAG" + Zero_Filled(title, 30) + Zero_Filled(artist, 30) + Zero_Filled(album, 30) +
         Zero_Filled(year, 4) + Zero_Filled(comment, 30) + std::string(1, genre);
}

std::string S(size_t n) { return std::string(n, ' '); }

const std::string CRLF = "\r\n";

const std::string TextHeaders[4] = {
    S(12) + "Arist" + S(28) + "Title" + S(26) + "Comment" + S(12),
    S(13) + "Title" + S(27) + "Artist" + S(26) + "Comment" + S(12),
    S(11) + "File Name" + S(26) + "Title" + S(26) + "Comment" + S(12),
    S(13) + "Title" + S(27) + "Artist" + S(27) + "Album" + S(27) + "Comment" + S(12),
};

const std::string CsvHeader = "\"File Name\",\"Title\",\"Artist\",\"Album\",\"Year\",\"Comment\"";

StatusSink Recording_Sink(std::vector<SinkEvent>& recorded) {
  StatusSink sink;
  // The previous line's y sits behind a shared pointer, so the lambda, once stored in the sink,
  // carries it from one Show call to the next for Status_Y. recorded is captured by reference and
  // must outlive the sink.
  auto last_y = std::make_shared<int>(0);
  sink.Show = [&recorded, last_y](StatusLine line, int32_t count) {
    const StatusLineLook& look = Status_Look(line);
    if (look.PausesFirst) recorded.push_back({SinkEvent::Wait, {}, 0, 0, StatusPauseMs});
    if (look.ClearsFirst) recorded.push_back({SinkEvent::Clear, {}, 0, 0, 0});
    *last_y = Status_Y(line, *last_y);
    recorded.push_back({SinkEvent::Type, Status_Text(line, count), StatusLineX, *last_y, 0});
    if (look.Cues) recorded.push_back({SinkEvent::Cue, {}, 0, 0, 0});
  };
  return sink;
}

std::vector<std::string> Shown_Lines(const std::vector<SinkEvent>& events) {
  std::vector<std::string> lines;
  for (const SinkEvent& e : events) {
    if (e.What == SinkEvent::Type) lines.push_back(std::to_string(e.Y) + ":" + U8(Shown_Text(e.Text)));
  }
  return lines;
}

void PrintTo(const SinkEvent& e, std::ostream* out) {
  // What indexes this array directly, so the names follow the declared order of SinkEvent::Kind.
  const char* kinds[] = {"Clear", "Type", "Wait", "Cue"};
  *out << kinds[e.What];
  if (e.What == SinkEvent::Type) *out << "(\"" << U8(e.Text) << "\", " << e.X << ", " << e.Y << ")";
  if (e.What == SinkEvent::Wait) *out << "(" << e.Ms << ")";
}

std::string U8(const std::u16string& text) { return Utf8_Encode(text); }
