// The sound device: buffers made from wav files, played on one of two channels.
//
// Contract (what the client's sound module relies on):
// - One device per program, opened by CreateSoundDevice. Where the machine has no sound device
//   (no sound server, no card, tests, CI) SDL's dummy driver stands in: everything plays, silently,
//   so the program runs the same. A device that cannot be opened even so raises SoundError.
// - A buffer holds one wav file's samples and plays on the channel it was made for. Each channel
//   sounds one buffer at a time: a buffer started on a channel stops whatever played there.
// - Play starts the buffer from its start, once or looping without a gap until it is stopped;
//   Stop silences it and keeps the buffer; destroying a buffer stops it first.
// - Every failure raises SoundError; nothing is reported anywhere else.
// - Closing the device silences its buffers for good: a buffer left over plays nothing more.
// - A background buffer is read from its file while it plays (the file must stay in place); an
//   effect buffer holds its samples.
// - Main thread only; mixing runs on SDL's audio thread.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

class SoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The two channels: short effects (and voices), and the background track.
enum class SoundChannel { Effect, Background };

class SoundBuffer {
 public:
  virtual ~SoundBuffer() = default;
  // Starts the buffer from its start; looping repeats it until Stop.
  virtual void Play(bool looping) = 0;
  // Silences the buffer if it plays; the buffer stays usable.
  virtual void Stop() = 0;
  // True while the buffer sounds (a finished one-shot buffer is not playing).
  virtual bool Playing() const = 0;
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // A buffer of the wav file's samples for the channel; SoundError when the file cannot be read
  // or is not a wav file the device can play.
  virtual std::unique_ptr<SoundBuffer> CreateSoundBufferFromFile(const std::string& path,
                                                                 SoundChannel channel) = 0;
};

// Opens the default sound device, or SDL's dummy driver where there is none; SoundError when
// neither opens. With a factory installed, the factory makes the device instead.
std::unique_ptr<SoundDevice> CreateSoundDevice();

// Tests put a device of their own in place of the real one; an empty factory restores it.
void SetSoundDeviceFactory(std::function<std::unique_ptr<SoundDevice>()> factory);

// Chooses SDL's dummy driver from the start (tests): nothing is sent to a real device. False
// returns to the default device with the dummy driver only where that fails.
void UseDummyAudio(bool dummy = true);

// The SDL audio driver the open device uses ("dummy", "pulseaudio", ...); "" when none is open.
std::string CurrentAudioDriver();

}  // namespace platform
