/*
 * Reduces a drawn picture to an indexed one: a histogram of its opaque colours is taken, colours
 * that also occur in keep go into the table first, and the remaining colours fill the free slots
 * either as they are or, when there are too many, as median-cut box means. Each distinct colour is
 * then mapped to its nearest table entry by a weighted distance, and every pixel takes that
 * entry's index. Expand reads the indices back through the palette.
 */
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <map>
#include <set>

namespace palette {
namespace {

// One distinct colour with its pixel count; the count weights both the split point and the box
// mean.
struct Weighted {
  QRgb colour = 0;  // opaque RGB
  long count = 0;   // pixels of that colour
};

int Channel(QRgb c, int ch) { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); }

// One box of median cut: a run of the colour list sharing one table entry.
struct Box {
  std::vector<Weighted> colours;
};

// Returns the channel (0 red, 1 green, 2 blue) with the largest spread and stores that spread in
// range; starting at -1 means a box of one colour still yields red with range 0, and ties keep the
// earlier channel.
int Widest_Channel(const Box& box, int* range) {
  int best = 0;
  *range = -1;
  for (int ch = 0; ch < 3; ++ch) {
    int lo = 255, hi = 0;
    for (const Weighted& w : box.colours) {
      lo = std::min(lo, Channel(w.colour, ch));
      hi = std::max(hi, Channel(w.colour, ch));
    }
    if (hi - lo > *range) {
      *range = hi - lo;
      best = ch;
    }
  }
  return best;
}

// Count-weighted average, rounded half up; boxes are never empty, since every cut leaves at least
// one colour on each side.
QRgb Mean(const Box& box) {
  double r = 0, g = 0, b = 0, n = 0;
  for (const Weighted& w : box.colours) {
    r += qRed(w.colour) * static_cast<double>(w.count);
    g += qGreen(w.colour) * static_cast<double>(w.count);
    b += qBlue(w.colour) * static_cast<double>(w.count);
    n += static_cast<double>(w.count);
  }
  return qRgb(static_cast<int>(r / n + 0.5), static_cast<int>(g / n + 0.5), static_cast<int>(b / n + 0.5));
}

// Splits the box whose spread, weighted by the root of its population, is
// largest: big flat areas keep their colour, thin antialiased edges share.
std::vector<QRgb> Median_Cut(std::vector<Weighted> colours, int wanted) {
  std::vector<Box> boxes;
  // Empty input or no wanted slots gives an empty result.
  if (!colours.empty() && wanted > 0) boxes.push_back(Box{std::move(colours)});
  while (static_cast<int>(boxes.size()) < wanted) {
    int pick = -1;
    double pick_score = 0;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
      if (boxes[static_cast<std::size_t>(i)].colours.size() < 2) continue;
      int range = 0;
      Widest_Channel(boxes[static_cast<std::size_t>(i)], &range);
      long n = 0;
      for (const Weighted& w : boxes[static_cast<std::size_t>(i)].colours) n += w.count;
      const double score = range * std::sqrt(static_cast<double>(n));
      if (score > pick_score) {
        pick_score = score;
        pick = i;
      }
    }
    // Every box holds a single colour, so splitting stops short of wanted.
    if (pick < 0) break;
    Box& box = boxes[static_cast<std::size_t>(pick)];
    int range = 0;
    const int ch = Widest_Channel(box, &range);
    std::stable_sort(box.colours.begin(), box.colours.end(), [ch](const Weighted& a, const Weighted& b) {
      return Channel(a.colour, ch) < Channel(b.colour, ch);
    });
    long total = 0;
    for (const Weighted& w : box.colours) total += w.count;
    long seen = 0;
    // Cut after the first colour where the running count reaches half the total, always leaving at
    // least one colour on each side; counts 1, 1, 8 give cut 2, putting the 8 alone in the upper
    // box.
    std::size_t cut = 1;
    for (std::size_t i = 0; i + 1 < box.colours.size(); ++i) {
      seen += box.colours[i].count;
      cut = i + 1;
      if (seen * 2 >= total) break;
    }
    Box upper{std::vector<Weighted>(box.colours.begin() + static_cast<long>(cut), box.colours.end())};
    box.colours.resize(cut);
    boxes.push_back(std::move(upper));
  }
  std::vector<QRgb> out;
  for (const Box& box : boxes) out.push_back(Mean(box));
  return out;
}

// A green difference of 10 alone costs 400, the same difference in blue 200.
int Distance(QRgb a, QRgb b) {
  const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
  // Green weighs most for the eye, blue least.
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

}  // namespace

Indexed Reduce(const QImage& image, int entries, const QImage& keep) {
  const QImage src = image.convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, long> histogram;
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) ++histogram[src.pixel(x, y) | 0xFF000000u];

  std::set<QRgb> kept;
  if (!keep.isNull()) {
    const QImage k = keep.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < k.height(); ++y)
      for (int x = 0; x < k.width(); ++x) {
        const QRgb c = k.pixel(x, y) | 0xFF000000u;
        if (histogram.count(c)) kept.insert(c);
      }
  }
  Indexed out;
  out.width = src.width();
  out.height = src.height();
  // When there are more kept colours than entries, width and height are set but the palette and
  // indices stay empty.
  if (static_cast<int>(kept.size()) > entries) return out;

  std::vector<QRgb> table(kept.begin(), kept.end());
  std::vector<Weighted> rest;
  for (const auto& [colour, count] : histogram)
    if (!kept.count(colour)) rest.push_back({colour, count});
  const int free_slots = entries - static_cast<int>(table.size());
  if (static_cast<int>(rest.size()) <= free_slots) {
    for (const Weighted& w : rest) table.push_back(w.colour);
  } else {
    for (QRgb c : Median_Cut(rest, free_slots)) table.push_back(c);
  }

  // Nearest entry per distinct colour, then per pixel.
  std::map<QRgb, std::uint8_t> lookup;
  for (const auto& [colour, count] : histogram) {
    (void)count;
    // Strict less keeps the lowest index on ties, so a kept colour, which sits before the merged
    // entries, maps to its own entry.
    int best = 0, best_d = -1;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
      const int d = Distance(colour, table[static_cast<std::size_t>(i)]);
      if (best_d < 0 || d < best_d) {
        best_d = d;
        best = i;
      }
    }
    lookup[colour] = static_cast<std::uint8_t>(best);
  }
  for (QRgb c : table) out.palette.push_back({static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                                              static_cast<std::uint8_t>(qBlue(c))});
  // Pads the table with black entries up to exactly entries.
  out.palette.resize(static_cast<std::size_t>(entries));
  out.indices.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) out.indices.push_back(lookup[src.pixel(x, y) | 0xFF000000u]);
  return out;
}

QImage Expand(const Indexed& indexed) {
  QImage out(indexed.width, indexed.height, QImage::Format_RGB32);
  for (int y = 0; y < indexed.height; ++y)
    for (int x = 0; x < indexed.width; ++x) {
      const Rgb c = indexed.palette[indexed.indices[static_cast<std::size_t>(y * indexed.width + x)]];
      out.setPixel(x, y, qRgb(c.r, c.g, c.b));
    }
  return out;
}

}  // namespace palette
