// Measures what telling a folder's code page costs: folders of 8 tracks of
// title, artist and album in three pages, and one of 100 tracks. Not a test:
// it prints figures.
//
//   code_page_detect_bench [--repeat K]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/code_page_detect.h"
#include "tools/bench/album.h"
#include "tools/bench/page_text.h"

namespace {

const Album Albums[] = {
    {1251, "ДДТ", "Актриса Весна",
     {"Что такое осень", "Родина", "Это всё", "Осень", "Дождь", "Актриса Весна", "Ветер", "Просвистела"}},
    {1252, "Jacques Brel", "Les Marquises",
     {"Ne me quitte pas", "Amsterdam", "Le Plat Pays", "Quand on n'a que l'amour", "La Valse à mille temps",
      "Ces gens-là", "Les Bourgeois", "Mathilde"}},
    {932, "美空ひばり", "川の流れのように",
     {"川の流れのように", "悲しい酒", "愛燦燦", "柔", "真赤な太陽", "港町十三番地", "リンゴ追分", "東京キッド"}},
};

/// UTF-8 text in code page cp, cut to the 30 bytes of an ID3v1 field on a
/// whole character.
std::string Encoded(const std::string& utf8, int cp) { return Page_Text(utf8, "CP" + std::to_string(cp), 30).Bytes; }

/// The texts of a folder of tracks, the album's titles over again with a
/// number when there are more tracks than titles.
std::vector<std::string> Folder(const Album& album, size_t tracks) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < tracks; ++i) {
    std::string title = album.Titles[i % album.Titles.size()];
    if (i >= album.Titles.size()) title += " " + std::to_string(i);
    texts.push_back(Encoded(title, album.CodePage));
    texts.push_back(Encoded(album.Artist, album.CodePage));
    texts.push_back(Encoded(album.Name, album.CodePage));
  }
  return texts;
}

void Measure(const Album& album, size_t tracks, int repeat) {
  const std::vector<std::string> texts = Folder(album, tracks);
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  int detected = Detect_CodePage(views);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeat; ++i) detected = Detect_CodePage(views);
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  std::printf("%4d  %3zu tracks x 3 texts  %8.1f us per folder  (detected %d)\n", album.CodePage, tracks,
              spent.count() / repeat, detected);
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 2000;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::strcmp(argv[i], "--repeat") == 0) repeat = std::atoi(argv[i + 1]);
  for (const Album& album : Albums) Measure(album, 8, repeat);
  for (const Album& album : Albums) Measure(album, 100, repeat / 10 + 1);
  return 0;
}
