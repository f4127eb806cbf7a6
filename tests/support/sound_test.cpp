// The sound module's rules: one effect at a time, the looping background, missing files, the
// calls that do nothing, and SoundOn cleared by every device error; on the recording device and
// on SDL's dummy driver.
#include "support/sound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/recording_sound_device.h"
#include "common/temp_dir.h"
#include "shared/game_state.h"

namespace {

using Log = std::vector<std::string>;

// A program folder <tmp>/game with the five sound files in <tmp>/common/music/zk8sound.
class SoundTest : public ::testing::Test {
 protected:
  // The order matters: AppPath must be set before InitSoundPaths, which builds the paths from it,
  // and the recording device must be installed before a test calls InitDirectSound. In SoundOn and
  // MusicOn -1 means on and 0 off.
  void SetUp() override {
    std::filesystem::create_directories(dir_.File("game"));
    std::filesystem::create_directories(dir_.File("common/music/zk8sound"));
    for (const char* name : {"BBC.wav", "BTC.wav", "BPC.wav", "CBC.wav", "backsound_1.wav"}) {
      // Four bytes are enough, since the recording device logs plays of these files without
      // needing real sound data.
      TempDir::Write(SoundFile(name), "RIFF");
    }
    savedAppPath_ = AppPath;
    AppPath = dir_.File("game");
    SoundOn = -1;
    MusicOn = -1;
    rec_.Install();
    InitSoundPaths();
  }
  void TearDown() override {
    // The module is reset while the recording device is still installed. The path and the two
    // switches are globals, so they are put back as well.
    ResetSoundForTests();
    SoundRecording::Uninstall();
    AppPath = savedAppPath_;
    SoundOn = 0;
    MusicOn = 0;
  }
  std::string SoundFile(const std::string& name) const { return dir_.File("common/music/zk8sound/" + name); }
  // The device opened, and the log started afresh after it.
  void Open() {
    InitDirectSound();
    rec_.log.clear();
  }

