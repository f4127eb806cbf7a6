// The scene's loading: table, balls, cue and every other sprite in their loading order.
#include "engine/scene_loading.h"

#include <vector>

#include "engine/ball_drawing.h"
#include "engine/render_device.h"
#include "engine/scene_objects.h"
#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "shared/screen_scale.h"
#include "support/design_pictures.h"
#include "support/resource_pictures.h"

namespace {

PictureSource g_source;

// One sprite of the loading table and its picture.
struct SpritePicture {
  Cls_Sprite* sprite;
  int png;
};

// Every sprite but the cue, in loading order.
std::vector<SpritePicture> LoadingOrder() {
  std::vector<SpritePicture> order;
  for (Cls_Sprite& s : PocketSprites) order.push_back({&s, 125});
  order.push_back({&BannerSprite, 121});
  order.push_back({&ComboSprite, 119});
  order.push_back({&ResultsPanel, 124});
  order.push_back({&SettingsPanel, 127});
  for (int i = 0; i < 3; ++i) order.push_back({&SettingsMarks[static_cast<std::size_t>(i)], 128});
  order.push_back({&SettingsMarks[3], 131});
  order.push_back({&SettingsMarks[4], 130});
  order.push_back({&SettingsMarks[5], 129});
  order.push_back({&SettingsMarks[6], 126});
  order.push_back({&QuitPanel, 132});
  order.push_back({&QuitButtons[0], 136});
  order.push_back({&QuitButtons[1], 134});
  order.push_back({&HistoryPanel, 123});
  order.push_back({&GameStartSprite, 122});
  order.push_back({&GuideLineSprite, 138});
  order.push_back({&GhostBallSprite, 139});
  order.push_back({&RatePanel, 185});
  order.push_back({&RateButtons[0], 160});
  for (int i = 1; i <= 6; ++i) order.push_back({&RateButtons[static_cast<std::size_t>(i)], 160 + i});
  for (int i = 0; i < 10; ++i) order.push_back({&RateOptions[static_cast<std::size_t>(i)], 167 + i});
  for (int i = 0; i < 3; ++i) order.push_back({&RatePrompts[static_cast<std::size_t>(i)], 182 + i});
  return order;
}

// The cue stick's picture.
constexpr int kCuePicture = 120;

}  // namespace

std::span<const std::uint8_t> ScenePicture(const char* type, int id) {
  return g_source ? g_source(type, id) : ResourceData(type, id);
}

void SetScenePictureSource(PictureSource source) { g_source = std::move(source); }

void LoadGameResources() {
  platform::gfx::Device* device = Device.get();
  // The cloth and the balls with their meshes and textures.
  Table->Create(TableWidth, TableHeight, device);
  BallSetDrawing.Create(*BallSet, device);
  // The cue lies horizontally to the left of the cue ball, its tip BallRadius from the centre.
  const std::span<const std::uint8_t> cue = ScenePicture("PNG", kCuePicture);
  if (!cue.empty()) CueSprite.Setup(cue, 0, 0, CueSpriteLength, CueSpriteHeight, 0xFFFFFFFFu, device);
  const Vec2 p = BallSet->BallPicPosition(0);
  CueSprite.Translate(Vec2{p.x - BallRadius - CueSpriteLength, p.y - CueSpriteHeight / 2});
  CueSprite.RotationAngle(0);
  // The other sprites keep their rectangles, places and colours and are hidden.
  for (const SpritePicture& s : LoadingOrder()) {
    const std::span<const std::uint8_t> picture = ScenePicture("PNG", s.png);
    if (!picture.empty()) {
      const Vec2 at = s.sprite->Translate();
      const Rect rect = s.sprite->SpriteRect();
      s.sprite->Setup(picture, at.x, at.y, rect.Right, rect.Bottom, s.sprite->TransparentColor(), device);
    }
    s.sprite->Visible(false);
  }
  // The ready marks: the pictures of the window's ready-mark images in the layout in use.
  const int readyMark = ScaleX < 1.0f ? design_pictures::kReadyMarkSmall : design_pictures::kReadyMark;
  const std::span<const std::uint8_t> mark = ScenePicture(design_pictures::kDesignPictureType, readyMark);
  for (Cls_Sprite& s : ReadyMarkSprites) {
    if (!mark.empty()) {
      const Vec2 at = s.Translate();
      const Rect rect = s.SpriteRect();
      s.Setup(mark, at.x, at.y, rect.Right, rect.Bottom, s.TransparentColor(), device);
    }
  }
}
