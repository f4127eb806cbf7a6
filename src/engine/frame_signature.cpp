// The frame signature: a multiplicative hash over the frame's inputs, eight bytes a step.
#include "engine/frame_signature.h"

#include <cstring>
#include <string>

#include "engine/render_device.h"
#include "engine/scene_objects.h"
#include "engine/scene_sprites.h"
#include "platform/ui/controls.h"
#include "platform/ui/gl_view.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/shot_record.h"

namespace {

// The signature of the frame the view shows; 0 when it shows none of the renderer's frames.
std::uint64_t g_shown = 0;

class Hash {
 public:
  // Eight bytes a step, then the rest one by one.
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      Mix(word);
    }
    for (; i < size; ++i) Mix(p[i]);
  }
  template <class T>
  void Add(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Add(const std::string& s) {
    Add(s.size());
    Bytes(s.data(), s.size());
  }
  void Add(const Cls_Sprite& s) {
    Add(s.Visible());
    Add(s.TextureHandle());
    Add(s.SpriteRect());
    Add(s.Translate());
    Add(s.RotationAngle());
    Add(s.RotationCentern());
    Add(s.TransparentColor());
  }
  void Add(const OverlayText& t) {
    Add(t.Visible);
    Add(t.Rect);
    Add(t.Color);
    Add(t.Format);
    Add(t.Text);
  }
  std::uint64_t value() const { return value_; }

 private:
  void Mix(std::uint64_t v) {
    value_ ^= v;
    value_ *= 1099511628211ULL;
    value_ ^= value_ >> 29;
  }

  std::uint64_t value_ = 14695981039346656037ULL;
};

// Every sprite the renderer may draw.
template <class Visit>
void ForEachSprite(Visit visit) {
  for (const Cls_Sprite* s : {&CueSprite, &RatePanel, &BannerSprite, &ComboSprite, &ResultsPanel, &SettingsPanel,
                              &QuitPanel, &HistoryPanel, &GameStartSprite, &GuideLineSprite, &GhostBallSprite}) {
    visit(*s);
  }
  for (const Cls_Sprite& s : RateButtons) visit(s);
  for (const Cls_Sprite& s : RateOptions) visit(s);
  for (const Cls_Sprite& s : RatePrompts) visit(s);
  for (const Cls_Sprite& s : PocketSprites) visit(s);
  for (const Cls_Sprite& s : SettingsMarks) visit(s);
  for (const Cls_Sprite& s : QuitButtons) visit(s);
  for (const Cls_Sprite& s : ReadyMarkSprites) visit(s);
}

}  // namespace

std::uint64_t FrameSignature() {
  Hash h;
  // The device, when it was made, and the view it draws into (a new context or size has lost
  // what the view showed).
  h.Add(Device.get());
  h.Add(LastDeviceAttemptMs());
  const platform::PictureBox* window = DeviceWindow();
  const platform::GlView* view = window != nullptr ? window->View() : nullptr;
  h.Add(view);
  if (view != nullptr) {
    h.Add(view->ContextId());
    h.Add(view->PixelWidth());
    h.Add(view->PixelHeight());
    h.Add(view->HasFrame());
  }
  if (Camera) {
    h.Add(Camera->ViewMatrix());
    h.Add(Camera->ProjectionMatrix());
  }
  h.Add(Table.get());
  if (BallSet) {
    const int count = BallSet->LoopCount();
    h.Add(count);
    for (int i = 0; i < count; ++i) {
      h.Add(BallSet->IsInPocket(i));
      h.Add(BallSet->Ball(i).Matrix);
    }
    h.Add(BallSet->BallRenderIndex);
  }
  // What starts a pocket sparkle when a frame is drawn.
  h.Add(ShotBlock.PottedCount);
  h.Add(ShotBlock.PottedList);
  FollowReadyMarks();
  ForEachSprite([&](const Cls_Sprite& s) { h.Add(s); });
  for (const OverlayText* t : {&InfoTextA, &InfoTextB, &RateText, &HistoryTitles[0], &HistoryTitles[1],
                               &HistoryTotals[0], &HistoryTotals[1]}) {
    h.Add(*t);
  }
  for (const ResultRow& row : ResultRows) {
    for (const OverlayText* t : {&row.NameCell, &row.ScoreCell, &row.MaxComboCell, &row.ResultCell}) h.Add(*t);
  }
  for (const HistoryRow& row : HistoryRows) {
    for (const OverlayText* t :
         {&row.LeftComboCell, &row.RightComboCell, &row.LeftScoreCell, &row.RightScoreCell, &row.GameNoCell}) {
      h.Add(*t);
    }
  }
  return h.value();
}

bool FrameMustBeDrawn() {
  if (GameState == StateReplayShot) return true;
  bool flashing = false;
  ForEachSprite([&](const Cls_Sprite& s) { flashing = flashing || s.StillFlashing(); });
  return flashing;
}

void NoteFrameShown(bool presented) { g_shown = presented ? FrameSignature() : 0; }

bool ViewShowsFrame() { return g_shown != 0 && FrameSignature() == g_shown; }