  TempDir dir_;
  SoundRecording rec_;
  std::string savedAppPath_;
};

TEST_F(SoundTest, PathsNameTheSharedFolderBesideTheProgramFolder) {
  // The path climbs out of the program folder with "..". The string is compared as built, and the
  // is_regular_file check then shows that it leads to the files made in SetUp.
  const std::string folder = AppPath + "/../common/music/zk8sound/";
  // Entries 4 to 6 all name the same track, so any of these three background choices plays the
  // same file.
  const Log expected = {"BBC.wav", "BTC.wav", "BPC.wav", "CBC.wav", "backsound_1.wav", "backsound_1.wav",
                        "backsound_1.wav"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(SoundPaths[i], folder + expected[i]) << i;
    EXPECT_TRUE(std::filesystem::is_regular_file(SoundPaths[i])) << i;
  }
}

TEST_F(SoundTest, ANewEffectStopsAndReleasesTheOneBefore) {
  Open();
  PlayEffectSound(SoundPaths[0], 0);
  // The second argument picks the mode: 0 plays once, -1 loops. The old buffer is stopped and
  // released before the new one is created, so two effects never exist side by side.
  PlayEffectSound(SoundPaths[1], -1);
  EXPECT_EQ(rec_.log, (Log{"create Effect BBC.wav", "play Effect BBC.wav once", "stop Effect BBC.wav",
                           "release Effect BBC.wav", "create Effect BTC.wav", "play Effect BTC.wav looping"}));
  EXPECT_EQ(SoundOn, -1);
}

TEST_F(SoundTest, EffectsAndTheBackgroundKeepTheirOwnBuffers) {
  Open();
  PlayBackSound(SoundPaths[5], -1);
  // An effect starts and stops while the background plays, and the log shows no Background line
  // for it. StopEffectSound, like StopBackSound, only stops its buffer and does not release it.
  PlayEffectSound(SoundPaths[2], 0);
  StopEffectSound();
  StopBackSound();
  PlayBackSound(SoundPaths[6], -1);
  EXPECT_EQ(rec_.log, (Log{"create Background backsound_1.wav", "play Background backsound_1.wav looping",
                           "create Effect BPC.wav", "play Effect BPC.wav once", "stop Effect BPC.wav",
                           "stop Background backsound_1.wav",
                           // A stopped buffer stays until the next track replaces it.
                           "stop Background backsound_1.wav", "release Background backsound_1.wav",
                           "create Background backsound_1.wav", "play Background backsound_1.wav looping"}));
}

TEST_F(SoundTest, AMissingFilePlaysNothingAndLeavesNoBuffer) {
  Open();
  // The file vanishes after the paths were set, so its absence has to be noticed at play time. The
  // CBC effect is released all the same, which is why StopEffectSound logs nothing and BTC starts
  // without a stop or release before it. A missing file is no device error, so SoundOn stays -1.
  std::filesystem::remove(SoundFile("BBC.wav"));
  PlayEffectSound(SoundPaths[3], 0);
  PlayEffectSound(SoundPaths[0], 0);
  StopEffectSound();
  PlayEffectSound(SoundPaths[1], 0);
  EXPECT_EQ(rec_.log, (Log{"create Effect CBC.wav", "play Effect CBC.wav once", "stop Effect CBC.wav",
                           "release Effect CBC.wav", "create Effect BTC.wav", "play Effect BTC.wav once"}));
  EXPECT_EQ(SoundOn, -1);
}

TEST_F(SoundTest, VolumeAndMusicCallsDoNothing) {
  // With no device, and with a device and an effect playing.
  for (bool opened : {false, true}) {
    if (opened) {
      Open();
      PlayEffectSound(SoundPaths[0], 0);
      rec_.log.clear();
    }
    // The value makes no difference: none of these reaches the device or changes SoundOn.
    for (std::int32_t v : {3000, 0, -1, 3001}) SetSoundVolume(v);
    StopMusic();
    ReleaseMusic();
    EXPECT_TRUE(rec_.log.empty()) << opened;
    EXPECT_EQ(SoundOn, -1) << opened;
  }
}

TEST_F(SoundTest, EveryDeviceErrorClearsSoundOn) {
  struct Case {
    const char* what;
    const char* failing;  // "" none
    bool open;            // InitDirectSound runs before the action
    std::function<void()> action;
  };
  const Case cases[] = {
      {"the device does not open", "open", false, [] { InitDirectSound(); }},
      {"an effect without a device", "", false, [] { PlayEffectSound(SoundPaths[0], 0); }},
      {"a background track without a device", "", false, [] { PlayBackSound(SoundPaths[4], -1); }},
      {"an effect buffer cannot be made", "create", true, [] { PlayEffectSound(SoundPaths[0], 0); }},
      {"the background buffer cannot be made", "create", true, [] { PlayBackSound(SoundPaths[4], -1); }},
      {"an effect does not play", "play", true, [] { PlayEffectSound(SoundPaths[0], 0); }},
      {"the old effect does not stop", "stop", true,
       [] {
         // The first play has no earlier buffer to stop, so it succeeds even though "stop" is set
         // to fail. The second one runs into the error.
         PlayEffectSound(SoundPaths[0], 0);
         PlayEffectSound(SoundPaths[1], 0);
       }},
      {"StopEffectSound fails", "stop", true,
       [] {
         PlayEffectSound(SoundPaths[0], 0);
         StopEffectSound();
       }},
      {"StopBackSound fails", "stop", true,
       [] {
         PlayBackSound(SoundPaths[4], -1);
         StopBackSound();
       }},
  };
  for (const Case& c : cases) {
    // Drops the device and buffers that an earlier case left, so each action meets only the state
    // its own row sets up.
    ResetSoundForTests();
    rec_.failing.clear();
    SoundOn = -1;
    MusicOn = -1;
    if (c.open) InitDirectSound();
    // The failure is armed after the device has opened, so rows with open set get a working device
    // and fail only inside their action. The "open" row leaves the opening to its action for the
    // same reason.
    if (*c.failing != '\0') rec_.failing.insert(c.failing);
    c.action();
    EXPECT_EQ(SoundOn, 0) << c.what;
    // An error switches off SoundOn alone; the music switch keeps its value.
    EXPECT_EQ(MusicOn, -1) << c.what;
  }
}

TEST_F(SoundTest, ContinueClockTicksFromFiveSecondsLeft) {
  Open();
  for (std::int16_t countdown = 9; countdown >= 0; --countdown) PlayContinueClockTick(countdown);
  Log plays;
  // Each tick also stops, releases and creates buffers, so only the play lines are counted.
  for (const std::string& line : rec_.log) {
    if (line.starts_with("play")) plays.push_back(line);
  }
  // Ten calls run from 9 down to 0, and those for 5, 4, 3, 2, 1 and 0 tick, which makes six plays.
  EXPECT_EQ(plays, Log(6, "play Effect BTC.wav once"));

  rec_.log.clear();
  // With sound off the clock must not touch the device at all, even in the seconds that would
  // tick.
  SoundOn = 0;
  for (std::int16_t countdown = 5; countdown >= 0; --countdown) PlayContinueClockTick(countdown);
  EXPECT_TRUE(rec_.log.empty());
}

// The real device on SDL's dummy driver, with the generated sound files.
class DummyDriverSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dummy driver has to be chosen before InitDirectSound opens a device, so the test runs on
    // machines without sound hardware.
    platform::UseDummyAudio();
    savedAppPath_ = AppPath;
    AppPath = std::string(ZK_DIST_DIR) + "/game";
    SoundOn = -1;
    InitSoundPaths();
  }
  void TearDown() override {
    ResetSoundForTests();
    AppPath = savedAppPath_;
    SoundOn = 0;
  }
  std::string savedAppPath_;
};

TEST_F(DummyDriverSoundTest, TheGeneratedFilesPlayAndABrokenOneClearsSoundOn) {
  InitDirectSound();
  // Nothing after this line means much without an open device, so a failure here ends the test.
  ASSERT_EQ(SoundOn, -1);
  EXPECT_EQ(platform::CurrentAudioDriver(), "dummy");
  PlayBackSound(SoundPaths[4], -1);
  // Each of the four effects replaces the one before it while the background track keeps its own
  // buffer. No step of this may raise a device error.
  for (int k = 0; k < 4; ++k) PlayEffectSound(SoundPaths[static_cast<std::size_t>(k)], 0);
  StopEffectSound();
  StopBackSound();
  EXPECT_EQ(SoundOn, -1);

  TempDir dir;
  TempDir::Write(dir.File("broken.wav"), "RIFF\x10\0\0\0WAVEdata");
  // This file exists but cannot be played as a wav file. That counts as an error and clears
  // SoundOn, whereas a file that is missing leaves it on.
  PlayEffectSound(dir.File("broken.wav"), 0);
  EXPECT_EQ(SoundOn, 0);
}

}  // namespace
