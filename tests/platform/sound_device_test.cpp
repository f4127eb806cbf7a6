// The sound device on SDL's dummy driver: the fallback where no device opens, one buffer per
// channel at a time, looping, and files that are not wav files.
#include "platform/audio/sound_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <string>

#include "common/temp_dir.h"

namespace {

// A mono 16-bit wav file of a 440 Hz tone lasting the given milliseconds.
void WriteTone(const std::string& path, int ms) {
  const std::uint32_t rate = 44100;
  const std::uint32_t count = rate * static_cast<std::uint32_t>(ms) / 1000;
  std::string bytes = "RIFF";
  const auto u32 = [&bytes](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const auto u16 = [&bytes](std::uint16_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
  };
  u32(36 + 2 * count);
  bytes += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  bytes += "data";
  u32(2 * count);
  for (std::uint32_t i = 0; i < count; ++i) {
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * std::sin(i * 2.0 * M_PI * 440.0 / rate))));
  }
  TempDir::Write(path, bytes);
}

class SoundDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UseDummyAudio();
    WriteTone(dir_.File("short.wav"), 10);
    WriteTone(dir_.File("long.wav"), 2000);
  }
  void TearDown() override { platform::UseDummyAudio(false); }
  TempDir dir_;
};

TEST_F(SoundDeviceTest, TheDummyDriverStandsInWhereNoDeviceOpens) {
  platform::UseDummyAudio(false);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  auto device = platform::CreateSoundDevice();
  EXPECT_EQ(platform::CurrentAudioDriver(), "dummy");
  auto buffer = device->CreateSoundBufferFromFile(dir_.File("long.wav"), platform::SoundChannel::Effect);
  buffer->Play(false);
  EXPECT_TRUE(buffer->Playing());
  device.reset();
  EXPECT_EQ(platform::CurrentAudioDriver(), "");
  // A buffer left over from the closed device plays nothing more.
  EXPECT_FALSE(buffer->Playing());
  EXPECT_THROW(buffer->Play(false), platform::SoundError);
}

// Looking for a device prints nothing of the sound libraries' own; without one the program says
// so in one line and goes on with the dummy driver.
TEST_F(SoundDeviceTest, NoSoundDeviceIsOneLine) {
  platform::UseDummyAudio(false);
  const char* env = std::getenv("SDL_AUDIODRIVER");
  const std::string kept = env != nullptr ? env : "";
  unsetenv("SDL_AUDIODRIVER");
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  ::testing::internal::CaptureStderr();
  auto device = platform::CreateSoundDevice();
  const std::string printed = ::testing::internal::GetCapturedStderr();
  const std::string driver = platform::CurrentAudioDriver();
  device.reset();
  if (env != nullptr) setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  if (driver == "dummy") {
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("no sound device"), std::string::npos) << printed;
  } else {
    EXPECT_EQ(printed, "");
  }
}

TEST_F(SoundDeviceTest, ANewBufferOnAChannelStopsTheOldOneOnly) {
  auto device = platform::CreateSoundDevice();
  auto back = device->CreateSoundBufferFromFile(dir_.File("long.wav"), platform::SoundChannel::Background);
  auto first = device->CreateSoundBufferFromFile(dir_.File("long.wav"), platform::SoundChannel::Effect);
  auto second = device->CreateSoundBufferFromFile(dir_.File("long.wav"), platform::SoundChannel::Effect);
  back->Play(true);
  first->Play(false);
  second->Play(false);
  EXPECT_FALSE(first->Playing());
  EXPECT_TRUE(second->Playing());
  EXPECT_TRUE(back->Playing());

  // Stopping or releasing a buffer that lost its channel leaves the new one playing.
  first->Stop();
  first.reset();
  EXPECT_TRUE(second->Playing());
  second->Stop();
  EXPECT_FALSE(second->Playing());
  EXPECT_TRUE(back->Playing());
  second->Play(false);
  EXPECT_TRUE(second->Playing());
}

TEST_F(SoundDeviceTest, ALoopingBufferPlaysOnPastItsEnd) {
  auto device = platform::CreateSoundDevice();
  auto back = device->CreateSoundBufferFromFile(dir_.File("short.wav"), platform::SoundChannel::Background);
  auto effect = device->CreateSoundBufferFromFile(dir_.File("short.wav"), platform::SoundChannel::Effect);
  back->Play(true);
  effect->Play(false);
  // The mixer runs in passes (about 186 ms on the dummy driver) on its own thread: once the 10 ms
  // effect is over, the background, started first, has passed its end as well.
  for (int i = 0; i < 2000 && effect->Playing(); ++i) SDL_Delay(1);
  EXPECT_FALSE(effect->Playing());
  EXPECT_TRUE(back->Playing());
  back->Stop();
  EXPECT_FALSE(back->Playing());
}

TEST_F(SoundDeviceTest, OnlyReadableWavFilesMakeBuffers) {
  auto device = platform::CreateSoundDevice();
  TempDir::Write(dir_.File("text.wav"), "not a sound");
  for (const char* name : {"text.wav", "missing.wav"}) {
    EXPECT_THROW(device->CreateSoundBufferFromFile(dir_.File(name), platform::SoundChannel::Effect),
                 platform::SoundError)
        << name;
  }
  EXPECT_THROW(platform::CreateSoundDevice(), platform::SoundError);  // one device at a time
}

}  // namespace
