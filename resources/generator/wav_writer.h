// 16-bit PCM wav files, mono.
#pragma once

#include <string>
#include <vector>

namespace resgen {

// Writes the samples (-1..1, clipped) as a mono 16-bit PCM wav file at the sample rate; false
// when the file cannot be written.
bool WriteWav16(const std::string& path, int sampleRate, const std::vector<float>& samples);

}  // namespace resgen
