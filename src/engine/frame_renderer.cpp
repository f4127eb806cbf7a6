// The frame renderer: the 3D scene, the sprites and texts in their fixed order, the present.
#include "engine/frame_renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <thread>

#include "engine/aiming_guides.h"
#include "engine/frame_signature.h"
#include "engine/gfx_convert.h"
#include "engine/render_device.h"
#include "engine/scene_objects.h"
#include "engine/scene_sprites.h"
#include "platform/events/event_pump.h"
#include "platform/gfx/sprite_batch.h"
#include "platform/gfx/text_font.h"
#include "platform/ui/gl_view.h"
#include "shared/window_state.h"

namespace gfx = platform::gfx;

namespace {

// The pause branch sleeps this long before it lets events run.
constexpr platform::Millis kPauseSleepMs = 2;
// Without a device, a frame tries to make one at most this often.
constexpr platform::Millis kDeviceRetryMs = 1000;

void Sleep(platform::Millis ms) {
  if (platform::IsVirtualClock()) {
    platform::AdvanceVirtualClock(ms);
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

void DrawIf(bool shown, Cls_Sprite& sprite) {
  if (shown) sprite.Draw(*SpriteBatch);
}

// The view's two kept copies and the signatures of what they hold; 0 for none.
constexpr int kStillTableSlot = 0, kUnderGuideSlot = 1;
std::uint64_t g_keptStillTable = 0;
std::uint64_t g_keptUnderGuide = 0;
// The part under the guide line of the frame drawn last: it is kept only once a frame draws the
// same part again (the pointer rests), not on every frame while the cue follows the pointer.
std::uint64_t g_lastUnderGuide = 0;

// The frame drawn last into the view, to its end: its signature apart from the balls (0 while the
// view holds no such frame), and each ball's place and world matrix.
struct DrawnFrame {
  std::uint64_t apartFromBalls = 0, apartFromGuide = 0;
  // Where the guide line and the ghost ball were drawn; valid while apartFromGuide is not 0.
  gfx::Rect guide;
  int count = 0;
  std::array<std::int16_t, Cls_Ball::kMaxBalls> place{};
  std::array<Matrix4, Cls_Ball::kMaxBalls> matrix{};
};
DrawnFrame g_drawn;

// Notes the frame just drawn into the view.
void NoteDrawnFrame(std::uint64_t apartFromBalls, std::uint64_t apartFromGuide, const gfx::Rect* guide) {
  g_drawn.apartFromBalls = apartFromBalls;
  g_drawn.apartFromGuide = guide != nullptr ? apartFromGuide : 0;
  if (guide != nullptr) g_drawn.guide = *guide;
  g_drawn.count = std::min(BallSet->LoopCount(), Cls_Ball::kMaxBalls);
  for (int i = 0; i < g_drawn.count; ++i) {
    g_drawn.place[static_cast<std::size_t>(i)] = BallSet->IsInPocket(i);
    g_drawn.matrix[static_cast<std::size_t>(i)] = BallSet->Ball(i).Matrix;
  }
}

// Widens the rectangle to hold another; an empty one (Left >= Right) holds nothing.
void Unite(gfx::Rect& into, const gfx::Rect& r) {
  if (into.Left >= into.Right) {
    into = r;
    return;
  }
  into = gfx::Rect{std::min(into.Left, r.Left), std::min(into.Top, r.Top), std::max(into.Right, r.Right),
                   std::max(into.Bottom, r.Bottom)};
}

// Clips the rectangle to the viewport; false when nothing of it is left.
bool ClipToViewport(gfx::Rect& r) {
  const gfx::Viewport& vp = Device->GetViewport();
  const auto x0 = static_cast<std::int32_t>(vp.X), y0 = static_cast<std::int32_t>(vp.Y);
  const auto x1 = static_cast<std::int32_t>(vp.X + vp.Width), y1 = static_cast<std::int32_t>(vp.Y + vp.Height);
  r = gfx::Rect{std::max(r.Left, x0), std::max(r.Top, y0), std::min(r.Right, x1), std::min(r.Bottom, y1)};
  return r.Left < r.Right && r.Top < r.Bottom;
}

// Where the frame now differs from the one the view holds, when only balls moved on the cloth:
// the view pixels that their old and new places, with their shadows, may touch, within the
// viewport. False when the frame must be drawn otherwise: anything else changed or changes with
// time, a ball left or came onto the cloth, a bound cannot be had, or nothing moved.
bool DamageSinceDrawn(std::uint64_t apartFromBalls, gfx::Rect& damage) {
  if (g_drawn.apartFromBalls == 0 || apartFromBalls != g_drawn.apartFromBalls || FrameChangesWithTime()) {
    return false;
  }
  const int count = BallSet->LoopCount();
  if (count != g_drawn.count) return false;
  damage = gfx::Rect{};
  for (int i = 0; i < count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::int16_t place = BallSet->IsInPocket(i);
    if (place != g_drawn.place[k]) return false;
    const Matrix4& now = BallSet->Ball(i).Matrix;
    if (place != Cls_BallDrawing::kOnCloth || std::memcmp(&now, &g_drawn.matrix[k], sizeof now) == 0) continue;
    gfx::Rect before, after;
    if (!BallSetDrawing.ScreenBounds(g_drawn.matrix[k], before) || !BallSetDrawing.ScreenBounds(now, after)) {
      return false;
    }
    Unite(damage, before);
    Unite(damage, after);
  }
  return damage.Left < damage.Right && ClipToViewport(damage);
}

// The view pixels the guide line and the ghost ball may touch as they stand now; false when no
// bound can be had.
bool GuideBounds(gfx::Rect& bounds) {
  bounds = gfx::Rect{};
  for (const Cls_Sprite* s : {&GuideLineSprite, &GhostBallSprite}) {
    gfx::Rect r;
    if (!s->Visible()) continue;
    if (!s->ScreenBounds(r)) return false;
    if (r.Left >= r.Right) continue;
    // Sprites are placed in the viewport's pixels.
    const gfx::Viewport& vp = Device->GetViewport();
    const auto dx = static_cast<std::int32_t>(vp.X), dy = static_cast<std::int32_t>(vp.Y);
    Unite(bounds, gfx::Rect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy});
  }
  return true;
}

// Where the frame now differs from the one the view holds, when only the guide line and the ghost
// ball changed: where they were drawn and where they are drawn now. False when the frame must be
// drawn otherwise, or nothing of it changed.
bool GuideDamageSinceDrawn(std::uint64_t apartFromGuide, const gfx::Rect& guideNow, gfx::Rect& damage) {
  if (g_drawn.apartFromGuide == 0 || apartFromGuide != g_drawn.apartFromGuide || FrameChangesWithTime()) {
    return false;
  }
  damage = gfx::Rect{};
  Unite(damage, g_drawn.guide);
  if (guideNow.Left < guideNow.Right) Unite(damage, guideNow);
  return damage.Left < damage.Right && ClipToViewport(damage);
}

// Black, then the cloth: from the kept copy while the camera, the cloth and the states it is
// drawn with stay as they were, else drawn and kept. A scene is open afterwards.
void DrawStillTable() {
  const std::uint64_t table = StillTableSignature();
  if (table == g_keptStillTable && Device->RestoreTarget(kStillTableSlot)) {
    Device->BeginScene();
    Table->SetClothStates();
    return;
  }
  g_keptStillTable = 0;
  Device->Clear(gfx::ClearFlags::Target | gfx::ClearFlags::ZBuffer, 0, 1.0f);
  Device->BeginScene();
  Table->Render();
  Device->SaveTarget(kStillTableSlot);
  g_keptStillTable = table;
}

// The sprites under the guide line, later ones covering earlier ones.
void DrawSpritesUnderGuide() {
  DrawIf(CueSprite.Visible(), CueSprite);
  DrawIf(RatePanel.Visible(), RatePanel);
  for (Cls_Sprite& s : RateButtons) DrawIf(RatePanel.Visible() && s.Visible(), s);
  for (Cls_Sprite& s : RateOptions) DrawIf(RatePanel.Visible() && s.Visible(), s);
  for (Cls_Sprite& s : RatePrompts) DrawIf(RatePanel.Visible() && s.Visible(), s);
  for (Cls_Sprite& s : PocketSprites) DrawIf(s.Visible(), s);
  for (Cls_Sprite& s : ReadyMarkSprites) DrawIf(s.Visible(), s);
  DrawIf(BannerSprite.Visible(), BannerSprite);
  DrawIf(ComboSprite.Visible(), ComboSprite);
  DrawIf(ResultsPanel.Visible(), ResultsPanel);
  DrawIf(SettingsPanel.Visible(), SettingsPanel);
  for (Cls_Sprite& s : SettingsMarks) DrawIf(SettingsPanel.Visible() && s.Visible(), s);
  DrawIf(QuitPanel.Visible(), QuitPanel);
  // The quit buttons follow their own flag, whatever the panel shows.
  for (Cls_Sprite& s : QuitButtons) DrawIf(s.Visible(), s);
  DrawIf(HistoryPanel.Visible(), HistoryPanel);
  DrawIf(GameStartSprite.Visible(), GameStartSprite);
}

// The guide line and the ghost ball, over every other sprite. The guide line repeats its band of
// dots however long it runs.
void DrawGuideSprites() {
  if (GuideLineSprite.Visible()) GuideLineSprite.DrawRepeatedAcross(*SpriteBatch);
  DrawIf(GhostBallSprite.Visible(), GhostBallSprite);
}

void DrawText(const OverlayText& t) {
  TextFont->DrawText(t.Color, t.Text, ToGfx(t.Rect), static_cast<std::uint32_t>(t.Format));
}

// The texts, above every sprite. The panels' cells follow their panel, not their own flag.
void DrawTexts() {
  if (InfoTextA.Visible != 0) DrawText(InfoTextA);
  if (InfoTextB.Visible != 0) DrawText(InfoTextB);
  if (ResultsPanel.Visible()) {
    for (const ResultRow& row : ResultRows) {
      for (const OverlayText* cell : {&row.ScoreCell, &row.NameCell, &row.ResultCell, &row.MaxComboCell}) DrawText(*cell);
    }
  }
  if (HistoryPanel.Visible()) {
    for (const OverlayText* cell : {&HistoryTitles[0], &HistoryTitles[1], &HistoryTotals[0], &HistoryTotals[1]}) {
      DrawText(*cell);
    }
    for (const HistoryRow& row : HistoryRows) {
      for (const OverlayText* cell :
           {&row.GameNoCell, &row.LeftComboCell, &row.RightComboCell, &row.LeftScoreCell, &row.RightScoreCell}) {
        DrawText(*cell);
      }
    }
  }
  if (RatePanel.Visible()) DrawText(RateText);
}

enum class Drawn { Presented, Nothing };

// One attempt at the frame, from the device test to the present.
Drawn DrawFrame() {
  // A lost device shows nothing; one that needs a reset is made anew first.
  const gfx::Result level = Device->TestCooperativeLevel();
  if (level == gfx::Result::DeviceLost) return Drawn::Nothing;
  if (level == gfx::Result::DeviceNotReset) {
    platform::PictureBox* window = DeviceWindow();
    if (window == nullptr || RecreateDevice(*window) != 0 || !Device) return Drawn::Nothing;
  }
  // The ready marks follow their images before anything is compared or drawn.
  FollowReadyMarks();
  // The camera.
  Device->SetTransform(gfx::TransformState::View, ToGfx(Camera->ViewMatrix()));
  Device->SetTransform(gfx::TransformState::Projection, ToGfx(Camera->ProjectionMatrix()));
  // While the guide line is shown over a still table only its dots move: the part under it is
  // kept once drawn and put back while it stays the same. Frames whose drawing does more than
  // draw, or that change with time, draw everything.
  const bool keep = GuideLineSprite.Visible() && !FrameMustBeDrawn();
  const std::uint64_t underGuide = keep ? FrameSignatureUnderGuide() : 0;
  // While only balls move on the cloth, as in play, only the part where they were and are now is
  // drawn again, from the kept still table, under a scissor; the rest of the view still shows
  // the frame before.
  const std::uint64_t apartFromBalls = FrameSignatureApartFromBalls();
  gfx::Rect damage;
  const bool damaged = DamageSinceDrawn(apartFromBalls, damage);
  // Likewise where only the guide's dots and the ghost ball moved over the kept part under them.
  const std::uint64_t apartFromGuide = keep ? FrameSignatureApartFromGuide() : 0;
  gfx::Rect guideNow, guideDamage;
  const bool guideBounded = keep && GuideBounds(guideNow);
  const bool guideDamaged = guideBounded && GuideDamageSinceDrawn(apartFromGuide, guideNow, guideDamage);
  g_drawn.apartFromBalls = g_drawn.apartFromGuide = 0;
  const bool underKept = keep && underGuide == g_keptUnderGuide;
  if (underKept && guideDamaged && Device->RestoreTarget(kUnderGuideSlot, guideDamage)) {
    Device->SetScissor(&guideDamage);
    Device->BeginScene();
  } else if (underKept && Device->RestoreTarget(kUnderGuideSlot)) {
    Device->BeginScene();
  } else if (damaged && g_keptStillTable == StillTableSignature() && Device->RestoreTarget(kStillTableSlot, damage)) {
    Device->SetScissor(&damage);
    Device->BeginScene();
    Table->SetClothStates();
    BallSetDrawing.Render(*BallSet);
    SpriteBatch->Begin();
    DrawSpritesUnderGuide();
    SpriteBatch->End();
  } else {
    g_keptUnderGuide = 0;
    // Black, then the scene: the cloth first, the balls with their shadows on it.
    DrawStillTable();
    BallSetDrawing.Render(*BallSet);
    // The sprites under the guide line through one batch.
    SpriteBatch->Begin();
    DrawSpritesUnderGuide();
    SpriteBatch->End();
    if (keep && underGuide == g_lastUnderGuide) {
      Device->SaveTarget(kUnderGuideSlot);
      g_keptUnderGuide = underGuide;
    }
  }
  g_lastUnderGuide = underGuide;
  // The guide line and the ghost ball over them, then every text above every sprite.
  SpriteBatch->Begin();
  DrawGuideSprites();
  SpriteBatch->End();
  DrawTexts();
  Device->SetScissor(nullptr);
  Device->EndScene();
  // A frame that changed with time is no frame to draw the next from.
  const bool timed = FrameChangesWithTime();
  NoteDrawnFrame(timed ? 0 : apartFromBalls, apartFromGuide, !timed && guideBounded ? &guideNow : nullptr);
  Device->Present();
  return Drawn::Presented;
}

// After a failure: what the abandoned attempt left open is closed, so that the next attempt (or
// the next frame) can begin its own.
void CloseOpenBatchAndScene() {
  if (Device) Device->SetScissor(nullptr);
  if (SpriteBatch && SpriteBatch->IsOpen()) SpriteBatch->End();
  if (Device && Device->InScene()) Device->EndScene();
}

// Without a device, or without anything drawn through it: try to make it all again, quietly, a
// second after the last attempt.
void RetryDevice() {
  platform::PictureBox* window = DeviceWindow();
  if (window == nullptr || platform::NowMs() - LastDeviceAttemptMs() < kDeviceRetryMs) return;
  RecreateDevice(*window);
}

}  // namespace

void ForgetKeptFrame() {
  g_keptStillTable = 0;
  g_keptUnderGuide = 0;
  g_lastUnderGuide = 0;
  g_drawn.apartFromBalls = g_drawn.apartFromGuide = 0;
}

platform::Millis NextFrameTime(platform::Millis now) { return platform::NextRefreshTime(now); }

void RenderFrame() {
  // While paused, a frame only sleeps briefly and lets events run.
  if (RenderPaused != 0) {
    Sleep(kPauseSleepMs);
    platform::DoEvents();
    return;
  }
  if (!(Device && Camera && SpriteBatch && TextFont)) RetryDevice();
  // The frame, once more from the device test after a failure.
  Drawn drawn = Drawn::Nothing;
  if (Device && Camera && Table && BallSet && SpriteBatch && TextFont) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        drawn = DrawFrame();
        break;
      } catch (const gfx::Error& e) {
        CloseOpenBatchAndScene();
        if (attempt == 1) std::fprintf(stderr, "zekal8: a frame was dropped: %s\n", e.what());
      }
    }
  }
  NoteFrameShown(drawn == Drawn::Presented);
  // A frame that showed nothing still takes its refresh.
  if (drawn == Drawn::Nothing) platform::WaitForNextRefresh();
}

void RenderChangedFrame() {
  const bool standing = Device && Device->TestCooperativeLevel() == gfx::Result::Ok;
  if (RenderPaused == 0 && standing && !FrameMustBeDrawn() && ViewShowsFrame()) {
    // Nothing to draw until something happens: wait for the next input, socket event or timer
    // instead of the next refresh, so a still table wakes only for its timers, and a shown guide
    // line for the next step of its dots.
    platform::Millis wait = platform::kLongestIdleWaitMs;
    if (GuideLineSprite.Visible()) {
      const platform::Millis now = platform::NowMs();
      wait = std::min(wait, NextGuideStep(now) - now);
    }
    platform::IdleWait(wait);
    return;
  }
  RenderFrame();
}
