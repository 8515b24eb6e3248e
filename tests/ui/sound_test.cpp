// The real sound cues, on whatever audio the environment offers: run by
// sound_test.sh once with a silent PulseAudio sink and once with no audio
// server at all (argument --no-device).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/desktop/sound.h"

namespace {

bool NoDevice = false;

std::string Playing() {
  const char* name = Playing_Sound();
  return name ? name : "";
}

/// Handles events until Playing() is want, for at most ms; true if it became so.
bool Becomes(const std::string& want, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (Playing() != want) {
    if (clock.elapsed() > ms) return false;
    QTest::qWait(10);
  }
  return true;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Load_Sounds();
    QTest::qWait(500);  // the cues load in the background
  }
  void TearDown() override {
    Becomes("", 3000);
    Free_Sounds();
  }
};

TEST_F(SoundTest, ACueRequestedWhileAnotherPlaysIsDropped) {
  if (NoDevice) GTEST_SKIP() << "no audio device in this run";
  Play_Sound("ring02.wav");
  ASSERT_TRUE(Becomes("ring02.wav", 2000));
  Play_Sound("ring01.wav");  // dropped, never cutting the one that plays
  QTest::qWait(50);
  EXPECT_EQ("ring02.wav", Playing());
  ASSERT_TRUE(Becomes("", 3000)) << "the cue never ended";
  Play_Sound("ring01.wav");
  EXPECT_TRUE(Becomes("ring01.wav", 2000));
}

TEST_F(SoundTest, UnknownCueIsSilentAndBlocksNoOther) {
  // Without a device nothing ever plays, so silence would prove nothing there.
  if (NoDevice) GTEST_SKIP() << "no audio device in this run";
  Play_Sound("ring99.wav");
  QTest::qWait(100);
  EXPECT_EQ("", Playing());
  Play_Sound("ring01.wav");  // an unknown cue leaves the player free
  EXPECT_TRUE(Becomes("ring01.wav", 2000));
}

/// How long the cue's sound lasts, from its header: the data's size over
/// the bytes per second (a plain 44-byte header, as the skin's cues have).
qint64 Cue_Length_Ms(const char* resource) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray header = file.read(44);
  if (header.size() < 44 || header.mid(36, 4) != "data") return -1;
  auto word = [&](int at) { return qFromLittleEndian<quint32>(header.constData() + at); };
  return qint64{word(40)} * 1000 / word(28);
}

TEST_F(SoundTest, ReleasingTheCuesLetsTheOnePlayingRunToItsEnd) {
  if (NoDevice) GTEST_SKIP() << "no audio device in this run";
  const qint64 length = Cue_Length_Ms(":/skin/ring02.wav");
  ASSERT_GT(length, 100);
  QElapsedTimer clock;
  clock.start();
  Play_Sound("ring02.wav");  // as the quit entry does, just before the shutdown
  ASSERT_TRUE(Becomes("ring02.wav", 2000));
  Free_Sounds();
  EXPECT_GE(clock.elapsed(), length) << "the cue of " << length << " ms was cut off";
  Load_Sounds();  // for the fixture's own release
  QTest::qWait(500);
}

// How long a request holds the caller is a figure of tools/bench/sound_bench.
TEST_F(SoundTest, WithoutAnAudioDeviceEveryCueIsSilent) {
  if (!NoDevice) GTEST_SKIP() << "an audio device is there in this run";
  Play_Sound("ring02.wav");
  QTest::qWait(100);
  EXPECT_EQ("", Playing());
  Play_Sound("ring01.wav");  // nothing plays, so nothing can block this one either
  QTest::qWait(100);
  EXPECT_EQ("", Playing());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) NoDevice = NoDevice || std::strcmp(argv[i], "--no-device") == 0;
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
