// The icon's two images and the two sound cues, read back from the files.

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

#include "skin_files.h"

namespace {

int U16(const QByteArray& b, int at) {
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t U32(const QByteArray& b, int at) {
  return static_cast<std::uint32_t>(U16(b, at)) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

int Distinct_Colours(const QImage& img) {
  std::set<QRgb> seen;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) seen.insert(img.pixel(x, y));
  return static_cast<int>(seen.size());
}

TEST(SkinIcon, HoldsA16AndA256ColourImageOf32Pixels) {
  const QByteArray ico = skin_files::Bytes("icon.ico");
  ASSERT_GE(ico.size(), 6 + 2 * 16);
  EXPECT_EQ(U16(ico, 2), 1);  // icon, not cursor
  ASSERT_EQ(U16(ico, 4), 2);
  const int kBits[2] = {4, 8};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const int entry = 6 + 16 * i;
    EXPECT_EQ(static_cast<unsigned char>(ico[entry]), 32);
    EXPECT_EQ(static_cast<unsigned char>(ico[entry + 1]), 32);
    EXPECT_EQ(U16(ico, entry + 6), kBits[i]);
    const std::uint32_t size = U32(ico, entry + 8), offset = U32(ico, entry + 12);
    ASSERT_LE(offset + size, static_cast<std::uint32_t>(ico.size()));
    EXPECT_EQ(U32(ico, static_cast<int>(offset)), 40u);  // a bitmap header, not PNG
    EXPECT_EQ(U16(ico, static_cast<int>(offset) + 14), kBits[i]);
  }

  // Qt's reader sees both images; the mottled ground gives the 256-colour one
  // far more than 16 colours, and the 16-colour one no more than 16.
  QByteArray copy = ico;
  QBuffer buffer(&copy);
  QImageReader reader(&buffer, "ico");
  ASSERT_EQ(reader.imageCount(), 2);
  std::multiset<int> counts;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(reader.jumpToImage(i));
    const QImage img = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(img.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) ASSERT_EQ(qAlpha(img.pixel(x, y)), 255);
    counts.insert(Distinct_Colours(img));
  }
  EXPECT_LE(*counts.begin(), 16);
  EXPECT_GT(*counts.rbegin(), 64);

  // The PNG for the desktop entry is the 256-colour image; its emblem is green.
  const QImage png = skin_files::Picture("icon32.png");
  ASSERT_EQ(png.size(), QSize(32, 32));
  EXPECT_EQ(Distinct_Colours(png), *counts.rbegin());
  const QRgb centre = png.pixel(12, 24);
  EXPECT_GT(qGreen(centre), qRed(centre) + 40);
}

struct Wave {
  int channels = 0, rate = 0, bits = 0;
  std::vector<int> samples;
};

Wave Read_Wave(const QByteArray& b) {
  Wave w;
  if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 8) != "WAVEfmt " || U16(b, 20) != 1) return w;
  w.channels = U16(b, 22);
  w.rate = static_cast<int>(U32(b, 24));
  w.bits = U16(b, 34);
  if (b.mid(36, 4) != "data" || U32(b, 40) + 44 != static_cast<std::uint32_t>(b.size())) return w;
  for (int at = 44; at + 1 < b.size(); at += 2) w.samples.push_back(static_cast<std::int16_t>(U16(b, at)));
  return w;
}

TEST(SkinSound, CuesAreShortCleanChimes) {
  struct Case {
    const char* file;
    double longest;  // seconds
  };
  const Case kCases[] = {{"ring01.wav", 0.2}, {"ring02.wav", 0.5}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    const Wave w = Read_Wave(skin_files::Bytes(c.file));
    ASSERT_EQ(w.channels, 1);
    ASSERT_EQ(w.bits, 16);
    ASSERT_GT(w.rate, 8000);
    const double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GT(seconds, 0.05);
    EXPECT_LE(seconds, c.longest);
    int peak = 0;
    for (int s : w.samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 8000);     // audible
    EXPECT_LT(peak, 32000);    // never clipped
    // Starts and ends at rest: no click at either end.
    EXPECT_LT(std::abs(w.samples.front()), 200);
    EXPECT_LT(std::abs(w.samples.back()), 200);
  }
  // Two different cues, not one file twice.
  EXPECT_NE(skin_files::Bytes("ring01.wav"), skin_files::Bytes("ring02.wav"));
}

}  // namespace
