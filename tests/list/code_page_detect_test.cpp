#include "platform/code_page_detect.h"

#include "platform/code_page.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr size_t Id3v1Field = 30;

/// The bytes of UTF-8 text in charset, cut after the last whole character
/// that fits in max_bytes, as a tag writer fills an ID3v1 field.
std::string Encoded(std::string_view utf8, const std::string& charset, size_t max_bytes = Id3v1Field) {
  const iconv_t cd = iconv_open(charset.c_str(), "UTF-8");
  EXPECT_NE(reinterpret_cast<iconv_t>(-1), cd) << charset;
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const size_t units = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char buffer[8];
    char* in = const_cast<char*>(utf8.data() + i);
    size_t in_left = units;
    char* to = buffer;
    size_t to_left = sizeof buffer;
    const bool converted = iconv(cd, &in, &in_left, &to, &to_left) != static_cast<size_t>(-1);
    EXPECT_TRUE(converted) << charset << " cannot hold a character of " << utf8;
    if (!converted || out.size() + (to - buffer) > max_bytes) break;
    out.append(buffer, to - buffer);
    i += units;
  }
  iconv_close(cd);
  return out;
}

struct Album {
  int CodePage;
  const char* Artist;
  const char* Name;
  std::vector<const char*> Titles;
};

// Real albums and songs, as a folder of one language holds them.
const Album Albums[] = {
    {1250, "Czesław Niemen", "Dziwny jest ten świat",
     {"Dziwny jest ten świat", "Sen o Warszawie", "Wspomnienie", "Czy mnie jeszcze pamiętasz",
      "Pod Papugami", "Jednego serca", "Płonąca stodoła", "Klęcząc przed tobą"}},
    // Czech: č ř ě are è ø ì in 1252, š and ž sit where 1252 has them too.
    {1250, "Karel Gott", "Zvonky štěstí",
     {"Lady Carneval", "Trezor", "Být stále mlád", "Kdepak ty ptáčku hnízdo máš", "Včelka Mája",
      "Když milenky pláčou", "Zvonky štěstí", "Kávu si osladím"}},
    {1251, "Кино", "Группа крови",
     {"Группа крови", "Закрой за мной дверь, я ухожу", "Война", "Спокойная ночь",
      "Мама, мы все сошли с ума", "Бошетунмай", "Попробуй спеть вместе со мной", "Дети минут"}},
    // Few accents, and à is ŕ in 1250.
    {1252, "Édith Piaf", "L'Hymne à l'amour",
     {"La Vie en rose", "Non, je ne regrette rien", "Hymne à l'amour", "Milord", "Padam, padam",
      "L'Accordéoniste", "Mon légionnaire", "La Foule"}},
    // Only letters that 1250 holds at the same bytes.
    {1252, "Herbert Grönemeyer", "Bochum",
     {"Bochum", "Männer", "Flugzeuge im Bauch", "Alkohol", "Der Weg", "Mensch", "Halt mich", "Zum Meer"}},
    // Ά is 0xA2 in 1253, a quote in ISO-8859-7.
    {1253, "Μίκης Θεοδωράκης", "Άξιον Εστί",
     {"Άρνηση", "Στρώσε το στρώμα σου για δυο", "Το γελαστό παιδί", "Ένα το χελιδόνι", "Όμορφη πόλη",
      "Της δικαιοσύνης ήλιε νοητέ", "Δρόμοι παλιοί", "Μαργαρίτα Μαργαρώ"}},
    {1254, "Barış Manço", "Sözüm Meclisten Dışarı",
     {"Dağlar Dağlar", "Gülpembe", "Arkadaşım Eşek", "Domates Biber Patlıcan", "Alla Beni Pulla Beni",
      "Kol Düğmeleri", "Sarı Çizmeli Mehmet Ağa", "Ahmet Bey'in Ceketi"}},
    {1255, "אריק איינשטיין", "אני ואתה",
     {"אני ואתה", "עוף גוזל", "יושב על הגדר", "סע לאט", "אוהב להיות בבית", "לשיר איתך", "שבילים",
      "מה אתך ילדה"}},
    {1256, "فيروز", "كيفك انت",
     {"نسم علينا الهوى", "زهرة المدائن", "سألوني الناس", "شادي", "بكتب اسمك يا حبيبي", "يا أنا يا أنا",
      "كيفك انت", "حبيتك بالصيف"}},
    {1257, "Ąžuoliukas", "Lietuvių liaudies dainos",
     {"Lietuva brangi", "Leiskit į tėvynę", "Kur giria žaliuoja", "Ant kalno mūrai",
      "Tykiai tykiai Nemunėlis teka", "Augo kieme klevelis", "Šėriau žirgelį", "Oi žiedeli, žiedeli"}},
    {874, "คาราบาว", "เมด อิน ไทยแลนด์",
     {"เมด อิน ไทยแลนด์", "ลุงขี้เมา", "วณิพก", "บัวลอย", "ทะเลใจ", "คนล่าฝัน", "หำเทียม", "มหาลัย"}},
    {932, "中島みゆき", "大吟醸",
     {"時代", "悪女", "地上の星", "糸", "ファイト!", "わかれうた", "空と君のあいだに", "ひとり上手"}},
    {936, "邓丽君", "甜蜜蜜",
     {"月亮代表我的心", "甜蜜蜜", "小城故事", "我只在乎你", "何日君再来", "但愿人长久", "在水一方", "又见炊烟"}},
    {949, "김광석", "다시 부르기 2",
     {"서른 즈음에", "이등병의 편지", "사랑했지만", "먼지가 되어", "거리에서",
      "너무 아픈 사랑은 사랑이 아니었음을", "일어나", "바람이 불어오는 곳"}},
    {950, "周杰倫", "范特西",
     {"愛在西元前", "爸我回來了", "簡單愛", "忍者", "開不了口", "上海一九四三", "對不起", "威廉古堡"}},
};

