// The eight pictures as files: size, colour table, one frame, no transparent
// colour, no interlacing, every pixel opaque. The flags are read from the bytes,
// the pixels through Qt's own decoder, which shares nothing with the writer.

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "skin_files.h"

namespace {

struct GifFacts {
  bool ok = false;           // the walk reached the trailer without running off the end
  int width = 0;             // logical screen
  int height = 0;
  int table_entries = 0;     // global colour table; 0 when absent
  int frames = 0;            // image descriptors
  bool transparent = false;  // some graphic control extension sets the transparency flag
  bool interlaced = false;   // some image descriptor sets the interlace flag
  bool local_table = false;  // some image brings its own colour table
};

int U16(const QByteArray& b, int at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

// Skips a chain of data sub-blocks; returns the position after its terminator or -1.
int Skip_Blocks(const QByteArray& b, int at) {
  while (at < b.size()) {
    const int n = static_cast<unsigned char>(b[at]);
    at += 1 + n;
    if (n == 0) return at;
  }
  return -1;
}

GifFacts Walk(const QByteArray& b) {
  GifFacts f;
  if (b.size() < 13 || !b.startsWith("GIF89a")) return f;
  f.width = U16(b, 6);
  f.height = U16(b, 8);
  const int packed = static_cast<unsigned char>(b[10]);
  int at = 13;
  if (packed & 0x80) {
    f.table_entries = 1 << ((packed & 7) + 1);
    at += 3 * f.table_entries;
  }
  while (at >= 0 && at < b.size()) {
    const int tag = static_cast<unsigned char>(b[at]);
    if (tag == 0x3B) {
      f.ok = true;
      return f;
    }
    if (tag == 0x21 && at + 2 < b.size()) {
      const int label = static_cast<unsigned char>(b[at + 1]);
      if (label == 0xF9 && at + 3 < b.size()) f.transparent = f.transparent || (static_cast<unsigned char>(b[at + 3]) & 1);
      at = Skip_Blocks(b, at + 2);
    } else if (tag == 0x2C && at + 10 < b.size()) {
      ++f.frames;
      const int flags = static_cast<unsigned char>(b[at + 9]);
      f.interlaced = f.interlaced || (flags & 0x40);
      f.local_table = f.local_table || (flags & 0x80);
      at += 10;
      if (flags & 0x80) at += 3 * (1 << ((flags & 7) + 1));
      at = Skip_Blocks(b, at + 1);  // past the LZW code size
    } else {
      return f;
    }
  }
  return f;
}

struct Expected {
  const char* file;
  int width, height, entries;
};

const Expected kPictures[] = {
    {"main.gif", 280, 140, 256},   {"option.gif", 460, 390, 256}, {"Copyrights.gif", 258, 71, 64},
    {"E_Format.gif", 350, 80, 32}, {"Menu_C.gif", 75, 55, 64},    {"Option_C.gif", 195, 75, 64},
    {"Main_NF.gif", 280, 30, 64},  {"Go_Blur.gif", 130, 150, 64},
};

TEST(SkinFormat, EveryPictureIsOneOpaqueFrameOfItsSizeAndTable) {
  for (const Expected& e : kPictures) {
    SCOPED_TRACE(e.file);
    const QByteArray bytes = skin_files::Bytes(e.file);
    const GifFacts f = Walk(bytes);
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.width, e.width);
    EXPECT_EQ(f.height, e.height);
    EXPECT_EQ(f.table_entries, e.entries);
    EXPECT_EQ(f.frames, 1);
    EXPECT_FALSE(f.transparent);
    EXPECT_FALSE(f.interlaced);
    EXPECT_FALSE(f.local_table);

    const QImage decoded = QImage::fromData(bytes, "GIF");
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), QSize(e.width, e.height));
    const QImage argb = decoded.convertToFormat(QImage::Format_ARGB32);
    int translucent = 0;
    for (int y = 0; y < argb.height(); ++y)
      for (int x = 0; x < argb.width(); ++x) translucent += qAlpha(argb.pixel(x, y)) != 255;
    EXPECT_EQ(translucent, 0);
  }
}

// The walker itself must notice each fault it is there to catch.
TEST(SkinFormat, WalkerSeesTheFlagsItChecks) {
  const QByteArray good = skin_files::Bytes("Menu_C.gif");
  ASSERT_TRUE(Walk(good).ok);
  const int descriptor = 13 + 3 * 64;
  ASSERT_EQ(static_cast<unsigned char>(good[descriptor]), 0x2C);

  QByteArray interlaced = good;
  interlaced[descriptor + 9] = static_cast<char>(interlaced[descriptor + 9] | 0x40);
  EXPECT_TRUE(Walk(interlaced).interlaced);

  // A graphic control extension with the transparency flag, put before the image.
  QByteArray transparent = good;
  transparent.insert(descriptor, QByteArray("\x21\xF9\x04\x01\x00\x00\x00\x00", 8));
  EXPECT_TRUE(Walk(transparent).transparent);

  // A second frame: the first image's bytes again before the trailer.
  QByteArray two = good;
  two.insert(two.size() - 1, good.mid(descriptor, good.size() - 1 - descriptor));
  EXPECT_EQ(Walk(two).frames, 2);

  EXPECT_FALSE(Walk(good.left(good.size() - 1)).ok);
  EXPECT_FALSE(Walk(QByteArray("GIF87a") + good.mid(6)).ok);
}

}  // namespace
