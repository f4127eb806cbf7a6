// The settings panel: sounds, music and cloth, held as the places of three dots until Apply.
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>

#include "engine/frame_renderer.h"
#include "engine/scene_loading.h"
#include "engine/scene_objects.h"
#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "platform/gfx/device.h"
#include "support/sound.h"
#include "window/background_track.h"
#include "window/panel_hit.h"
#include "window/sprite_panels.h"

namespace {

// Offsets from the panel's place.
struct Offset {
  double x, y;
};

// A choice area (edges included) and where it puts its dot.
struct ChoiceArea {
  double left, right, top, bottom;
  std::size_t mark;
  Offset dot;
};

constexpr Offset kSoundOn{114, 59}, kSoundOff{166, 59};
constexpr Offset kMusicOn{114, 89}, kMusicOff{166, 89};
constexpr Offset kClothBlue{59, 153}, kClothRed{113, 153}, kClothGreen{167, 153};

constexpr std::array<ChoiceArea, 7> kChoiceAreas = {{
    {108, 148, 52, 71, 0, kSoundOn},
    {163, 203, 59, 77, 0, kSoundOff},
    {108, 148, 83, 101, 1, kMusicOn},
    {163, 203, 89, 107, 1, kMusicOff},
    {51, 91, 152, 170, 2, kClothBlue},
    {107, 147, 152, 170, 2, kClothRed},
    {163, 203, 152, 170, 2, kClothGreen},
}};

// The cloth pictures (JPEG) of the three cloth dots, and the table style each one is.
struct Cloth {
  Offset dot;
  int jpeg;
  std::int16_t style;
};
constexpr std::array<Cloth, 3> kCloths = {{{kClothBlue, 202, 1}, {kClothRed, 203, 2}, {kClothGreen, 201, 0}}};

constexpr std::size_t kSoundDot = 0, kMusicDot = 1, kClothDot = 2;
constexpr std::size_t kRecord = 3, kApply = 5, kCancel = 6;
// The track choices 1..3 are SoundPaths 4..6.
constexpr int kFirstTrackPath = 3;

bool DotAt(std::size_t mark, Offset offset) {
  return StandsAt(SettingsMarks[mark], OnPanel(SettingsPanel, offset.x, offset.y));
}

// Apply: the dots' places, compared exactly with the places of the choices.
void ApplySettings() {
  SoundOn = DotAt(kSoundDot, kSoundOn) ? -1 : 0;
  if (DotAt(kMusicDot, kMusicOn)) {
    MusicOn = -1;
    Randomize();
    const int track = ChooseBackgroundTrack();
    PlayBackSound(SoundPaths[static_cast<std::size_t>(track + kFirstTrackPath)], -1);
    SetSoundVolume(FullSoundVolume);
  } else {
    MusicOn = 0;
    StopBackSound();
  }
  for (const Cloth& cloth : kCloths) {
    if (!DotAt(kClothDot, cloth.dot)) continue;
    // A cloth picture that is missing, or that the device cannot take, leaves the cloth as it
    // is. The style chosen stays, so that a rebuilt device draws the same cloth.
    const std::span<const std::uint8_t> picture = ScenePicture("JPEG", cloth.jpeg);
    if (picture.empty() || !Table) continue;
    try {
      Table->SetTableTex(picture);
      TableStyle = cloth.style;
    } catch (const platform::gfx::Error& e) {
      std::fprintf(stderr, "zekal8: the cloth chosen cannot be shown: %s\n", e.what());
    }
  }
  RenderFrame();
  SettingsPanel.Visible(false);
}

}  // namespace

void SettingsPanelPress(float X, float Y) {
  if (!SettingsPanel.Visible()) return;
  const Vec2 t = SettingsPanel.Translate();
  // A choice moves its dot.
  for (const ChoiceArea& area : kChoiceAreas) {
    if (t.x + area.left <= X && X <= t.x + area.right && t.y + area.top <= Y && Y <= t.y + area.bottom) {
      const Vec2 dot = OnPanel(SettingsPanel, area.dot.x, area.dot.y);
      SettingsMarks[area.mark].SetSpriteTranslate(dot.x, dot.y);
    }
  }
  // Cancel: the dots stay where they are, so the panel shows the same choices next time.
  if (SettingsMarks[kCancel].UnderCursor(X, Y)) {
    SettingsPanel.Visible(false);
    for (Cls_Sprite& mark : SettingsMarks) mark.Visible(false);
  }
  // Apply takes the choices the dots mark.
  if (SettingsMarks[kApply].UnderCursor(X, Y)) ApplySettings();
  // Record and play do nothing.
}

void SettingsPanelHover(float X, float Y) {
  for (std::size_t k = kRecord; k <= kCancel; ++k) SettingsMarks[k].Visible(!SettingsMarks[k].UnderCursor(X, Y));
}
