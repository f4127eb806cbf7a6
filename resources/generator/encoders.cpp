// Picture encoders: SDL_image for PNG and JPEG, SDL for BMP, our own writers for GIF and ICO.
#include "encoders.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <vector>

namespace resgen {
namespace {

using platform::Image;
using platform::Rgba;

constexpr int kJpegQuality = 94;

// The surface borrows the image's pixels instead of copying them, so the image must outlive it,
// and freeing the surface leaves the pixels alone. The const_cast is there because SDL takes a
// plain pointer; the callers only read. The result is null on failure, and the caller frees it.
SDL_Surface* Wrap(const Image& image) {
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(image.pixels.data()), image.width, image.height, 32,
                                            image.width * 4, SDL_PIXELFORMAT_ABGR8888);
}

// Replaces an existing file. If it can't be opened, the stream is already in a failed state, the
// write does nothing and the result is false.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Low byte first, as GIF and ICO both require: 300 becomes 0x2C, 0x01. Bits above the sixteenth
// are dropped.
void Put16(std::vector<std::uint8_t>& b, int v) {
  b.push_back(static_cast<std::uint8_t>(v & 255));
  b.push_back(static_cast<std::uint8_t>(v >> 8 & 255));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i) & 255));
}

// LZW codes packed least significant bit first into 255-byte sub-blocks.
class GifCodeWriter {
 public:
  // Keeps a reference, so the output vector must outlive the writer.
  explicit GifCodeWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // Places the code above the bits still waiting, then moves out whole bytes. Fewer than 8 bits
  // wait between calls, so a 9-bit code never overfills the accumulator. From empty, code 256
  // emits 0x00 and leaves a single 1 bit; code 5 then makes 11, emits 0x0B and leaves two zero
  // bits.
  void Put(int code, int bits) {
    accumulator_ |= static_cast<std::uint32_t>(code) << count_;
    count_ += bits;
    while (count_ >= 8) {
      block_.push_back(static_cast<std::uint8_t>(accumulator_ & 255));
      accumulator_ >>= 8;
      count_ -= 8;
      // A sub-block's length is stored in one byte, so it can't grow past 255.
      if (block_.size() == 255) Flush();
    }
  }
  // Call once, after the last code and before anything else is added to the output. Leftover bits
  // go out in a byte padded with zeros, and the zero length after the last block ends the image
  // data.
  void Finish() {
    if (count_ > 0) block_.push_back(static_cast<std::uint8_t>(accumulator_ & 255));
    Flush();
    out_.push_back(0);
  }

 private:
  void Flush() {
    // An empty block would be written as length zero, which readers take as the end of the data.
    if (block_.empty()) return;
    out_.push_back(static_cast<std::uint8_t>(block_.size()));
    out_.insert(out_.end(), block_.begin(), block_.end());
    block_.clear();
  }
  std::vector<std::uint8_t>& out_;
  std::vector<std::uint8_t> block_;
  std::uint32_t accumulator_ = 0;
  int count_ = 0;
};

