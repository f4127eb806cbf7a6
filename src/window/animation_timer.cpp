// The animation timer's tick.
#include "window/animation_timer.h"

#include <algorithm>
#include <array>

#include "engine/scene_sprites.h"
#include "shared/game_state.h"
#include "shared/screen_scale.h"
#include "shared/window_state.h"
#include "support/sound.h"
#include "window/main_form.h"
#include "window/power_panel.h"

namespace {

constexpr std::int16_t kTickWrap = 1000;

// Pocket animations: 11 frames of 80 x 80 on a sheet of two rows, six cells in the first.
constexpr std::uint8_t kLastFrame = 11, kFirstFrameOfSecondRow = 7;
constexpr std::int32_t kCell = 80;
// Where each pocket's sprite stands, in view pixels of the design (scaled), in pocket order.
constexpr std::array<float, 6> kPocketX = {2, 473, 944, 944, 473, 2};
constexpr std::array<float, 6> kPocketY = {480, 488, 480, -2, -10, -2};

// The shot-clock bar: 336 x 15 design pixels, 0.84 of a pixel per tick of the 400.
constexpr double kBarWidth = 336, kBarHeight = 15, kPixelsPerTick = 0.84;

// What the cue panel's last repaint painted from, and the panel's paint count after it. A
// repaint from the same pictures and values over a panel that nothing touched since gives the
// same pixels, so it is skipped: an idle table costs no painting.
struct CuePanelLook {
  bool whole = false;  // the whole panel was repainted, not only the fan frame
  platform::Picture full, marker, fan;
  float markerX = 0, markerY = 0, scaleX = 0, scaleY = 0;
  std::int16_t elevation = 0;
  std::array<float, 8> fanRects{};  // where the elevation's fan frame goes and comes from
  std::uint64_t paints = 0;
  bool known = false;

