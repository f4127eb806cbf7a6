// TTF fonts, opened once per pixel size and style.
#include "platform/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

#include "platform/text/utf8.h"
#include "platform/ui/paint.h"

namespace platform {
namespace {

// Measures, wraps and draws text with one font file, whatever face name the font carries.
// Measuring and rendering go through OpenFont, which starts SDL_ttf when needed and keeps opened
// fonts in a cache. A caption is split into lines, and each line is rendered as white glyphs,
// tinted with the text colour and blended into the destination inside the clip rectangle.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// 10 points give 13.33, rounded to 13 pixels; the lower bound of 1 covers zero and tiny sizes.
int PixelSize(float points) { return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))); }

// The cache owns the returned font, so callers must not close it. Its key is pixel size and style;
// the face name plays no part, and two point sizes that round to the same pixel size share one
// font.
TTF_Font* OpenFont(const Font& font) {
  static std::map<std::tuple<int, int>, TTF_Font*> cache;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) throw UiError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  int style = TTF_STYLE_NORMAL;
  if (font.Bold) style |= TTF_STYLE_BOLD;
  if (font.Italic) style |= TTF_STYLE_ITALIC;
  if (font.Underline) style |= TTF_STYLE_UNDERLINE;
  const auto key = std::make_tuple(PixelSize(font.Size), style);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (!std::filesystem::exists(kFontFile)) {
    throw UiError(std::string("font file missing: ") + kFontFile + " (install fonts-wqy-microhei)");
  }
  TTF_Font* f = TTF_OpenFont(kFontFile, std::get<0>(key));
  if (f == nullptr) throw UiError(std::string("cannot open font ") + kFontFile + ": " + TTF_GetError());
  TTF_SetFontStyle(f, style);
  cache.emplace(key, f);
  return f;
}

// The size is in bytes, so in UTF-8 every non-ASCII character counts as wide, accented Latin
// letters included, and a line may break on either side of it.
bool IsWide(const std::string& ch) { return ch.size() > 1; }

}  // namespace

std::string FontFilePath() { return kFontFile; }

int LineHeight(const Font& font) { return TTF_FontLineSkip(OpenFont(font)); }

int TextWidth(const Font& font, const std::string& utf8) {
  if (utf8.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(OpenFont(font), utf8.c_str(), &w, &h);
  return w;
}

std::vector<std::string> WrapText(const Font& font, const std::string& utf8, int width) {
  std::vector<std::string> lines;
  std::string line;
  const std::vector<std::string> chars = SplitChars(utf8);
  std::size_t i = 0;
  while (i < chars.size()) {
    if (chars[i] == "\r") {
      ++i;
      continue;
    }
    if (chars[i] == "\n") {
      lines.push_back(line);
      line.clear();
      ++i;
      continue;
    }
    // The next unit: a word of single-byte characters with its trailing blank, or one wide character.
    std::string unit;
    std::size_t j = i;
    if (IsWide(chars[j])) {
      unit = chars[j++];
    } else {
      while (j < chars.size() && !IsWide(chars[j]) && chars[j] != "\n" && chars[j] != " ") unit += chars[j++];
      if (j < chars.size() && chars[j] == " ") unit += chars[j++];
    }
    // A unit that does not fit behind existing text falls through to the push below without moving
    // i, so it is read again against an empty line.
    if (line.empty() || TextWidth(font, line + unit) <= width) {
      if (!line.empty() || TextWidth(font, unit) <= width) {
        line += unit;
        i = j;
        continue;
      }
      // A unit wider than a whole line: put as many characters as fit.
      std::string part;
      while (i < j && (part.empty() || TextWidth(font, part + chars[i]) <= width)) part += chars[i++];
      lines.push_back(part);
      continue;
    }
    lines.push_back(line);
    line.clear();
  }
  // An empty caption still yields one empty line, while a final line break adds none: "a\n" gives
  // just "a".
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

Image RenderTextLine(const Font& font, const std::string& utf8) {
  if (utf8.empty()) return {};
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended(OpenFont(font), utf8.c_str(), white);
  if (s == nullptr) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (rgba == nullptr) return {};
  Image glyphs(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int py = 0; py < rgba->h; ++py) {
    // Rows are stepped by pitch, in bytes, because SDL may pad them beyond w pixels.
    const auto* row = reinterpret_cast<const Rgba*>(static_cast<const std::uint8_t*>(rgba->pixels) + py * rgba->pitch);
    for (int px = 0; px < rgba->w; ++px) glyphs.At(px, py) = MakeRgba(255, 255, 255, AlphaOf(row[px]));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return glyphs;
}

void DrawTextLine(Image& dst, const Font& font, const std::string& utf8, int x, int y, Rgba color, int clipX,
                  int clipY, int clipW, int clipH) {
  Image glyphs = RenderTextLine(font, utf8);
  for (Rgba& p : glyphs.pixels) {
    // The two alphas multiply: coverage 128 with a colour alpha of 128 gives 16384 / 255 = 64.
    const int coverage = AlphaOf(p) * AlphaOf(color) / 255;
    p = (color & 0x00FFFFFFu) | static_cast<Rgba>(coverage) << 24;
  }
  BlendImage(dst, glyphs, x, y, clipX, clipY, clipW, clipH);
}

void DrawCaption(Image& dst, const Font& font, const std::string& utf8, int x, int y, int w, int h, Rgba color,
                 int alignment, bool wrap, int clipX, int clipY, int clipW, int clipH) {
  const int cx0 = std::max(x, clipX), cy0 = std::max(y, clipY);
  const int cx1 = std::min(x + w, clipX + clipW), cy1 = std::min(y + h, clipY + clipH);
  if (cx0 >= cx1 || cy0 >= cy1) return;
  const std::vector<std::string> lines = wrap ? WrapText(font, utf8, w) : std::vector<std::string>{utf8};
  const int lineHeight = LineHeight(font);
  int top = y;
  for (const std::string& line : lines) {
    // Only lines starting below the rectangle are dropped; one that starts inside and runs over
    // the edge is drawn and clipped.
    if (top >= y + h) break;
    const int tw = TextWidth(font, line);
    int left = x;
    if (alignment == vbRightJustify) left = x + w - tw;
    // A 40-pixel line in a 100-pixel box starts 30 pixels in. A line wider than the box gets a
    // negative offset and is clipped on both sides.
    if (alignment == vbCenter) left = x + (w - tw) / 2;
    DrawTextLine(dst, font, line, left, top, color, cx0, cy0, cx1 - cx0, cy1 - cy0);
    top += lineHeight;
  }
}

}  // namespace platform