// Up to 255 colours for the opaque pixels: the exact colours when there are few enough, else a
// median cut of the colour histogram (each box split at its pixel median along its widest channel).
std::vector<Rgba> GifPalette(const std::map<Rgba, std::uint64_t>& histogram) {
  std::vector<Rgba> palette;
  if (histogram.size() <= 255) {
    // The map is ordered by colour, so the palette order is the same on each run. An empty
    // histogram, from a fully transparent picture, gives an empty palette.
    for (const auto& entry : histogram) palette.push_back(entry.first);
    return palette;
  }
  struct Entry {
    int c[3];
    std::uint64_t n;
  };
  std::vector<Entry> entries;
  for (const auto& [colour, n] : histogram) {
    entries.push_back({{platform::RedOf(colour), platform::GreenOf(colour), platform::BlueOf(colour)}, n});
  }
  // A half-open range of entries. The boxes always divide the whole list without overlap, so
  // sorting inside one leaves the others intact.
  struct Box {
    std::size_t begin, end;
  };
  const auto range = [&](const Box& b, int ch) {
    int lo = 255, hi = 0;
    for (std::size_t i = b.begin; i < b.end; ++i) {
      lo = std::min(lo, entries[i].c[ch]);
      hi = std::max(hi, entries[i].c[ch]);
    }
    return hi - lo;
  };
  const auto weight = [&](const Box& b) {
    std::uint64_t n = 0;
    for (std::size_t i = b.begin; i < b.end; ++i) n += entries[i].n;
    return n;
  };
  std::vector<Box> boxes{{0, entries.size()}};
  while (boxes.size() < 255) {
    // The box to split: the largest spread times its share of the pixels (ties: the first).
    std::size_t best = boxes.size();
    double bestScore = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      // A box with a single colour can't be divided.
      if (boxes[i].end - boxes[i].begin < 2) continue;
      const int spread = std::max({range(boxes[i], 0), range(boxes[i], 1), range(boxes[i], 2)});
      // The square root softens the pixel count, so large flat areas don't take all the splits. A
      // spread of 100 over 400 pixels scores 2000 and beats a spread of 30 over 2500 pixels, which
      // scores 1500.
      const double score = spread * std::sqrt(static_cast<double>(weight(boxes[i])));
      if (score > bestScore) {
        bestScore = score;
        best = i;
      }
    }
    if (best == boxes.size()) break;
    // A copy, because the slot is overwritten below and push_back may move the vector's storage.
    Box b = boxes[best];
    int ch = 0;
    for (int c = 1; c < 3; ++c)
      if (range(b, c) > range(b, ch)) ch = c;
    // A stable sort keeps the order of entries with equal channel values fixed, so the output is
    // reproducible.
    std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(b.begin), entries.begin() + static_cast<std::ptrdiff_t>(b.end),
                     [ch](const Entry& x, const Entry& y) { return x.c[ch] < y.c[ch]; });
    // Colours go to the lower side while their pixels fit in half the weight. Counts 2, 3, 4, 1
    // have a half of 5, so the cut falls after the second colour.
    const std::uint64_t half = weight(b) / 2;
    std::uint64_t sum = 0;
    std::size_t cut = b.begin;
    while (cut < b.end - 1 && sum + entries[cut].n <= half) sum += entries[cut++].n;
    // When the first colour alone outweighs half, it still gets its own side. With the loop's stop
    // at end - 1, neither side is ever empty.
    if (cut == b.begin) ++cut;
    boxes[best] = {b.begin, cut};
    boxes.push_back({cut, b.end});
  }
  // Each box becomes the mean of its colours weighted by pixels: red 10 on three pixels and 20 on
  // one gives 12.5, rounded to 13. No box is empty, so n is never zero.
  for (const Box& b : boxes) {
    double r = 0, g = 0, bl = 0, n = 0;
    for (std::size_t i = b.begin; i < b.end; ++i) {
      r += entries[i].c[0] * static_cast<double>(entries[i].n);
      g += entries[i].c[1] * static_cast<double>(entries[i].n);
      bl += entries[i].c[2] * static_cast<double>(entries[i].n);
      n += static_cast<double>(entries[i].n);
    }
    palette.push_back(platform::MakeRgba(static_cast<int>(std::lround(r / n)), static_cast<int>(std::lround(g / n)),
                                         static_cast<int>(std::lround(bl / n))));
  }
  return palette;
}

}  // namespace

bool WritePng(const Image& image, const std::string& path) { return platform::SavePng(image, path); }

bool WriteJpeg(const Image& image, const std::string& path) {
  SDL_Surface* s = Wrap(image);
  if (s == nullptr) return false;
  const bool ok = IMG_SaveJPG(s, path.c_str(), kJpegQuality) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// Converts to 24-bit first, which drops alpha. Each step runs only if the one before gave a
// surface, and both surfaces are freed on every path.
bool WriteBmp(const Image& image, const std::string& path) {
  SDL_Surface* s = Wrap(image);
  SDL_Surface* rgb = s != nullptr ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_BGR24, 0) : nullptr;
  const bool ok = rgb != nullptr && SDL_SaveBMP(rgb, path.c_str()) == 0;
  if (rgb != nullptr) SDL_FreeSurface(rgb);
  if (s != nullptr) SDL_FreeSurface(s);
  return ok;
}

