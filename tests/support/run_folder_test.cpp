// The run folder the build makes: the sound files where the client looks for them, as 16-bit
// PCM wav files of plausible length and character; the background loop's seam; chat.ini in GBK
// as the quick-phrase lists read it; a voice clip for every phrase and every voice.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "platform/text/gbk.h"
#include "shared/game_state.h"
#include "support/ini_file.h"
#include "support/sound.h"

namespace {

const std::string kGameFolder = std::string(ZK_DIST_DIR) + "/game";

struct Wav {
  int channels = 0;
  int bits = 0;
  int rate = 0;
  std::vector<double> samples;  // -1..1
  double Seconds() const { return static_cast<double>(samples.size()) / rate; }
};

std::uint32_t U32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
  return v;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

// Reads a PCM wav file with the canonical 44-byte header; channels stays 0 when it is not one.
Wav ReadWav(const std::string& path) {
  const std::string b = TempDir::Read(path);
  Wav wav;
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0 || U16(b, 20) != 1 ||
      b.compare(36, 4, "data") != 0 || U32(b, 40) != b.size() - 44 || U32(b, 4) != b.size() - 8) {
    return wav;
  }
  wav.channels = U16(b, 22);
  wav.rate = static_cast<int>(U32(b, 24));
  wav.bits = U16(b, 34);
  if (wav.bits != 16) return wav;
  for (std::size_t at = 44; at + 1 < b.size(); at += 2) {
    wav.samples.push_back(static_cast<std::int16_t>(U16(b, at)) / 32768.0);
  }
  return wav;
}

double Peak(const std::vector<double>& s, std::size_t from, std::size_t to) {
  double peak = 0.0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

// Sign changes a second: a rough measure of how bright a sound is.
double CrossingsPerSecond(const Wav& wav) {
  int crossings = 0;
  for (std::size_t i = 1; i < wav.samples.size(); ++i) {
    if ((wav.samples[i - 1] < 0.0) != (wav.samples[i] < 0.0)) ++crossings;
  }
  return crossings / wav.Seconds();
}

class RunFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedAppPath_ = AppPath;
    AppPath = kGameFolder;
    InitSoundPaths();
  }
  void TearDown() override { AppPath = savedAppPath_; }
  std::string savedAppPath_;
};

TEST_F(RunFolderTest, EffectsAreShortSoundsOfTheirOwnCharacter) {
  struct Case {
    std::size_t index;  // in SoundPaths
    double minSeconds, maxSeconds;
    double minCrossings, maxCrossings;  // a second
  };
  const Case cases[] = {
      {0, 0.05, 0.3, 3000, 12000},  // ball on ball: a bright click
      {1, 0.1, 0.5, 50, 600},       // ball on cushion: a low thud
      {2, 0.3, 1.5, 200, 2500},     // into a pocket: knocks and a roll
      {3, 0.05, 0.3, 600, 3000},    // cue on ball: a wooden knock
  };
  for (const Case& c : cases) {
    const Wav wav = ReadWav(SoundPaths[c.index]);
    SCOPED_TRACE(SoundPaths[c.index]);
    ASSERT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_GE(wav.Seconds(), c.minSeconds);
    EXPECT_LE(wav.Seconds(), c.maxSeconds);
    const double crossings = CrossingsPerSecond(wav);
    EXPECT_GE(crossings, c.minCrossings);
    EXPECT_LE(crossings, c.maxCrossings);
    // Loud at once, silent at the end.
    const std::size_t ms = static_cast<std::size_t>(wav.rate / 1000);
    EXPECT_GT(Peak(wav.samples, 0, 10 * ms), 0.5);
    EXPECT_LT(Peak(wav.samples, wav.samples.size() - ms, wav.samples.size()), 0.01);
  }
}

TEST_F(RunFolderTest, BackgroundTrackLoopsWithoutAClick) {
  for (std::size_t choice = 4; choice <= 6; ++choice) EXPECT_EQ(SoundPaths[choice], SoundPaths[4]);
  const Wav wav = ReadWav(SoundPaths[4]);
  ASSERT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.bits, 16);
  EXPECT_GE(wav.Seconds(), 30.0);
  const std::vector<double>& s = wav.samples;
  const std::size_t n = s.size();
  // Plays throughout: no second of the track is near silence.
  for (std::size_t from = 0; from + wav.rate <= n; from += static_cast<std::size_t>(wav.rate)) {
    EXPECT_GT(Peak(s, from, from + static_cast<std::size_t>(wav.rate)), 0.1) << from / wav.rate;
  }
  // The step from the last sample to the first is like the steps around it.
  const std::size_t around = 2048;
  double sum = 0.0;
  for (std::size_t i = n - around; i + 1 < n; ++i) sum += (s[i + 1] - s[i]) * (s[i + 1] - s[i]);
  for (std::size_t i = 0; i + 1 < around; ++i) sum += (s[i + 1] - s[i]) * (s[i + 1] - s[i]);
  const double rmsStep = std::sqrt(sum / (2 * around - 2));
  EXPECT_LE(std::abs(s[0] - s[n - 1]), 4.0 * rmsStep);
}

TEST(QuickPhraseFile, ChatIniHoldsTwoListsInGbk) {
  const std::string path = kGameFolder + "/chat.ini";
  const std::string raw = TempDir::Read(path);
  ASSERT_FALSE(raw.empty());
  EXPECT_NE(raw.find(platform::EncodeGbk("你好")), std::string::npos);
  EXPECT_EQ(platform::DecodeGbk(raw).find('?'), std::string::npos);

  classIniFile ini;
  ini.INIFileName(path);
  for (const char* section : {"chat", "chat1"}) {
    SCOPED_TRACE(section);
    const int count = std::stoi(ini.GetIniKey(section, "num"));
    EXPECT_GE(count, 3);
    for (int key = 1; key <= count; ++key) {
      const std::string phrase = ini.GetIniKey(section, std::to_string(key));
      EXPECT_FALSE(phrase.empty()) << key;
      EXPECT_EQ(phrase.find('?'), std::string::npos) << phrase;
    }
    EXPECT_EQ(ini.GetIniKey(section, std::to_string(count + 1)), "");
  }
}

TEST(QuickPhraseFile, EveryPhraseHasAClipForEveryVoice) {
  if (!ZK_HAVE_ESPEAK_NG) GTEST_SKIP() << "espeak-ng is not installed; the build made no voice clips";
  classIniFile ini;
  ini.INIFileName(kGameFolder + "/chat.ini");
  const struct {
    const char* section;
    char letter;
  } lists[] = {{"chat", 'a'}, {"chat1", 'b'}};
  // "v" + VoiceCode "27" + VoiceTag + Sex + VoiceSet + the list's letter + the phrase's key.
  for (const auto& list : lists) {
    const int count = std::stoi(ini.GetIniKey(list.section, "num"));
    for (int key = 1; key <= count; ++key) {
      for (const char* tag : {"10", "20", "30", "40"}) {
        // Voice set 0: the voice a card names before the table hands the voices out.
        for (const char* sexAndSet : {"02", "13", "00", "10"}) {
          const std::string name = std::string("v27") + tag + sexAndSet + list.letter + std::to_string(key) + ".wav";
          const Wav wav = ReadWav(kGameFolder + "/" + name);
          EXPECT_EQ(wav.channels, 1) << name;
          EXPECT_GT(wav.Seconds(), 0.3) << name;
        }
      }
    }
  }
}

}  // namespace
