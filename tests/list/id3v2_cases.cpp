/*
 * Builds the ID3v2 cases shared by the list tests. Each case pairs the bytes of a small MP3 file
 * with a byte count, the expected Record_Text, the expected CSV row and the expected layout-0 text
 * line. The file bytes are usually a tag followed by MPEG frames. Id3v2_Cases assembles tags of
 * versions 2.2 to 2.4 from the frame builders, and Compressed_TextFrame23 adds zlib-deflated 2.3
 * frames. L0 pads the three shown columns. The cases cover text encodings, unsynchronisation,
 * frame flags, broken sizes, year fallbacks and an appended ID3v1 tag.
 */
#include "tests/list/id3v2_cases.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include "tests/list/fixtures.h"

namespace {

/// A layout-0 line of texts that take one byte a character in the code page.
std::string L0(const std::string& artist, const std::string& title, const std::string& comment) {
  // Columns are 30 characters wide, counted as UTF-8 characters: each byte that is not a
  // continuation byte (10xxxxxx) starts one. "Björk" is 6 bytes but 5 characters, so it gets 25
  // spaces.
  const auto col = [](const std::string& text) {
    size_t chars = 0;
    for (char c : text) chars += (c & 0xC0) != 0x80;
    return text + S(30 - chars);
  };
  return col(artist) + " / " + col(title) + " / " + col(comment);
}

}  // namespace

std::string Compressed_TextFrame23(const std::string& id, const std::string& latin1) {
  // The leading zero byte is the text encoding, Latin-1, and it is compressed together with the
  // text.
  const std::string body = std::string(1, '\0') + latin1;
  // compressBound gives the most deflate can produce from this input. compress2 then lowers size
  // to what it actually wrote, and the string is cut to that. A failure is recorded as a test
  // failure, but the frame is still returned.
  uLongf size = compressBound(static_cast<uLong>(body.size()));
  std::string deflated(size, '\0');
  EXPECT_EQ(Z_OK, compress2(reinterpret_cast<Bytef*>(deflated.data()), &size,
                            reinterpret_cast<const Bytef*>(body.data()), static_cast<uLong>(body.size()), 9));
  deflated.resize(size);
  const auto n = static_cast<uint32_t>(body.size());
  // A compressed 2.3 frame starts with the inflated size as 4 big-endian bytes. For example, 1000
  // 'b' plus the encoding byte gives 1001, written 00 00 03 E9.
  const std::string inflated_size{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                                  static_cast<char>(n)};
  // 0x0080 is the compression flag among the 2.3 frame flags.
  return Id3v2_Frame(3, id, inflated_size + deflated, 0x0080);
}

// Frames common to several cases.
std::string Frames23(Id3v2Encoding e) {
  return Id3v2_TextFrame(3, "TIT2", "Jóga", e) + Id3v2_TextFrame(3, "TPE1", "Björk", e) +
         Id3v2_TextFrame(3, "TALB", "Homogenic", e) + Id3v2_TextFrame(3, "TYER", "1997", e);
}

