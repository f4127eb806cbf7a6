// Sound effects and background music over the platform's sound device.
#include "support/sound.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/audio/sound_device.h"
#include "shared/game_state.h"

std::array<std::string, 7> SoundPaths;
std::int16_t SoundOn = 0;
std::int16_t MusicOn = 0;

namespace {

// The file names of SoundPaths, in its order.
const std::array<const char*, 7> SoundFileNames = {
    "BBC.wav", "BTC.wav", "BPC.wav", "CBC.wav", "backsound_1.wav", "backsound_1.wav", "backsound_1.wav",
};
// The sound folder, shared with the platform's other games, beside the program folder.
constexpr const char* kSoundFolder = "/../common/music/zk8sound/";
// The continue clock ticks from this many seconds left.
constexpr std::int16_t kTickFromSeconds = 5;

// The device and the two buffers, declared in this order so that the buffers go first.
std::unique_ptr<platform::SoundDevice> DSound;
std::unique_ptr<platform::SoundBuffer> EffectBuffer;
std::unique_ptr<platform::SoundBuffer> BackBuffer;

// A device call on a device that was never opened fails, as every other device error.
platform::SoundDevice& Device() {
  if (!DSound) throw platform::SoundError("the sound device is not open");
  return *DSound;
}

bool FileAt(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Stops and releases the buffer, then makes a new one from the file, if there is one, and plays it.
void PlayOnBuffer(std::unique_ptr<platform::SoundBuffer>& buffer, platform::SoundChannel channel,
                  const std::string& path, std::int16_t loop) {
  try {
    if (buffer) {
      buffer->Stop();
      buffer.reset();
    }
    if (!FileAt(path)) return;
    buffer = Device().CreateSoundBufferFromFile(path, channel);
    buffer->Play(loop != 0);
  } catch (const platform::SoundError&) {
    SoundOn = 0;
  }
}

void StopBuffer(const std::unique_ptr<platform::SoundBuffer>& buffer) {
  try {
    // The device's Play starts a buffer from its start, so a stopped buffer is rewound already.
    if (buffer) buffer->Stop();
  } catch (const platform::SoundError&) {
    SoundOn = 0;
  }
}

}  // namespace

void InitSoundPaths() {
  for (std::size_t i = 0; i < SoundPaths.size(); ++i) SoundPaths[i] = AppPath + kSoundFolder + SoundFileNames[i];
}

void InitDirectSound() {
  EffectBuffer.reset();
  BackBuffer.reset();
  DSound.reset();
  try {
    DSound = platform::CreateSoundDevice();
    if (!DSound) SoundOn = 0;
  } catch (const platform::SoundError&) {
    SoundOn = 0;
  }
}

void PlayEffectSound(const std::string& path, std::int16_t loop) {
  PlayOnBuffer(EffectBuffer, platform::SoundChannel::Effect, path, loop);
}

void PlayBackSound(const std::string& path, std::int16_t loop) {
  PlayOnBuffer(BackBuffer, platform::SoundChannel::Background, path, loop);
}

void StopEffectSound() { StopBuffer(EffectBuffer); }

void StopBackSound() { StopBuffer(BackBuffer); }

void SetSoundVolume(std::int32_t /*v*/) {}

void StopMusic() {}

void ReleaseMusic() {}

void PlayContinueClockTick(std::int16_t countdown) {
  if (SoundOn != 0 && countdown <= kTickFromSeconds) PlayEffectSound(SoundPaths[1], 0);
}

void ResetSoundForTests() {
  EffectBuffer.reset();
  BackBuffer.reset();
  DSound.reset();
}
