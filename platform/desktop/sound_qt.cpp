#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <array>
#include <cstring>

#include "platform/desktop/sound.h"

namespace {

// The cues travel inside the program, so they play whatever folder is current.
struct Cue {
  const char* Name;       ///< the name callers ask for
  const char* Resource;   ///< where the sound is kept
  QSoundEffect* Effect;   ///< loaded once; null before Load_Sounds
};

std::array<Cue, 2> Cues{{
    {"ring01.wav", "qrc:/skin/ring01.wav", nullptr},
    {"ring02.wav", "qrc:/skin/ring02.wav", nullptr},
}};

bool HaveOutput = false;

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
  }
}

void Play_Sound(const char* name) {
  if (!HaveOutput || Playing_Sound()) return;
  for (Cue& cue : Cues) {
    if (!cue.Effect || std::strcmp(cue.Name, name) != 0) continue;
    if (cue.Effect->status() == QSoundEffect::Ready) cue.Effect->play();
    return;
  }
}

void Free_Sounds() {
  for (Cue& cue : Cues) {
    delete cue.Effect;
    cue.Effect = nullptr;
  }
}