const Album& Album_Of(int cp) {
  for (const Album& album : Albums)
    if (album.CodePage == cp) return album;
  throw std::logic_error("no album of page " + std::to_string(cp));
}

/// A folder's texts as the list job gathers them: each track's title,
/// artist and album, in charset.
std::vector<std::string> Folder_Texts(const Album& album, const std::string& charset) {
  std::vector<std::string> texts;
  for (const char* title : album.Titles) {
    texts.push_back(Encoded(title, charset));
    texts.push_back(Encoded(album.Artist, charset));
    texts.push_back(Encoded(album.Name, charset));
  }
  return texts;
}

int Detect(const std::vector<std::string>& texts) {
  return Detect_CodePage(std::vector<std::string_view>(texts.begin(), texts.end()));
}

std::string Windows(int cp) { return "CP" + std::to_string(cp); }

TEST(DetectCodePage, TellsTheFolderOfEachLanguageItsPage) {
  for (const Album& album : Albums) {
    SCOPED_TRACE(testing::Message() << album.CodePage << " " << album.Artist);
    const std::vector<std::string> texts = Folder_Texts(album, Windows(album.CodePage));
    for (const std::string& text : texts) ASSERT_LE(text.size(), Id3v1Field);
    EXPECT_EQ(album.CodePage, Detect(texts));
  }
}

// The detector names these sets, and a page of the same script would read
// other letters than the tags hold.
TEST(DetectCodePage, AnswersZeroForSetsThatNoPageOfTheProgramReads) {
  const struct {
    int Language;  ///< the page whose album is encoded
    const char* Charset;
  } cases[] = {
      {1251, "KOI8-R"},     {1251, "ISO-8859-5"}, {1251, "IBM866"},
      {1250, "ISO-8859-2"},  // ą ś are ± ¶ in 1250
      {1253, "ISO-8859-7"},  // Ά is ¶ in 1253
      {1256, "ISO-8859-6"}, {932, "EUC-JP"},
      {932, "UTF-8"},       {1252, "UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Language << " in " << c.Charset);
    EXPECT_EQ(0, Detect(Folder_Texts(Album_Of(c.Language), c.Charset)));
  }
}

TEST(DetectCodePage, AnswersZeroWhenNothingTellsThePage) {
  const Album english = {1252, "The Beatles", "Abbey Road",
                         {"Come Together", "Something", "Maxwell's Silver Hammer", "Oh! Darling",
                          "Octopus's Garden", "Here Comes the Sun", "Because", "Golden Slumbers"}};
  const struct {
    const char* Name;
    std::vector<std::string> Texts;
  } cases[] = {
      {"an ASCII folder", Folder_Texts(english, "CP1252")},
      {"one ASCII title", {"Yesterday"}},
      {"no texts", {}},
      {"empty texts", {"", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(0, Detect(c.Texts));
  }
}

TEST(DetectCodePage, AFolderOfTwoPagesGetsTheMajorityOrZero) {
  const struct {
    int Major, Minor;
  } cases[] = {{1251, 1253}, {1252, 1250}, {1250, 1252}, {932, 936}, {1255, 1256}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Major << " with two tracks of " << c.Minor);
    std::vector<std::string> texts = Folder_Texts(Album_Of(c.Major), Windows(c.Major));
    const std::vector<std::string> minor = Folder_Texts(Album_Of(c.Minor), Windows(c.Minor));
    texts.insert(texts.end(), minor.begin(), minor.begin() + 6);
    const int detected = Detect(texts);
    EXPECT_TRUE(detected == c.Major || detected == 0) << detected;
  }
}

/// True when the program can read text in what the detector answered.
bool Opens(int detected) {
  CodePage page;
  return detected == 0 || Open_CodePage(detected, page);
}

// One title is too little to tell a language by: the detector may give up
// or name a page of another language, but never one the program lacks.
TEST(DetectCodePage, OneShortTitleGivesZeroOrAPageOfTheProgram) {
  const struct {
    int CodePage;
    const char* Title;
  } cases[] = {
      {1252, "Café"},   {1252, "Ça va"},        {1250, "Łódź"},   {1250, "Dziwny jest ten świat"},
      {1251, "Война"},  {1251, "Группа крови"}, {1253, "Άρνηση"}, {1257, "Šėriau žirgelį"},
      {932, "時代"},    {949, "일어나"},        {874, "ทะเลใจ"},  {1256, "شادي"},
  };
  for (const auto& c : cases) {
    const int detected = Detect({Encoded(c.Title, Windows(c.CodePage))});
    EXPECT_TRUE(Opens(detected)) << c.Title << " gave " << detected;
  }
}

TEST(DetectCodePage, RandomBytesGiveZeroOrAPageOfTheProgram) {
  std::mt19937 random(20240611);
  for (int folder = 0; folder < 300; ++folder) {
    std::vector<std::string> texts(1 + random() % 40);
    for (std::string& text : texts) {
      text.resize(random() % (Id3v1Field + 1));
      for (char& c : text) c = static_cast<char>(random());
    }
    const int detected = Detect(texts);
    EXPECT_TRUE(Opens(detected)) << "folder " << folder << " gave " << detected;
  }
}

}  // namespace
