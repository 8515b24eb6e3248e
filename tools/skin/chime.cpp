#include "chime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace chime {
namespace {

constexpr int kRate = 22050;  // samples per second; the cues have nothing above 8 kHz

struct Partial {
  double ratio;  // frequency as a multiple of the note's
  double level;  // amplitude relative to the fundamental
  double decay;  // seconds to fall to 1/e
};

struct Note {
  double start;  // seconds from the cue's start
  double hz;     // fundamental
  double level;  // loudness of the whole note
};

// A small bell: a strong fundamental, a soft octave and a faint slightly
// stretched twelfth; the upper partials die first, as struck metal does.
constexpr Partial kBell[] = {{1.0, 1.0, 0.16}, {2.0, 0.32, 0.08}, {3.01, 0.10, 0.04}};
constexpr Partial kPip[] = {{1.0, 1.0, 0.045}, {2.0, 0.25, 0.025}};

constexpr double kPi = 3.14159265358979323846;

std::vector<double> Render(const std::vector<Note>& notes, const Partial* partials, int count, double seconds) {
  std::vector<double> out(static_cast<std::size_t>(seconds * kRate), 0.0);
  for (const Note& n : notes)
    for (std::size_t i = static_cast<std::size_t>(n.start * kRate); i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate - n.start;
      const double attack = std::min(1.0, t / 0.004);  // 4 ms: no click at the strike
      double v = 0;
      for (int p = 0; p < count; ++p)
        v += partials[p].level * std::exp(-t / partials[p].decay) * std::sin(2 * kPi * n.hz * partials[p].ratio * t);
      out[i] += n.level * attack * v;
    }
  // A 15 ms fade to silence, so the cue ends without a click.
  const std::size_t fade = static_cast<std::size_t>(0.015 * kRate);
  for (std::size_t i = 0; i < fade && i < out.size(); ++i) out[out.size() - 1 - i] *= static_cast<double>(i) / fade;
  return out;
}

void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

bool Save(const std::string& path, const std::vector<double>& samples, std::string& reason) {
  double peak = 1e-9;
  for (double s : samples) peak = std::max(peak, std::abs(s));
  const double gain = 0.5 * 32767 / peak;  // half of full scale: a cue, not an alarm
  std::vector<std::uint8_t> data;
  for (double s : samples) {
    const auto v = static_cast<std::int16_t>(std::lround(s * gain));
    Put(data, static_cast<std::uint16_t>(v), 2);
  }
  std::vector<std::uint8_t> wav;
  for (char c : std::string("RIFF")) wav.push_back(static_cast<std::uint8_t>(c));
  Put(wav, static_cast<std::uint32_t>(36 + data.size()), 4);
  for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<std::uint8_t>(c));
  Put(wav, 16, 4);
  Put(wav, 1, 2);  // PCM
  Put(wav, 1, 2);  // mono
  Put(wav, kRate, 4);
  Put(wav, kRate * 2, 4);
  Put(wav, 2, 2);
  Put(wav, 16, 2);
  for (char c : std::string("data")) wav.push_back(static_cast<std::uint8_t>(c));
  Put(wav, static_cast<std::uint32_t>(data.size()), 4);
  wav.insert(wav.end(), data.begin(), data.end());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  if (!f) {
    reason = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace

bool Write(const std::string& folder, std::string& reason) {
  // ring01: one bright pip (E6), quick enough for repeated toggling.
  const std::vector<double> pip = Render({{0.0, 1318.51, 1.0}}, kPip, 2, 0.14);
  // ring02: a rising fifth (C6 then G6), short so that cues rarely overlap.
  const std::vector<double> bell = Render({{0.0, 1046.50, 0.8}, {0.075, 1567.98, 1.0}}, kBell, 3, 0.45);
  return Save(folder + "/ring01.wav", pip, reason) && Save(folder + "/ring02.wav", bell, reason);
}

}  // namespace chime
