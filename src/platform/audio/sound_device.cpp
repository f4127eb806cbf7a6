// The sound device over SDL2_mixer: effects on a mixer channel, one chunk per buffer (the wav
// file converted to the device's format when it is loaded); the background on the mixer's music
// stream, read from the file as it plays.
//
// SDL2_mixer is loaded when the first device opens, as SDL loads its own audio backends: linked
// into every program, its decoders' many libraries would be loaded by every test as well, and
// with them LeakSanitizer fails in the tests that load OpenGL afterwards. A machine without the
// library has no sound device.
#include "platform/audio/sound_device.h"

#include <SDL.h>
#include <SDL_loadso.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <set>
#include <string_view>

namespace platform {
namespace {

// The shared library and the functions this file calls.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

struct MixerFunctions {
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_GetChunk) GetChunk = nullptr;
  decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
};
MixerFunctions Mix;

template <typename F>
bool LoadFunction(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  return function != nullptr;
}

// Loads the library once, for the program's life; false when it or one of its functions is
// missing.
bool LoadMixer() {
  static bool loaded = false;
  if (loaded) return true;
  void* library = SDL_LoadObject(kMixerLibrary);
  if (library == nullptr) return false;
  MixerFunctions f;
  loaded = LoadFunction(library, "Mix_OpenAudio", f.OpenAudio) &&
           LoadFunction(library, "Mix_CloseAudio", f.CloseAudio) &&
           LoadFunction(library, "Mix_AllocateChannels", f.AllocateChannels) &&
           LoadFunction(library, "Mix_LoadWAV", f.LoadWAV) &&
           LoadFunction(library, "Mix_FreeChunk", f.FreeChunk) &&
           LoadFunction(library, "Mix_PlayChannel", f.PlayChannel) &&
           LoadFunction(library, "Mix_HaltChannel", f.HaltChannel) &&
           LoadFunction(library, "Mix_Playing", f.Playing) &&
           LoadFunction(library, "Mix_GetChunk", f.GetChunk) && LoadFunction(library, "Mix_LoadMUS", f.LoadMUS) &&
           LoadFunction(library, "Mix_FreeMusic", f.FreeMusic) &&
           LoadFunction(library, "Mix_PlayMusic", f.PlayMusic) &&
           LoadFunction(library, "Mix_HaltMusic", f.HaltMusic) &&
           LoadFunction(library, "Mix_PlayingMusic", f.PlayingMusic);
  if (loaded) Mix = f;
  return loaded;
}

// Mixer channel numbers of the two sound channels.
constexpr int kEffectChannel = 0;
constexpr int kBackgroundChannel = 1;
// Samples per mixing pass: about 23 ms at 44.1 kHz, short enough for effects to start at once.
constexpr int kMixChunkSamples = 1024;
// On the dummy driver nobody hears the latency: long passes let its audio thread sleep.
constexpr int kDummyMixChunkSamples = 8192;

std::function<std::unique_ptr<SoundDevice>()> g_factory;
bool g_dummyFirst = false;
bool g_deviceOpen = false;

int MixerChannel(SoundChannel channel) {
  return channel == SoundChannel::Effect ? kEffectChannel : kBackgroundChannel;
}

// The ALSA library's own error printer, silenced while SDL looks for a device: without a sound
// card it would print a screenful of lines at every start.
constexpr const char* kAlsaLibrary = "libasound.so.2";
using AlsaErrorPrinter = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorPrinter = int (*)(AlsaErrorPrinter);
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

class QuietAlsa {
 public:
  QuietAlsa() : set_(Setter()) {
    if (set_ != nullptr) set_(&SilentAlsaError);
  }
  ~QuietAlsa() {
    if (set_ != nullptr) set_(nullptr);  // the library's own printer again
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  // The library stays loaded for the program's life, so SDL shares its error printer.
  static SetAlsaErrorPrinter Setter() {
    static void* const library = SDL_LoadObject(kAlsaLibrary);
    if (library == nullptr) return nullptr;
    return reinterpret_cast<SetAlsaErrorPrinter>(SDL_LoadFunction(library, "snd_lib_error_set_handler"));
  }
  SetAlsaErrorPrinter set_;
};

// Opens SDL's audio subsystem and the mixer on the driver SDL chooses (or the one a hint names).
bool OpenMixer(int chunkSamples) {
  // Signals keep the program's own handling (platform/os/session_end.h), whichever part of SDL
  // starts first.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix.OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, chunkSamples) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

bool OnDummyDriver() {
  const char* name = SDL_GetCurrentAudioDriver();
  return name != nullptr && std::string_view(name) == "dummy";
}

class MixerBuffer;
// The buffers that exist; closing the device frees their samples, so a buffer that outlives it
// plays nothing instead of touching the closed mixer.
std::set<MixerBuffer*> g_buffers;

class MixerBuffer final : public SoundBuffer {
 public:
  MixerBuffer(Mix_Chunk* chunk, int channel) : chunk_(chunk), channel_(channel) { g_buffers.insert(this); }
  ~MixerBuffer() override {
    g_buffers.erase(this);
    Free();
  }
  MixerBuffer(const MixerBuffer&) = delete;
  MixerBuffer& operator=(const MixerBuffer&) = delete;

  void Play(bool looping) override {
    if (chunk_ == nullptr) throw SoundError("the sound device is closed");
    if (Mix.PlayChannel(channel_, chunk_, looping ? -1 : 0) < 0) {
      throw SoundError(std::string("cannot play a sound: ") + Mix_GetError());
    }
  }
  void Stop() override {
    if (OnChannel()) Mix.HaltChannel(channel_);
  }
  bool Playing() const override { return OnChannel() && Mix.Playing(channel_) != 0; }

  // Stops the buffer and frees its samples.
  void Free() {
    if (chunk_ == nullptr) return;
    if (OnChannel()) Mix.HaltChannel(channel_);
    Mix.FreeChunk(chunk_);
    chunk_ = nullptr;
  }

 private:
  // The channel still belongs to this buffer (no later buffer was started on it).
  bool OnChannel() const { return chunk_ != nullptr && Mix.GetChunk(channel_) == chunk_; }

  Mix_Chunk* chunk_;
  int channel_;
};

class MusicBuffer;
// The background buffers that exist, and the one the mixer's music stream plays (or last played).
std::set<MusicBuffer*> g_music;
const MusicBuffer* g_musicOn = nullptr;

// A background buffer: the mixer's music stream, read from its file while it plays instead of
// decoded whole, so a long track costs no memory of its length.
class MusicBuffer final : public SoundBuffer {
 public:
  explicit MusicBuffer(Mix_Music* music) : music_(music) { g_music.insert(this); }
  ~MusicBuffer() override {
    g_music.erase(this);
    Free();
  }
  MusicBuffer(const MusicBuffer&) = delete;
  MusicBuffer& operator=(const MusicBuffer&) = delete;

  void Play(bool looping) override {
    if (music_ == nullptr) throw SoundError("the sound device is closed");
    // A count of 1 plays the track once, -1 repeats it until it is stopped.
    if (Mix.PlayMusic(music_, looping ? -1 : 1) != 0) {
      throw SoundError(std::string("cannot play a sound: ") + Mix_GetError());
    }
    g_musicOn = this;
  }
  void Stop() override {
    if (OnStream()) Mix.HaltMusic();
  }
  bool Playing() const override { return OnStream() && Mix.PlayingMusic() != 0; }

  // Stops the buffer and closes its file.
  void Free() {
    if (music_ == nullptr) return;
    if (OnStream()) Mix.HaltMusic();
    if (g_musicOn == this) g_musicOn = nullptr;
    Mix.FreeMusic(music_);
    music_ = nullptr;
  }

 private:
  // The stream still belongs to this buffer (no later background buffer was started).
  bool OnStream() const { return music_ != nullptr && g_musicOn == this; }

  Mix_Music* music_;
};

class MixerDevice final : public SoundDevice {
 public:
  MixerDevice() {
    if (g_deviceOpen) throw SoundError("the sound device is already open");
    if (!LoadMixer()) throw SoundError(std::string("cannot load ") + kMixerLibrary + ": " + SDL_GetError());
    // A dummy driver named from the start is opened at once with its long passes.
    const char* named = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    const bool dummyNamed = named != nullptr && std::string_view(named) == "dummy";
    bool opened = false;
    if (!g_dummyFirst && !dummyNamed) {
      const QuietAlsa quiet;
      opened = OpenMixer(kMixChunkSamples);
      if (!opened) {
        std::fprintf(stderr, "zekal8: no sound device (%s): the sounds play on the dummy driver\n", SDL_GetError());
      }
    }
    if (!opened || OnDummyDriver()) {
      // No usable device here: the dummy driver keeps the program's sound calls working.
      if (opened) {
        Mix.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      if (!OpenMixer(kDummyMixChunkSamples)) throw SoundError(std::string("cannot open the sound device: ") + SDL_GetError());
    }
    Mix.AllocateChannels(2);
    g_deviceOpen = true;
  }
  ~MixerDevice() override {
    Mix.HaltChannel(-1);
    Mix.HaltMusic();
    for (MixerBuffer* buffer : g_buffers) buffer->Free();
    for (MusicBuffer* buffer : g_music) buffer->Free();
    Mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
  }
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  std::unique_ptr<SoundBuffer> CreateSoundBufferFromFile(const std::string& path, SoundChannel channel) override {
    if (channel == SoundChannel::Background) {
      Mix_Music* music = Mix.LoadMUS(path.c_str());
      if (music == nullptr) throw SoundError("cannot load the sound " + path + ": " + Mix_GetError());
      return std::make_unique<MusicBuffer>(music);
    }
    Mix_Chunk* chunk = Mix.LoadWAV(path.c_str());
    if (chunk == nullptr) throw SoundError("cannot load the sound " + path + ": " + Mix_GetError());
    return std::make_unique<MixerBuffer>(chunk, MixerChannel(channel));
  }
};

}  // namespace

std::unique_ptr<SoundDevice> CreateSoundDevice() {
  if (g_factory) return g_factory();
  return std::make_unique<MixerDevice>();
}

void SetSoundDeviceFactory(std::function<std::unique_ptr<SoundDevice>()> factory) { g_factory = std::move(factory); }

void UseDummyAudio(bool dummy) { g_dummyFirst = dummy; }

std::string CurrentAudioDriver() {
  if (!g_deviceOpen) return "";
  const char* name = SDL_GetCurrentAudioDriver();
  return name != nullptr ? name : "";
}

}  // namespace platform
