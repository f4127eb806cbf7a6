// A full frame of the table view at 1024 x 558 on SDL's offscreen driver (Mesa's software
// renderer): the cloth, 16 balls with their shadows, the cue, the guide line, the ghost ball, the
// results and history panels and every text they hold, presented into a shown window. The
// rasteriser runs on the calling thread alone (LP_NUM_THREADS=0) unless the environment says
// otherwise. Each pass is measured on its own as well, so its share of the frame can be read off;
// so are the frames that start from the view's kept copies: a step of the guide's dots over a
// still table, and a frame in play (the balls rolling, the panels shown).
// The frames run on the virtual clock, so the frame pacing does not sleep.
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/aiming_guides.h"
#include "engine/frame_renderer.h"
#include "engine/render_device.h"
#include "engine/scene_loading.h"
#include "engine/scene_objects.h"
#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "game/scene_objects.h"
#include "platform/events/clock.h"
#include "platform/gfx/device.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/ui_system.h"
#include "shared/game_state.h"
#include "support/resource_pictures.h"

namespace {

using platform::Image;
using platform::MakeRgba;
namespace gfx = platform::gfx;

std::vector<std::uint8_t> Png(const Image& image) {
  const std::string path = "/tmp/zk8-frame-bench-" + std::to_string(::getpid()) + ".png";
  platform::SavePng(image, path);
  std::vector<std::uint8_t> bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
  }
  std::remove(path.c_str());
  return bytes;
}

struct Scene {
  platform::Form window;
  platform::PictureBox PicTable{&window};
  std::map<std::pair<std::string, int>, std::vector<std::uint8_t>> pictures;

  Scene() {
    if (std::getenv("LP_NUM_THREADS") == nullptr) setenv("LP_NUM_THREADS", "0", 1);
    platform::UseOffscreenVideo();
    platform::UseVirtualClock(0);
    window.BorderStyle = 0;
    window.ScaleMode = platform::vbPixels;
    window.Width = 1024 * platform::kTwipsPerPixel;
    window.Height = 558 * platform::kTwipsPerPixel;
    PicTable.Move(0, 0, 1024, 558);
    PicTable.FontName = "隶书";
    PicTable.FontSize = 12;
    PicTable.FontBold = true;
    PicTable.FontUnderline = true;

    // Pictures of the program's sizes where the store has none yet.
    Stand("JPEG", 201, Image(1024, 768, MakeRgba(30, 90, 60)));
    for (int i = 0; i < 16; ++i) Stand("PNG", 100 + i, Image(64, 64, MakeRgba(200, 40 + 10 * i, 30)));
    Stand("PNG", 120, Image(527, 33, MakeRgba(180, 120, 60)));
    Stand("PNG", 138, Image(1024, 36, MakeRgba(255, 255, 255, 180)));
    Stand("PNG", 139, Image(32, 32, MakeRgba(255, 255, 255, 120)));
    Stand("PNG", 124, Image(512, 270, MakeRgba(30, 40, 60, 220)));
    Stand("PNG", 123, Image(640, 355, MakeRgba(40, 30, 50, 220)));
    SetScenePictureSource([this](const char* type, int id) -> std::span<const std::uint8_t> {
      const std::span<const std::uint8_t> own = ResourceData(type, id);
      if (!own.empty()) return own;
      auto it = pictures.find({type, id});
      return it == pictures.end() ? std::span<const std::uint8_t>() : std::span<const std::uint8_t>(it->second);
    });

    AppPath = "/tmp";
    InitTableConstants();
    ChooseViewport();
    window.Show();
    InitDirect3D(PicTable);
    ClearDeviceAndSetViewport();
    InitLights();
    SetupCamera();
    SpriteBatch = gfx::CreateSprite(*Device);
    CreateSceneObjectsForStartUp();
    ResultsPanel.SetSpriteRect(0, 0, 512, 270);
    ResultsPanel.SetSpriteTranslate(256, 144);
    HistoryPanel.SetSpriteRect(0, 0, 640, 355);
    HistoryPanel.SetSpriteTranslate(193, 101);
    for (Cls_Sprite* s : {&ResultsPanel, &HistoryPanel, &GuideLineSprite, &GhostBallSprite}) s->TransparentColor(0xFFFFFFFFu);
    LoadGameResources();
    CollisionController->Setup(*BallSet, *Table);
    BallSet->InitPositions();

    // The aim, the two panels and every text they show.
    PlaceCueSprite(*BallSet, Vec3{100, 40, -12});
    CueSprite.Visible(true);
    PlaceAimLine(BallSet->BallPicPosition(0), Vec2{720, 200});
    GhostBallSprite.SetSpriteRect(0, 0, 32, 32);
    GhostBallSprite.SetSpriteTranslate(704, 184);
    GhostBallSprite.Visible(true);
    ResultsPanel.Visible(true);
    HistoryPanel.Visible(true);
    auto cell = [](OverlayText& t, int x, int y, int w, const std::string& text) {
      t = OverlayText{0, Rect{x, y, x + w, y + 25}, 0xFFE92323u, 0, text};
    };
    for (int r = 0; r < 2; ++r) {
      cell(ResultRows[r].NameCell, 312, 276 + 49 * r, 127, "玩家" + std::to_string(r + 1));
      cell(ResultRows[r].ScoreCell, 451, 276 + 49 * r, 87, "+120");
      cell(ResultRows[r].MaxComboCell, 583, 276 + 49 * r, 102, "3");
      cell(ResultRows[r].ResultCell, 696, 276 + 49 * r, 75, r == 0 ? "胜" : "负");
      cell(HistoryTitles[r], 224 + 419 * r, 173, 162, "玩家" + std::to_string(r + 1));
      cell(HistoryTotals[r], 390 + 210 * r, 114, 32, std::to_string(4 + r));
    }
    for (int k = 0; k < 8; ++k) {
      const int top = 194 + 25 * k;
      cell(HistoryRows[k].LeftScoreCell, 223, top, 161, std::to_string(100 + k));
      cell(HistoryRows[k].LeftComboCell, 384, top, 74, std::to_string(k));
      cell(HistoryRows[k].GameNoCell, 485, top, 51, std::to_string(k + 1));
      cell(HistoryRows[k].RightComboCell, 565, top, 74, std::to_string(k % 3));
      cell(HistoryRows[k].RightScoreCell, 638, top, 161, std::to_string(90 + k));
    }
    InfoTextA = OverlayText{-1, Rect{10, 530, 500, 556}, 0xFFFFFFFFu, 0, "练习模式：F2 重新摆球"};
    InfoTextB = OverlayText{-1, Rect{600, 530, 1000, 556}, 0xFFFFCC00u, 0, "轮到你击球"};
    // The first frame makes the texts' textures and composes the window once.
    RenderFrame();
    glFinish();
  }

