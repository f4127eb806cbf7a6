// The program's embedded pictures, decoded once per test process, and colour comparisons.
#pragma once

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "platform/ui/picture.h"
#include "support/resource_pictures.h"

// The decoded picture of (type, id); an empty image when it is missing or does not decode.
inline const platform::Image& Decoded(const std::string& type, int id) {
  static std::map<std::pair<std::string, int>, platform::Image> cache;
  const auto key = std::make_pair(type, id);
  auto it = cache.find(key);
  if (it == cache.end()) {
    const platform::Picture picture = platform::LoadPictureFromMemory(ResourceData(type, id));
    it = cache.emplace(key, picture ? picture.Pixels() : platform::Image{}).first;
  }
  return it->second;
}

// The largest difference of the colour channels (and of alpha when both are given).
inline int ColourDistance(platform::Rgba a, platform::Rgba b, bool alpha = false) {
  int d = std::max({std::abs(platform::RedOf(a) - platform::RedOf(b)), std::abs(platform::GreenOf(a) - platform::GreenOf(b)),
                    std::abs(platform::BlueOf(a) - platform::BlueOf(b))});
  if (alpha) d = std::max(d, std::abs(platform::AlphaOf(a) - platform::AlphaOf(b)));
  return d;
}

inline double Brightness(platform::Rgba c) {
  return 0.299 * platform::RedOf(c) + 0.587 * platform::GreenOf(c) + 0.114 * platform::BlueOf(c);
}

// How far the colour is from grey: the spread of its channels.
inline int Saturation(platform::Rgba c) {
  return std::max({platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)}) -
         std::min({platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)});
}

// Encodings keep colours within this many steps per channel (JPEG at its quality, GIF's palette).
inline constexpr int kEncodingTolerance = 28;
