/*
 * Holds a table of real album and song titles, each tagged with a Windows code page, plus helpers
 * that turn UTF-8 text into that page's bytes for tests. Album_Of looks an album up in the table
 * by page. Encoded and Fitted both go through Converted, which calls Page_Text once and records a
 * failed conversion against the running test. Windows builds the charset name that the other two
 * helpers take.
 */
#include "tests/list/albums.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/bench/page_text.h"

namespace {

/// What of utf8 fits in max_bytes of charset; a character charset lacks
/// fails the calling test.
PageText Converted(std::string_view utf8, const std::string& charset, size_t max_bytes) {
  // One Page_Text call gives both the bytes (Bytes) and how many leading UTF-8 bytes they cover
  // (Taken), so Encoded and Fitted agree on where the cut falls.
  const PageText text = Page_Text(utf8, charset, max_bytes);
  // EXPECT rather than ASSERT, so a text the charset cannot hold marks the test failed, but the
  // conversion is still returned and the caller goes on.
  EXPECT_TRUE(text.Convertible) << charset << " cannot hold a character of " << utf8;
  return text;
}

}  // namespace

// Real albums and songs, as a folder of one language holds them.
const std::vector<Album> Albums = {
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

// Linear search in table order, so the first album of a page wins: 1250 gives the Niemen album,
// not the Gott one, and 1252 gives Piaf.
const Album& Album_Of(int cp) {
  for (const Album& album : Albums)
    if (album.CodePage == cp) return album;
  // No album is listed for 1258, so Album_Of(1258) throws rather than returning a reference to
  // nothing.
  throw std::logic_error("no album of page " + std::to_string(cp));
}

std::string Encoded(std::string_view utf8, const std::string& charset, size_t max_bytes) {
  return Converted(utf8, charset, max_bytes).Bytes;
}

std::string Fitted(std::string_view utf8, const std::string& charset, size_t max_bytes) {
  // Keeps the first Taken bytes of the UTF-8 input, the characters whose encoding Encoded returns
  // for the same charset and limit.
  return std::string(utf8.substr(0, Converted(utf8, charset, max_bytes).Taken));
}

std::string Windows(int cp) { return "CP" + std::to_string(cp); }