  void Stand(const char* type, int id, const Image& image) { pictures[{type, id}] = Png(image); }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// Every frame drawn whole, as a frame after any change under the guide line.
void BM_FullFrame(benchmark::State& state) {
  TheScene();
  for (auto _ : state) {
    ForgetKeptFrame();
    RenderFrame();
    glFinish();
  }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

// The waiting aim: only the guide's dots move on, the rest of the frame is the one kept.
void BM_GuideStepFrame(benchmark::State& state) {
  TheScene();
  RenderFrame();
  for (auto _ : state) {
    platform::AdvanceVirtualClock(NextGuideStep(platform::NowMs()) - platform::NowMs());
    PlaceAimLine(BallSet->BallPicPosition(0), Vec2{720, 200});
    RenderFrame();
    glFinish();
  }
}
BENCHMARK(BM_GuideStepFrame)->Unit(benchmark::kMillisecond);

// A frame in play: the balls roll, the panels and texts stay shown, the aim is gone; the camera
// and the cloth stand still.
void BM_FrameInPlay(benchmark::State& state) {
  TheScene();
  for (Cls_Sprite* s : {&CueSprite, &GuideLineSprite, &GhostBallSprite}) s->Visible(false);
  int step = 0;
  for (auto _ : state) {
    for (int i = 0; i < 16; ++i) {
      Matrix4 m = BallSet->BallMatrix(i);
      m._41 = m._41 + ((step / 20) % 2 == 0 ? 1.0 : -1.0);
      BallSet->BallMatrix(i, m);
    }
    ++step;
    RenderFrame();
    glFinish();
  }
  for (Cls_Sprite* s : {&CueSprite, &GuideLineSprite, &GhostBallSprite}) s->Visible(true);
}
BENCHMARK(BM_FrameInPlay)->Unit(benchmark::kMillisecond);

// The passes one by one: clear and cloth, shadows and balls, sprites, texts, present.
void BM_PassClearAndCloth(benchmark::State& state) {
  TheScene();
  RenderFrame();
  for (auto _ : state) {
    Device->Clear(gfx::ClearFlags::Target | gfx::ClearFlags::ZBuffer, 0, 1.0f);
    Table->Render();
    glFinish();
  }
}
BENCHMARK(BM_PassClearAndCloth)->Unit(benchmark::kMillisecond);

void BM_PassBallsAndShadows(benchmark::State& state) {
  TheScene();
  RenderFrame();
  for (auto _ : state) {
    BallSetDrawing.Render(*BallSet);
    glFinish();
  }
}
BENCHMARK(BM_PassBallsAndShadows)->Unit(benchmark::kMillisecond);

void BM_PassSprites(benchmark::State& state) {
  TheScene();
  for (auto _ : state) {
    SpriteBatch->Begin();
    for (Cls_Sprite* s : {&CueSprite, &ResultsPanel, &HistoryPanel, &GuideLineSprite, &GhostBallSprite}) s->Draw(*SpriteBatch);
    SpriteBatch->End();
    glFinish();
  }
}
BENCHMARK(BM_PassSprites)->Unit(benchmark::kMillisecond);

void BM_PassTexts(benchmark::State& state) {
  TheScene();
  std::vector<const OverlayText*> texts = {&InfoTextA, &InfoTextB};
  for (const ResultRow& r : ResultRows) {
    for (const OverlayText* t : {&r.NameCell, &r.ScoreCell, &r.MaxComboCell, &r.ResultCell}) texts.push_back(t);
  }
  for (const OverlayText& t : HistoryTitles) texts.push_back(&t);
  for (const OverlayText& t : HistoryTotals) texts.push_back(&t);
  for (const HistoryRow& r : HistoryRows) {
    for (const OverlayText* t : {&r.LeftComboCell, &r.RightComboCell, &r.LeftScoreCell, &r.RightScoreCell, &r.GameNoCell}) {
      texts.push_back(t);
    }
  }
  for (auto _ : state) {
    for (const OverlayText* t : texts) TextFont->DrawText(t->Color, t->Text, {t->Rect.Left, t->Rect.Top, t->Rect.Right, t->Rect.Bottom}, 0);
    glFinish();
  }
  state.counters["texts"] = double(texts.size());
}
BENCHMARK(BM_PassTexts)->Unit(benchmark::kMillisecond);

// The view's frame and the window's surfaces put on the window and swapped.
void BM_PassPresent(benchmark::State& state) {
  TheScene();
  for (auto _ : state) {
    Device->Present();
    glFinish();
  }
}
BENCHMARK(BM_PassPresent)->Unit(benchmark::kMillisecond);

}  // namespace
