#include <QAudioDevice>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/desktop/sound.h"

namespace {

// The cues travel inside the program, so they play whatever folder is current.
struct Cue {
  const char* Name;       ///< the name callers ask for
  const char* Resource;   ///< where the sound is kept
  QSoundEffect* Effect;   ///< loaded once; null before Load_Sounds
  int LengthMs;           ///< how long the sound lasts
  QElapsedTimer Started;  ///< since it was last asked to play
};

std::array<Cue, 2> Cues{{
    {"ring01.wav", "qrc:/skin/ring01.wav", nullptr, 0, {}},
    {"ring02.wav", "qrc:/skin/ring02.wav", nullptr, 0, {}},
}};

bool HaveOutput = false;

// The longest the release of the cues waits for one that plays.
constexpr int FinishMs = 1000;

uint32_t Little_Endian(const QByteArray& bytes, qsizetype at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

/// How long a RIFF WAVE sound lasts: its data's bytes over its bytes per
/// second; 0 when the file is no such sound.
int Length_Ms(const char* resource) {
  QFile file(QString::fromLatin1(resource).mid(3));  // "qrc:/x" is ":/x" to a file
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray bytes = file.readAll();
  uint32_t per_second = 0;
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const QByteArray id = bytes.mid(at, 4);
    const uint32_t size = Little_Endian(bytes, at + 4, 4);
    if (id == "fmt " && at + 16 <= bytes.size()) per_second = Little_Endian(bytes, at + 16, 4);
    if (id == "data") return per_second ? static_cast<int>(uint64_t{size} * 1000 / per_second) : 0;
    at += 8 + size + (size & 1);
  }
  return 0;
}

}  // namespace

const char* Playing_Sound() {
  for (const Cue& cue : Cues)
    if (cue.Effect && cue.Effect->isPlaying()) return cue.Name;
  return nullptr;
}

void Load_Sounds() {
  // Without an output device an effect reports "playing" for ever and would
  // silence every later cue, so no device means no cues at all.
  HaveOutput = !QMediaDevices::audioOutputs().isEmpty();
  if (!HaveOutput) return;
  for (Cue& cue : Cues) {
    if (cue.Effect) continue;
    cue.Effect = new QSoundEffect();
    cue.Effect->setSource(QUrl(QString::fromLatin1(cue.Resource)));
    cue.LengthMs = Length_Ms(cue.Resource);
  }
}

void Play_Sound(const char* name) {
  if (!HaveOutput || Playing_Sound()) return;
  for (Cue& cue : Cues) {
    if (!cue.Effect || std::strcmp(cue.Name, name) != 0) continue;
    if (cue.Effect->status() != QSoundEffect::Ready) return;
    cue.Effect->play();
    cue.Started.start();
    return;
  }
}

void Free_Sounds() {
  // Releasing a cue that plays cuts it off (the quit entry's cue plays while
  // the program shuts down): it is let run to its end first.
  for (Cue& cue : Cues) {
    if (!cue.Effect || !cue.Effect->isPlaying() || !cue.Started.isValid()) continue;
    const qint64 end = std::min(cue.LengthMs, FinishMs);
    while (cue.Started.elapsed() < end) {
      QEventLoop loop;
      QTimer::singleShot(static_cast<int>(end - cue.Started.elapsed()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
      loop.exec();
    }
  }
  for (Cue& cue : Cues) {
    delete cue.Effect;
    cue.Effect = nullptr;
  }
}