  bool operator==(const CuePanelLook&) const = default;
};
CuePanelLook g_lastCuePanel;

CuePanelLook CurrentCuePanelLook(bool whole) {
  CuePanelLook look;
  look.whole = whole;
  look.full = PowerBarFull;
  look.marker = SpinMarkerPicture;
  look.fan = FanPicture;
  look.markerX = SpinMarkerX;
  look.markerY = SpinMarkerY;
  look.scaleX = ScaleX;
  look.scaleY = ScaleY;
  look.elevation = CueElevation;
  const auto k = static_cast<std::size_t>(std::clamp<std::int16_t>(CueElevation, 0, 16));
  const platform::RectF& d = FanDstRects[k];
  const platform::RectF& r = FanSrcRects[k];
  look.fanRects = {d.x, d.y, d.w, d.h, r.x, r.y, r.w, r.h};
  look.paints = MainForm().picPower.PaintCount();
  look.known = true;
  return look;
}

// The cue panel: the power swing, or the whole panel repainted where a state asks for it, then
// the fan.
void PaintCuePanel() {
  if (PowerCharging) {
    StepPowerSwing();
    PaintFanFrame();
    g_lastCuePanel.known = false;
    return;
  }
  const bool byState = GameState == 5 || GameState == 13 || GameState == 6 || GameState == 7;
  const bool whole = byState || CueSettingsEnabled == 1;
  if (CurrentCuePanelLook(whole) == g_lastCuePanel) return;
  if (byState) {
    PaintWholePanel();
    PaintSpinMarker();
  }
  if (CueSettingsEnabled == 1) {
    PaintWholePanel();
    PaintSpinMarker();
  }
  PaintFanFrame();
  g_lastCuePanel = CurrentCuePanelLook(whole);
}

// Each running pocket animation shows its next frame; the others are hidden.
void AnimatePockets() {
  for (std::size_t i = 0; i < PocketSprites.size(); ++i) {
    std::uint8_t& f = PocketAnimFrame[i];
    Cls_Sprite& sprite = PocketSprites[i];
    if (f >= 1 && f <= kLastFrame) {
      Rect& r = PocketAnimRect[i];
      if (f < kFirstFrameOfSecondRow) {
        r = Rect{(f - 1) * kCell, 0, (f - 1) * kCell + kCell, kCell};
      } else {
        r = Rect{(f - kFirstFrameOfSecondRow) * kCell, kCell, (f - kFirstFrameOfSecondRow) * kCell + kCell, 2 * kCell};
      }
      sprite.SetSpriteRect(r.Left, r.Top, r.Right, r.Bottom);
      sprite.SetSpriteTranslate(kPocketX[i] * ScaleX, kPocketY[i] * ScaleY);
      sprite.Visible(true);
      ++f;
    } else if (sprite.Visible()) {
      sprite.Visible(false);
    }
  }
}

// Paints a part of one bar picture: source in picture pixels, destination x and width in bar
// pixels of the design, scaled.
void PaintBar(const platform::Picture& picture, double sourceX, double width, double destinationX) {
  MainForm().PicTime.PaintPicture(picture, static_cast<float>(destinationX * ScaleX), 0,
                                  static_cast<float>(width * ScaleX), static_cast<float>(kBarHeight * ScaleY),
                                  static_cast<float>(sourceX), 0, static_cast<float>(width),
                                  static_cast<float>(kBarHeight));
}

// What the shot-clock bar's last repaint painted: the ticks left and used, the side, the two
// pictures and the bar's paint count after it. The bar as it stands needs no repaint while the
// look is the same.
using ClockBarLook = std::array<std::int64_t, 6>;
ClockBarLook g_lastClockBar{};

ClockBarLook CurrentClockBarLook() {
  const platform::PictureBox& bar = MainForm().PicTime;
  return {ShotClockTicks - AimTicks, AimTicks, GameState == 15, static_cast<std::int64_t>(ClockBarFull.Handle()),
          static_cast<std::int64_t>(ClockBarEmpty.Handle()), static_cast<std::int64_t>(bar.PaintCount())};
}

// The shot clock; the bar empties from the left on the own turn and from the right on
// the opponent's (state 15).
void PaintClockBar() {
  platform::PictureBox& bar = MainForm().PicTime;
  const int left = ShotClockTicks - AimTicks;  // ticks left
  const int used = AimTicks;
  if (!bar.Visible) bar.Visible = true;
  if (CurrentClockBarLook() == g_lastClockBar) return;
  const double leftWidth = left * kPixelsPerTick, usedWidth = used * kPixelsPerTick;
  if (left == ShotClockTicks) {
    PaintBar(ClockBarFull, 0, kBarWidth, 0);
  } else if (left == 0) {
    PaintBar(ClockBarEmpty, 0, kBarWidth, 0);
  } else if (GameState != 15) {
    PaintBar(ClockBarEmpty, 0, usedWidth, 0);
    PaintBar(ClockBarFull, usedWidth, leftWidth, usedWidth);
  } else {
    PaintBar(ClockBarFull, 0, leftWidth, 0);
    PaintBar(ClockBarEmpty, leftWidth, usedWidth, leftWidth);
  }
  g_lastClockBar = CurrentClockBarLook();
}

// The four sound requests a tick plays.
std::array<std::int16_t*, 4> SoundRequests() {
  return {&BallHitSoundReq, &CushionHitSoundReq, &PocketSoundReq, &CueHitSoundReq};
}

// Each raised sound request, in order, is cleared and played; a play replaces the effect
// before it, so the last one of a tick is heard. With effects off they are dropped.
void PlaySoundRequests() {
  const std::array<std::int16_t*, 4> requests = SoundRequests();
  for (std::size_t k = 0; k < 4; ++k) {
    if (!*requests[k]) continue;
    *requests[k] = 0;
    if (SoundOn) {
      PlayEffectSound(SoundPaths[k], 0);
      SetSoundVolume(FullSoundVolume);
    }
  }
}

}  // namespace

void timerAnimation_Timer() {
  // The tick count wraps at 1000.
  ++AnimTickCount;
  if (AnimTickCount == kTickWrap) AnimTickCount = 0;
  // The cue panel, the pockets on every other tick, the shot clock and the sounds.
  PaintCuePanel();
  if (AnimTickCount % 2 == 0) AnimatePockets();
  PaintClockBar();
  PlaySoundRequests();
}

bool AnimationHasWork() {
  if (PowerCharging) return true;
  for (std::size_t i = 0; i < PocketSprites.size(); ++i) {
    if ((PocketAnimFrame[i] >= 1 && PocketAnimFrame[i] <= kLastFrame) || PocketSprites[i].Visible()) return true;
  }
  for (const std::int16_t* request : SoundRequests()) {
    if (*request != 0) return true;
  }
  const bool byState = GameState == 5 || GameState == 13 || GameState == 6 || GameState == 7;
  if (CurrentCuePanelLook(byState || CueSettingsEnabled == 1) != g_lastCuePanel) return true;
  return !MainForm().PicTime.Visible || CurrentClockBarLook() != g_lastClockBar;
}
