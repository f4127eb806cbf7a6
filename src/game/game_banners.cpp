// Banners, combo pictures and the drawing wait.
#include "game/game_banners.h"

#include "engine/frame_renderer.h"
#include "engine/scene_sprites.h"
#include "platform/events/clock.h"
#include "platform/events/event_pump.h"

namespace {

// Cuts the banner and combo sheets into source rectangles, and shows one by giving it to its
// sprite, making the sprite visible and drawing frames until the time is up.
constexpr std::int16_t kBannerMs = 1000;

constexpr std::array<Rect, BannerRowCount> MakeBannerRows() {
  std::array<Rect, BannerRowCount> rows{};
  for (int n = 1; n <= BannerRowCount; ++n) rows[n - 1] = Rect{0, 50 * (n - 1), 240, 50 * n};
  return rows;
}

constexpr std::array<Rect, ComboCellCount> MakeComboCells() {
  std::array<Rect, ComboCellCount> cells{};
  for (int n = 1; n <= ComboCellCount; ++n) {
    // Cells 1 to 4 fill the upper row and 5 to 8 the lower: n = 6 gives left 140, top 120, right
    // 280, bottom 240.
    cells[n - 1] = n <= 4 ? Rect{140 * (n - 1), 0, 140 * n, 120} : Rect{140 * (n - 5), 120, 140 * (n - 4), 240};
  }
  return cells;
}

void ShowForABannerTime(Cls_Sprite& sprite, const Rect& source) {
  sprite.SetSpriteRect(source.Left, source.Top, source.Right, source.Bottom);
  sprite.Visible(true);
  // The events run during this wait may request a rewind, so the outcome handling checks for one
  // after each picture.
  WaitMs(kBannerMs);
  sprite.Visible(false);
}

}  // namespace

const std::array<Rect, BannerRowCount> BannerRows = MakeBannerRows();
const std::array<Rect, ComboCellCount> ComboCells = MakeComboCells();

void ShowGameBanner(std::uint8_t kind, std::uint8_t n) {
  if (kind == BannerKindRow && n >= 1 && n <= BannerRowCount) ShowForABannerTime(BannerSprite, BannerRows[n - 1]);
  if (kind == BannerKindCombo && n >= 1 && n <= ComboCellCount) ShowForABannerTime(ComboSprite, ComboCells[n - 1]);
}

void WaitMs(std::int16_t ms) {
  const platform::Millis start = platform::NowMs();
  while (platform::NowMs() - start < ms) {
    RenderFrame();
    platform::DoEvents();
  }
}