bool WriteGif(const Image& image, const std::string& path) {
  // Palette: index 0 is the transparent colour.
  std::map<Rgba, std::uint64_t> histogram;
  bool transparent = false;
  for (Rgba p : image.pixels) {
    // GIF has no partial alpha, so a pixel is either transparent or opaque. The threshold must
    // match the one in indexOf, or pixels would be looked up that the palette never counted.
    if (platform::AlphaOf(p) < 128) {
      transparent = true;
      continue;
    }
    // Without the alpha bits, one colour at alpha 200 and at 255 counts as a single entry.
    ++histogram[p & 0xFFFFFFu];
  }
  std::vector<Rgba> palette{0};
  for (Rgba c : GifPalette(histogram)) palette.push_back(c);
  // Remembers each colour's index, so the palette is searched once per distinct colour and not
  // once per pixel.
  std::map<Rgba, int> nearest;
  const auto indexOf = [&](Rgba p) {
    if (platform::AlphaOf(p) < 128) return 0;
    const Rgba key = p & 0xFFFFFFu;
    const auto found = nearest.find(key);
    if (found != nearest.end()) return found->second;
    int best = 1;
    long bestD = -1;
    for (std::size_t i = 1; i < palette.size(); ++i) {
      const long dr = platform::RedOf(p) - platform::RedOf(palette[i]), dg = platform::GreenOf(p) - platform::GreenOf(palette[i]),
                 db = platform::BlueOf(p) - platform::BlueOf(palette[i]);
      // Weighted squared distance in which green counts most: a difference of 10 costs 400 in
      // green, 300 in red and 200 in blue. An exact match costs 0, and ties keep the lower index.
      const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
      if (bestD < 0 || d < bestD) {
        bestD = d;
        best = static_cast<int>(i);
      }
    }
    nearest.emplace(key, best);
    return best;
  };

  std::vector<std::uint8_t> out{'G', 'I', 'F', '8', '9', 'a'};
  Put16(out, image.width);
  Put16(out, image.height);
  out.push_back(0xF7);  // global colour table of 256 entries
  out.push_back(0);
  out.push_back(0);
  // The header promises 256 entries, so unused ones are filled with black to keep the following
  // blocks in place.
  for (int i = 0; i < 256; ++i) {
    const Rgba c = i < static_cast<int>(palette.size()) ? palette[static_cast<std::size_t>(i)] : 0;
    out.push_back(static_cast<std::uint8_t>(platform::RedOf(c)));
    out.push_back(static_cast<std::uint8_t>(platform::GreenOf(c)));
    out.push_back(static_cast<std::uint8_t>(platform::BlueOf(c)));
  }
  // This block has to come before the image it applies to. It makes index 0 transparent and is
  // left out when no pixel needs it.
  if (transparent) {
    for (int b : {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00}) out.push_back(static_cast<std::uint8_t>(b));
  }
  out.push_back(0x2C);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, image.width);
  Put16(out, image.height);
  out.push_back(0);
  // Literal codes only, with a clear code before the table would need 10-bit codes.
  constexpr int kMinCodeSize = 8, kClear = 256, kEnd = 257, kCodeBits = 9, kLiteralsPerClear = 250;
  out.push_back(kMinCodeSize);
  GifCodeWriter codes(out);
  // Starts at the limit so that the stream opens with a clear code. A reader's table begins to
  // grow at code 258 and gains an entry for each literal after the first, so 250 literals end at
  // 506, below the 512 where codes would widen to 10 bits.
  int sinceClear = kLiteralsPerClear;
  for (Rgba p : image.pixels) {
    if (sinceClear == kLiteralsPerClear) {
      codes.Put(kClear, kCodeBits);
      sinceClear = 0;
    }
    codes.Put(indexOf(p), kCodeBits);
    ++sinceClear;
  }
  codes.Put(kEnd, kCodeBits);
  codes.Finish();
  out.push_back(0x3B);
  return WriteBytes(path, out);
}

bool WriteIco(const Image& image, const std::string& path) {
  const int w = image.width, h = image.height;
  // The mask has one bit per pixel, with rows padded to 4 bytes: a width of 48 gives 8 bytes.
  const int maskRow = ((w + 31) / 32) * 4;
  // Header, pixels and mask together: 32 by 32 gives 40 + 4096 + 128 = 4264.
  const std::uint32_t size = 40 + static_cast<std::uint32_t>(w * h * 4 + maskRow * h);
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);  // icon
  Put16(out, 1);  // one picture
  // The size field is one byte, and the format writes 256 as 0.
  out.push_back(static_cast<std::uint8_t>(w >= 256 ? 0 : w));
  out.push_back(static_cast<std::uint8_t>(h >= 256 ? 0 : h));
  out.push_back(0);
  out.push_back(0);
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, size);
  // Where the picture data starts: 6 bytes of file header plus one 16-byte directory entry.
  Put32(out, 22);
  // BITMAPINFOHEADER; the height counts the picture and its mask.
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(h * 2));
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  // Rows go from the bottom up, as a positive bitmap height means; the mask below must follow the
  // same order.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Rgba p = image.At(x, y);
      out.push_back(static_cast<std::uint8_t>(platform::BlueOf(p)));
      out.push_back(static_cast<std::uint8_t>(platform::GreenOf(p)));
      out.push_back(static_cast<std::uint8_t>(platform::RedOf(p)));
      out.push_back(static_cast<std::uint8_t>(platform::AlphaOf(p)));
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(maskRow), 0);
    for (int x = 0; x < w; ++x) {
      // A set bit marks a transparent pixel, with the leftmost in the highest bit: x = 10 sets
      // 0x20 in byte 1.
      if (platform::AlphaOf(image.At(x, y)) < 128) row[static_cast<std::size_t>(x / 8)] |= 0x80 >> (x % 8);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return WriteBytes(path, out);
}


// The extension must match exactly, in lower case and without a dot. An unknown one returns false
// and writes nothing.
bool WritePicture(const platform::Image& image, const std::string& extension, const std::string& path) {
  if (extension == "jpg") return WriteJpeg(image, path);
  if (extension == "bmp") return WriteBmp(image, path);
  if (extension == "gif") return WriteGif(image, path);
  if (extension == "png") return WritePng(image, path);
  if (extension == "ico") return WriteIco(image, path);
  return false;
}

}  // namespace resgen