std::vector<Id3v2Case> Id3v2_Cases() {
  const std::string audio = Mpeg_Frames(3);
  // An ID3v1.1 comment is 28 bytes ("Old comment" and 17 zeros), then a zero byte and the track
  // byte 7. Genre 17 is expected as Rock.
  const std::string v1 = Tag_Bytes("Old Title", "Old Artist", "Old Album", "1980",
                                   "Old comment" + std::string(17, '\0') + std::string("\0\x07", 2), 17);
  // These are three-letter 2.2 frame IDs, and the 20 zero bytes are padding. The genre "(13)" is a
  // number in parentheses, expected as Pop, and "1/10" is expected as track 1.
  const std::string v22 = Id3v2_Tag(
      2, Id3v2_TextFrame(2, "TT2", "Waterloo") + Id3v2_TextFrame(2, "TP1", "ABBA") +
             Id3v2_TextFrame(2, "TAL", "Waterloo") + Id3v2_TextFrame(2, "TYE", "1974") +
             Id3v2_CommentFrame(2, "", "Eurovision") + Id3v2_TextFrame(2, "TRK", "1/10") +
             Id3v2_TextFrame(2, "TCO", "(13)") + std::string(20, '\0'));
  // The iTunNORM comment has a description and comes first, yet the expected comment is the one
  // with an empty description.
  const std::string v23 = Id3v2_Tag(3, Frames23(Latin1) + Id3v2_CommentFrame(3, "iTunNORM", " 0000 0001") +
                                           Id3v2_CommentFrame(3, "", "Bachelorette") +
                                           Id3v2_TextFrame(3, "TRCK", "3/12") + Id3v2_TextFrame(3, "TCON", "Rock"));
  // 𝄞 lies outside the Basic Multilingual Plane and takes a surrogate pair in UTF-16, yet the
  // layout-0 line shows a single ? for it.
  const std::string v23_bom = Id3v2_Tag(
      3, Id3v2_TextFrame(3, "TIT2", "Группа крови", Utf16Bom) + Id3v2_TextFrame(3, "TPE1", "Кино", Utf16Bom) +
             Id3v2_CommentFrame(3, "", "𝄞 clef", Utf16Bom) + Id3v2_TextFrame(3, "TCON", "(17)", Utf16Bom));
  const std::string v24_be = Id3v2_Tag(
      4, Id3v2_TextFrame(4, "TIT2", "丸の内サディスティック", Utf16Be) + Id3v2_TextFrame(4, "TPE1", "椎名林檎", Utf16Be) +
             Id3v2_TextFrame(4, "TDRC", "1999-02-24", Utf16Be) + Id3v2_TextFrame(4, "TCON", "J-Pop", Utf16Be));
  // TDRC's date gives only its year. "03/12" keeps the leading zero of 03, and a bare "13" is Pop.
  // A described comment is taken when it is the only one.
  const std::string v24_utf8 = Id3v2_Tag(
      4, Id3v2_TextFrame(4, "TIT2", "Don’t Stop", Utf8) + Id3v2_TextFrame(4, "TPE1", "Fleetwood \"Mac\"", Utf8) +
             Id3v2_TextFrame(4, "TDRC", "1997-06-01", Utf8) + Id3v2_CommentFrame(4, "desc", "only one", Utf8) +
             Id3v2_TextFrame(4, "TRCK", "03/12", Utf8) + Id3v2_TextFrame(4, "TCON", "13", Utf8));
  // "ÿà" is 0xFF 0xE0 in Latin-1: a false sync that unsynchronisation breaks up.
  const std::string unsync23 = Id3v2_Tag(
      3, Unsynchronised(Id3v2_TextFrame(3, "TIT2", "ÿàÿ") + Id3v2_TextFrame(3, "TPE1", "Artist")), 0x80);
  // In 2.4 unsynchronisation is applied per frame: the body, encoding byte included, is
  // unsynchronised before Id3v2_Frame wraps it. Flag 0x0002 marks this, so the frame size counts
  // the inserted zeros.
  const std::string unsync24_frame = Unsynchronised(std::string(1, Latin1) + Encoded_Text(Latin1, "ÿàÿ"));
  const std::string unsync24 = Id3v2_Tag(
      4, Id3v2_Frame(4, "TIT2", unsync24_frame, 0x0002) + Id3v2_TextFrame(4, "TPE1", "Artist"), 0x80);
  // Tag flag 0x40 announces the extended header placed ahead of the frames. In these cases the
  // byte count drops the extended header's 6 bytes in 2.4, or 10 in 2.3. It then adds back 4 for
  // its size field, the only part read.
  const std::string extended24 =
      Id3v2_Tag(4, Id3v2_ExtendedHeader(4) + Id3v2_TextFrame(4, "TIT2", "Extended") + Id3v2_TextFrame(4, "TPE1", "Four"),
                0x40);
  const std::string extended23 =
      Id3v2_Tag(3, Id3v2_ExtendedHeader(3) + Id3v2_TextFrame(3, "TIT2", "Extended") + Id3v2_TextFrame(3, "TPE1", "Three"),
                0x40);
  // Claims 4000 bytes of frames; the file ends after the two it holds.
  const std::string frames_past_end = Id3v2_TextFrame(3, "TIT2", "Cut short") + Id3v2_TextFrame(3, "TPE1", "Band");
  // Padding, so the file is long enough for the list job to probe it.
  const std::string past_end =
      Id3v2_Tag(3, frames_past_end).substr(0, 6) + Synchsafe(4000) + frames_past_end + std::string(200, '\0');
  // The second frame claims 200 bytes where the tag has 12 left.
  const std::string truncated =
      Id3v2_Tag(3, Id3v2_TextFrame(3, "TIT2", "Whole") + Id3v2_TextFrame(3, "TPE1", "Band").substr(0, 4) +
                       std::string{0, 0, 0, static_cast<char>(200), 0, 0, 0} + "Ban");
  // Byte 3 of the header is the major version. With 5 the tag is not read, and the expected rows
  // come from the ID3v1 tag at the end of the file.
  std::string version5 = v23;
  version5[3] = 5;
  // Frames after a picture, which is skipped as it stands.
  const std::string picture = std::string("\0image/jpeg\0\x03\0", 14) + std::string(100 * 1024, '\xFF');
  // The APIC body is encoding 0, "image/jpeg" with its zero, picture type 3 and an empty
  // description, which makes 14 bytes. Then come 100 KiB of 0xFF, which must be skipped to reach
  // the later frames.
  const std::string after_picture =
      Id3v2_Tag(3, Id3v2_TextFrame(3, "TIT2", "Cover") + Id3v2_Frame(3, "APIC", picture) +
                       Id3v2_TextFrame(3, "TPE1", "After") + Id3v2_CommentFrame(3, "", "the picture"));
  // A 2.4 frame whose size is written plain, as some taggers do: read as
  // synchsafe it would end inside the picture.
  const std::string small_picture = picture.substr(0, 300);
  // The raw header gives APIC a plain size of 00 00 01 2C, which is 300. Read as synchsafe, those
  // bytes make 1 × 128 + 44 = 172, which would end 128 bytes early, inside the picture.
  const std::string plain_size = Id3v2_Tag(
      4, std::string("APIC\0\0\x01\x2C\0\0", 10) + small_picture + Id3v2_TextFrame(4, "TIT2", "Plain size"));
  // 2.3 keeps day and month apart from the year.
  const std::string date23 = Id3v2_Tag(3, Id3v2_TextFrame(3, "TYER", "1997") + Id3v2_TextFrame(3, "TDAT", "0106") +
                                              Id3v2_TextFrame(3, "TIT2", "Dated"));
  // The same frame bytes in two 2.4 tags: only the second tag is
  // unsynchronised, which takes the zero after 0xFF out of the frame.
  const std::string ff00_frame = Id3v2_Frame(4, "TIT2", std::string("\0\xFF\0\xE0", 4));
  // The body is Latin-1 ÿ, a zero byte, then à. In the plain tag the zero stays and is expected as
  // a space. In the unsynchronised tag it goes as part of an FF 00 pair.
  const std::string ff00_plain = Id3v2_Tag(4, ff00_frame);
  const std::string ff00_unsync = Id3v2_Tag(4, ff00_frame, 0x80);
  // A group byte (here 7) comes before the text; the encoding byte follows it.
  const std::string grouped23 = Id3v2_Tag(
      3, Id3v2_Frame(3, "TIT2", std::string("\x07\0Grouped", 9), 0x0020) + Id3v2_TextFrame(3, "TPE1", "Band"));
  // Flag 0x0040 marks a group byte in 2.4 frames, as 0x0020 does in 2.3. In both, the group byte 7
  // comes before the encoding byte, which here is 3 (UTF-8).
  const std::string grouped24 = Id3v2_Tag(
      4, Id3v2_Frame(4, "TIT2", std::string("\x07\x03Grouped", 9), 0x0040) + Id3v2_TextFrame(4, "TPE1", "Band"));
  const std::string compressed23 = Id3v2_Tag(3, Compressed_TextFrame23("TIT2", "Deflated title") +
                                                    Id3v2_TextFrame(3, "TPE1", "Band"));
  // Texts that cannot be decoded: no encoding 4, UTF-16 with no byte-order
  // mark, UTF-8 with a byte no character begins with.
  const std::string undecodable = Id3v2_Tag(
      3, Id3v2_Frame(3, "TIT2", "\x04" "Four") + Id3v2_Frame(3, "TALB", std::string("\x01" "A\0l\0b\0", 7)) +
             Id3v2_TextFrame(3, "TPE1", "Band"));
  // The literals are split so each hex escape ends, since the A, C and F after it are hex digits
  // too. The single 0xFF byte leaves the whole title empty, not just the bad part.
  const std::string bad_utf8 =
      Id3v2_Tag(4, Id3v2_Frame(4, "TIT2", "\x03" "Caf\xC3\xA9 \xFF bar") + Id3v2_TextFrame(4, "TPE1", "Band"));
  // A data length of 200 in a frame of 11 bytes: the next frame is no part of it.
  const std::string long_length = Id3v2_Tag(
      4, Id3v2_Frame(4, "TIT2", Synchsafe(200) + std::string("\0Short", 6), 0x0001) +
             Id3v2_TextFrame(4, "TPE1", "Next"));
  // A picture and nothing the record reads: the ID3v1 tag gives the row.
  const std::string picture_only = Id3v2_Tag(3, Id3v2_Frame(3, "APIC", picture.substr(0, 500)));
  // The dates a year falls back on, and which wins whatever their order.
  const std::string release_only =
      Id3v2_Tag(4, Id3v2_TextFrame(4, "TIT2", "Released") + Id3v2_TextFrame(4, "TDRL", "2001-05-01"));
  const std::string original_only =
      Id3v2_Tag(4, Id3v2_TextFrame(4, "TDOR", "1968-11") + Id3v2_TextFrame(4, "TIT2", "Original"));
  const std::string tory_only = Id3v2_Tag(3, Id3v2_TextFrame(3, "TIT2", "Original") + Id3v2_TextFrame(3, "TORY", "1968"));
  // TDRC is written after TDOR and TDRL and still wins, so which frame gives the year does not
  // depend on frame order.
  const std::string tdrc_wins =
      Id3v2_Tag(4, Id3v2_TextFrame(4, "TDOR", "1968") + Id3v2_TextFrame(4, "TDRL", "2001") +
                       Id3v2_TextFrame(4, "TDRC", "2003-10-14") + Id3v2_TextFrame(4, "TIT2", "Recorded"));
  // An empty TDRC counts as absent, so the year comes from TDRL, 2001, ahead of TDOR.
  const std::string empty_tdrc =
      Id3v2_Tag(4, Id3v2_TextFrame(4, "TDRC", "") + Id3v2_TextFrame(4, "TDOR", "1968") +
                       Id3v2_TextFrame(4, "TDRL", "2001") + Id3v2_TextFrame(4, "TIT2", "Undated"));
  // The new texts of 2.2 alone, and a picture: they make a record by themselves.
  const std::string new22 =
      Id3v2_Tag(2, Id3v2_TextFrame(2, "TP2", "Various") + Id3v2_TextFrame(2, "TPA", "1/2") +
                       Id3v2_Frame(2, "PIC", std::string("\0JPG\x03\0", 6) + std::string(300, '\xFF')) +
                       Id3v2_TextFrame(2, "TCM", "Ulvaeus"));
  // TPOS "2/3" gives disc 2. TPE2 and TCOM fill the album artist and composer fields of the
  // record, which the CSV row has no columns for.
  const std::string disc23 =
      Id3v2_Tag(3, Frames23(Latin1) + Id3v2_TextFrame(3, "TPOS", "2/3") + Id3v2_TextFrame(3, "TPE2", "Björk") +
                       Id3v2_TextFrame(3, "TCOM", "Guðmundsdóttir"));
  // A tag with only TPE2 still counts as the file's tag, so its case ignores the appended ID3v1
  // tag. A tag holding only a picture does not count.
  const std::string album_artist_only = Id3v2_Tag(3, Id3v2_TextFrame(3, "TPE2", "Various"));
  // A 4 MiB picture before the title: passed over by its size, never read.
  const std::string big_picture = Id3v2_Tag(
      4, Id3v2_Frame(4, "APIC", picture.substr(0, 14) + std::string(4 << 20, '\x55')) +
             Id3v2_TextFrame(4, "TIT2", "Behind") + std::string(100, '\0'));

  // Records list title, artist, album, year, comment, track, genre and version, plus album artist,
  // disc, composer and cover only when one of those is set. Layout-0 lines show ? for characters
  // the code page lacks. The ID3v1 tag gives the row only when the ID3v2 tag is absent, unread or
  // gives nothing but a cover. Without a read tag, the byte count is 10, or the whole file when it
  // is shorter.
  return {
      {"2.2 Latin-1, (13)", v22 + audio, v22.size(),
       "Waterloo|ABBA|Waterloo|1974|Eurovision|1|Pop|ID3v2.2",
       R"(".","x.mp3","Waterloo","ABBA","Waterloo","1974","Eurovision","1","Pop","ID3v2.2")",
       L0("ABBA", "Waterloo", "Eurovision")},
      {"2.3 Latin-1, described comment first, 3/12, Rock", v23 + audio, v23.size(),
       "Jóga|Björk|Homogenic|1997|Bachelorette|3|Rock|ID3v2.3",
       R"(".","x.mp3","Jóga","Björk","Homogenic","1997","Bachelorette","3","Rock","ID3v2.3")",
       L0("Björk", "Jóga", "Bachelorette")},
      {"2.3 UTF-16 with BOM", v23_bom + audio, v23_bom.size(),
       "Группа крови|Кино|||𝄞 clef||Rock|ID3v2.3",
       R"(".","x.mp3","Группа крови","Кино","","","𝄞 clef","","Rock","ID3v2.3")",
       L0("????", "?????? ?????", "? clef")},
      {"2.4 UTF-16BE", v24_be + audio, v24_be.size(),
       "丸の内サディスティック|椎名林檎||1999|||J-Pop|ID3v2.4",
       R"(".","x.mp3","丸の内サディスティック","椎名林檎","","1999","","","J-Pop","ID3v2.4")",
       L0("????", "???????????", "")},
      {"2.4 UTF-8, TDRC 1997-06-01, 13", v24_utf8 + audio, v24_utf8.size(),
       "Don’t Stop|Fleetwood \"Mac\"||1997|only one|03|Pop|ID3v2.4",
       R"(".","x.mp3","Don’t Stop","Fleetwood ""Mac""","","1997","only one","03","Pop","ID3v2.4")",
       L0("Fleetwood \"Mac\"", "Don’t Stop", "only one")},
      {"2.3 unsynchronised tag", unsync23 + audio, unsync23.size(),
       "ÿàÿ|Artist||||||ID3v2.3",
       R"(".","x.mp3","ÿàÿ","Artist","","","","","","ID3v2.3")",
       L0("Artist", "ÿàÿ", "")},
      {"2.4 unsynchronised frame", unsync24 + audio, unsync24.size(),
       "ÿàÿ|Artist||||||ID3v2.4",
       R"(".","x.mp3","ÿàÿ","Artist","","","","","","ID3v2.4")",
       L0("Artist", "ÿàÿ", "")},
      // Of an extended header, only the size is read.
      {"2.4 extended header", extended24 + audio, extended24.size() - 6 + 4,
       "Extended|Four||||||ID3v2.4",
       R"(".","x.mp3","Extended","Four","","","","","","ID3v2.4")",
       L0("Four", "Extended", "")},
      {"2.3 extended header", extended23 + audio, extended23.size() - 10 + 4,
       "Extended|Three||||||ID3v2.3",
       R"(".","x.mp3","Extended","Three","","","","","","ID3v2.3")",
       L0("Three", "Extended", "")},
      {"size past the file's end", past_end, past_end.size(),
       "Cut short|Band||||||ID3v2.3",
       R"(".","x.mp3","Cut short","Band","","","","","","ID3v2.3")",
       L0("Band", "Cut short", "")},
      {"truncated frame", truncated + audio, truncated.size(),
       "Whole|||||||ID3v2.3",
       R"(".","x.mp3","Whole","","","","","","","ID3v2.3")",
       L0("", "Whole", "")},
      {"both tags: ID3v2 wins", v23 + audio + v1, v23.size(),
       "Jóga|Björk|Homogenic|1997|Bachelorette|3|Rock|ID3v2.3",
       R"(".","x.mp3","Jóga","Björk","Homogenic","1997","Bachelorette","3","Rock","ID3v2.3")",
       L0("Björk", "Jóga", "Bachelorette")},
      {"frames after a 100 KiB picture", after_picture + audio, after_picture.size(),
       "Cover|After|||the picture|||ID3v2.3" "||||cover",
       R"(".","x.mp3","Cover","After","","","the picture","","","ID3v2.3")",
       L0("After", "Cover", "the picture")},
      {"2.4 size written plain", plain_size + audio, plain_size.size(),
       "Plain size|||||||ID3v2.4" "||||cover",
       R"(".","x.mp3","Plain size","","","","","","","ID3v2.4")",
       L0("", "Plain size", "")},
      {"2.3 TYER and TDAT", date23 + audio, date23.size(),
       "Dated|||1997||||ID3v2.3",
       R"(".","x.mp3","Dated","","","1997","","","","ID3v2.3")",
       L0("", "Dated", "")},
      {"0xFF 0x00 in a frame of a 2.4 tag", ff00_plain + audio, ff00_plain.size(),
       "ÿ à|||||||ID3v2.4",
       R"(".","x.mp3","ÿ à","","","","","","","ID3v2.4")",
       L0("", "ÿ à", "")},
      {"the same frame in an unsynchronised 2.4 tag", ff00_unsync + audio, ff00_unsync.size(),
       "ÿà|||||||ID3v2.4",
       R"(".","x.mp3","ÿà","","","","","","","ID3v2.4")",
       L0("", "ÿà", "")},
      {"a grouped 2.3 frame", grouped23 + audio, grouped23.size(),
       "Grouped|Band||||||ID3v2.3",
       R"(".","x.mp3","Grouped","Band","","","","","","ID3v2.3")",
       L0("Band", "Grouped", "")},
      {"a grouped 2.4 frame", grouped24 + audio, grouped24.size(),
       "Grouped|Band||||||ID3v2.4",
       R"(".","x.mp3","Grouped","Band","","","","","","ID3v2.4")",
       L0("Band", "Grouped", "")},
      {"a compressed 2.3 title", compressed23 + audio, compressed23.size(),
       "Deflated title|Band||||||ID3v2.3",
       R"(".","x.mp3","Deflated title","Band","","","","","","ID3v2.3")",
       L0("Band", "Deflated title", "")},
      {"encoding 4 and UTF-16 without a byte-order mark", undecodable + audio + v1, undecodable.size(),
       "|Band||||||ID3v2.3",
       R"(".","x.mp3","","Band","","","","","","ID3v2.3")",
       L0("Band", "", "")},
      {"a bad byte in UTF-8", bad_utf8 + audio, bad_utf8.size(),
       "|Band||||||ID3v2.4",
       R"(".","x.mp3","","Band","","","","","","ID3v2.4")",
       L0("Band", "", "")},
      {"a data length past the frame's end", long_length + audio, long_length.size(),
       "Short|Next||||||ID3v2.4",
       R"(".","x.mp3","Short","Next","","","","","","ID3v2.4")",
       L0("Next", "Short", "")},
      {"a tag of a picture alone, and ID3v1.1", picture_only + audio + v1, picture_only.size(), "|||||||" "||||cover",
       R"(".","x.mp3","Old Title","Old Artist","Old Album","1980","Old comment","7","Rock","ID3v1.1")",
       L0("Old Artist", "Old Title", "Old comment")},
      {"2.4 TDRL alone gives the year", release_only + audio, release_only.size(),
       "Released|||2001||||ID3v2.4",
       R"(".","x.mp3","Released","","","2001","","","","ID3v2.4")",
       L0("", "Released", "")},
      {"2.4 TDOR alone gives the year", original_only + audio, original_only.size(),
       "Original|||1968||||ID3v2.4",
       R"(".","x.mp3","Original","","","1968","","","","ID3v2.4")",
       L0("", "Original", "")},
      {"2.3 TORY alone gives the year", tory_only + audio, tory_only.size(),
       "Original|||1968||||ID3v2.3",
       R"(".","x.mp3","Original","","","1968","","","","ID3v2.3")",
       L0("", "Original", "")},
      {"TDRC beats TDRL and TDOR written before it", tdrc_wins + audio, tdrc_wins.size(),
       "Recorded|||2003||||ID3v2.4",
       R"(".","x.mp3","Recorded","","","2003","","","","ID3v2.4")",
       L0("", "Recorded", "")},
      {"an empty TDRC gives way; TDRL beats TDOR", empty_tdrc + audio, empty_tdrc.size(),
       "Undated|||2001||||ID3v2.4",
       R"(".","x.mp3","Undated","","","2001","","","","ID3v2.4")",
       L0("", "Undated", "")},
      {"2.2 TP2, TPA 1/2, PIC and TCM alone", new22 + audio, new22.size(),
       "|||||||ID3v2.2|Various|1|Ulvaeus|cover",
       R"(".","x.mp3","","","","","","","","ID3v2.2")",
       L0("", "", "")},
      {"2.3 TPOS 2/3, TPE2, TCOM", disc23 + audio, disc23.size(),
       "Jóga|Björk|Homogenic|1997||||ID3v2.3|Björk|2|Guðmundsdóttir|",
       R"(".","x.mp3","Jóga","Björk","Homogenic","1997","","","","ID3v2.3")",
       L0("Björk", "Jóga", "")},
      {"2.3 TPE2 alone is a record", album_artist_only + audio + v1, album_artist_only.size(),
       "|||||||ID3v2.3|Various|||",
       R"(".","x.mp3","","","","","","","","ID3v2.3")",
       L0("", "", "")},
      // A chunk with the picture's header, then what follows the picture: never the picture.
      {"frames after a 4 MiB picture, which is never read", big_picture + audio, 32 << 10,
       "Behind|||||||ID3v2.4" "||||cover",
       R"(".","x.mp3","Behind","","","","","","","ID3v2.4")",
       L0("", "Behind", "")},
      {"ID3v1.1 only", audio + v1, 10, "|||||||",
       R"(".","x.mp3","Old Title","Old Artist","Old Album","1980","Old comment","7","Rock","ID3v1.1")",
       L0("Old Artist", "Old Title", "Old comment")},
      {"version 5 is no tag we read", version5 + audio + v1, 10, "|||||||",
       R"(".","x.mp3","Old Title","Old Artist","Old Album","1980","Old comment","7","Rock","ID3v1.1")",
       L0("Old Artist", "Old Title", "Old comment")},
      {"untagged", audio, 10, "|||||||", R"(".","x.mp3","","","","","","","","")",
       ""},
      {"shorter than a header", "ID3\x03", 4, "|||||||", R"(".","x.mp3","","","","","","","","")",
       ""},
  };
}
