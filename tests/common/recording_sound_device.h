// A sound device for tests: it plays nothing and writes down every call, and any of its
// operations can be made to fail.
//
// The log has one line per call: "create Effect BBC.wav", "play Effect BBC.wav once" (or
// "looping"), "stop Effect BBC.wav", "release Effect BBC.wav"; the file is named without its
// folder. Install() makes platform::CreateSoundDevice return a device over this log.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/sound_device.h"

class SoundRecording {
 public:
  // The operations that raise SoundError: "open", "create", "play", "stop".
  std::set<std::string> failing;
  std::vector<std::string> log;
  int devicesOpened = 0;

  void Install() {
    platform::SetSoundDeviceFactory([this]() -> std::unique_ptr<platform::SoundDevice> {
      Check("open");
      ++devicesOpened;
      return std::make_unique<Device>(*this);
    });
  }
  static void Uninstall() { platform::SetSoundDeviceFactory({}); }

  void Check(const std::string& operation) const {
    if (failing.count(operation) != 0) throw platform::SoundError(operation + " fails");
  }

 private:
  static const char* ChannelName(platform::SoundChannel channel) {
    return channel == platform::SoundChannel::Effect ? "Effect" : "Background";
  }

  class Buffer final : public platform::SoundBuffer {
   public:
    Buffer(SoundRecording& rec, std::string name) : rec_(rec), name_(std::move(name)) {}
    ~Buffer() override { rec_.log.push_back("release " + name_); }
    void Play(bool looping) override {
      rec_.Check("play");
      rec_.log.push_back("play " + name_ + (looping ? " looping" : " once"));
      playing_ = true;
    }
    void Stop() override {
      rec_.Check("stop");
      rec_.log.push_back("stop " + name_);
      playing_ = false;
    }
    bool Playing() const override { return playing_; }

   private:
    SoundRecording& rec_;
    std::string name_;  // channel and file
    bool playing_ = false;
  };

  class Device final : public platform::SoundDevice {
   public:
    explicit Device(SoundRecording& rec) : rec_(rec) {}
    std::unique_ptr<platform::SoundBuffer> CreateSoundBufferFromFile(const std::string& path,
                                                                     platform::SoundChannel channel) override {
      rec_.Check("create");
      const std::string file = std::filesystem::path(path).filename().string();
      const std::string name = std::string(ChannelName(channel)) + " " + file;
      rec_.log.push_back("create " + name);
      return std::make_unique<Buffer>(rec_, name);
    }

   private:
    SoundRecording& rec_;
  };
};
