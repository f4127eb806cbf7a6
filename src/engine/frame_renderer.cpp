// The frame renderer: the 3D scene, the sprites and texts in their fixed order, the present.
#include "engine/frame_renderer.h"

#include <chrono>
#include <cstdio>
#include <thread>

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

// The sprites, later ones covering earlier ones.
void DrawSprites() {
  FollowReadyMarks();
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
  DrawIf(GuideLineSprite.Visible(), GuideLineSprite);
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
  // The camera.
  Device->SetTransform(gfx::TransformState::View, ToGfx(Camera->ViewMatrix()));
  Device->SetTransform(gfx::TransformState::Projection, ToGfx(Camera->ProjectionMatrix()));
  // Black, then the scene: the cloth first, the balls with their shadows on it.
  Device->Clear(gfx::ClearFlags::Target | gfx::ClearFlags::ZBuffer, 0, 1.0f);
  Device->BeginScene();
  Table->Render();
  BallSetDrawing.Render(*BallSet);
  // Every sprite through the one batch, then every text above them.
  SpriteBatch->Begin();
  DrawSprites();
  SpriteBatch->End();
  DrawTexts();
  Device->EndScene();
  Device->Present();
  return Drawn::Presented;
}

// After a failure: what the abandoned attempt left open is closed, so that the next attempt (or
// the next frame) can begin its own.
void CloseOpenBatchAndScene() {
  if (SpriteBatch && SpriteBatch->IsOpen()) SpriteBatch->End();
  if (Device && Device->InScene()) Device->EndScene();
}

// Without a device: try to make it again, quietly, a second after the last attempt.
void RetryDevice() {
  platform::PictureBox* window = DeviceWindow();
  if (window == nullptr || platform::NowMs() - LastDeviceAttemptMs() < kDeviceRetryMs) return;
  RecreateDevice(*window);
}

}  // namespace

platform::Millis NextFrameTime(platform::Millis now) { return platform::NextRefreshTime(now); }

void RenderFrame() {
  // While paused, a frame only sleeps briefly and lets events run.
  if (RenderPaused != 0) {
    Sleep(kPauseSleepMs);
    platform::DoEvents();
    return;
  }
  if (!Device) RetryDevice();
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
    // instead of the next refresh, so a still table wakes only for its timers.
    platform::IdleWait(platform::kLongestIdleWaitMs);
    return;
  }
  RenderFrame();
}
