// The canonical 44-byte RIFF header followed by little-endian 16-bit samples.
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace resgen {
namespace {

// The whole file is built in one string, header first, and written in a single call. The two
// helpers split numbers by shifting, so the byte order does not depend on the machine: 0x1234 goes
// out as 0x34, 0x12.
void PutU16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

bool WriteWav16(const std::string& path, int sampleRate, const std::vector<float>& samples) {
  constexpr std::uint16_t kChannels = 1;
  constexpr std::uint16_t kBits = 16;
  constexpr std::uint16_t kBlockAlign = kChannels * kBits / 8;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts everything after this field: the 36 header bytes still to come plus the samples. With
  // no samples the file is the header alone.
  PutU32(out, 36 + dataBytes);
  out += "WAVE";
  out += "fmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, kChannels);
  PutU32(out, static_cast<std::uint32_t>(sampleRate));
  PutU32(out, static_cast<std::uint32_t>(sampleRate) * kBlockAlign);
  PutU16(out, kBlockAlign);
  PutU16(out, kBits);
  out += "data";
  PutU32(out, dataBytes);
  for (float s : samples) {
    const float clipped = std::clamp(s, -1.0f, 1.0f);
    // Full scale is symmetric: 1 gives 32767, -1 gives -32767, and 0.5 rounds to 16384.
    const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
    PutU16(out, static_cast<std::uint16_t>(value));
  }

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  // A failed open leaves the stream in error, so the write does nothing and this yields false.
  return static_cast<bool>(file);
}

}  // namespace resgen
