// Fixture of the renderer's tests: the virtual clock, the offscreen toolkit, a window with a
// 1024 x 558 table view, the scene built as Main builds it, and pictures of the test's own
// (small generated images) in place of the resource store.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/shared_state.h"
#include "common/temp_dir.h"
#include "common/ui_driver.h"
#include "common/virtual_clock.h"
#include "engine/ball_drawing.h"
#include "engine/render_device.h"
#include "engine/scene_loading.h"
#include "engine/scene_objects.h"
#include "engine/scene_sprites.h"
#include "engine/table_constants.h"
#include "game/scene_objects.h"
#include "platform/gfx/device.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gl_view.h"

namespace rendertest {

using platform::Image;
using platform::MakeRgba;
using platform::Rgba;

// The bytes of a PNG file of the image.
inline std::vector<std::uint8_t> Png(const Image& image) {
  TempDir dir;
  platform::SavePng(image, dir.File("p.png"));
  const std::string bytes = TempDir::Read(dir.File("p.png"));
  return {bytes.begin(), bytes.end()};
}

// A picture of one colour.
inline Image Solid(int w, int h, Rgba c) { return Image(w, h, c); }

// The test cloth: every texel tells where it lies (red 128 + x mod 64, green 64 + y mod 128,
// blue 200), so a pixel of the view names the texel it shows.
inline Rgba ClothTexel(int x, int y) { return MakeRgba(128 + x % 64, 64 + y % 128, 200); }
inline Image TestCloth() {
  Image image(1024, 768);
  for (int y = 0; y < 768; ++y) {
    for (int x = 0; x < 1024; ++x) image.At(x, y) = ClothTexel(x, y);
  }
  return image;
}

// A ball picture in quadrants: red upper left, green upper right, blue lower left, yellow lower
// right.
inline Image Quadrants(int size) {
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool right = 2 * x >= size, low = 2 * y >= size;
      image.At(x, y) = !low ? (right ? MakeRgba(0, 255, 0) : MakeRgba(255, 0, 0))
                            : (right ? MakeRgba(255, 255, 0) : MakeRgba(0, 0, 255));
    }
  }
  return image;
}

inline bool Near(Rgba a, Rgba b, int tolerance) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(platform::RedOf(a), platform::RedOf(b)) <= tolerance &&
         d(platform::GreenOf(a), platform::GreenOf(b)) <= tolerance &&
         d(platform::BlueOf(a), platform::BlueOf(b)) <= tolerance;
}

// The main window's stand-in: a 1024 x 558 table view at the window's corner, with the view's
// font of the layout ("隶书", 12 points, bold, underlined).
struct TableWindow : platform::Form {
  platform::PictureBox PicTable{this};
  TableWindow() {
    BorderStyle = 0;
    ScaleMode = platform::vbPixels;
    Width = 1024 * platform::kTwipsPerPixel;
    Height = 558 * platform::kTwipsPerPixel;
    PicTable.Move(0, 0, 1024, 558);
    PicTable.FontName = "隶书";
    PicTable.FontSize = 12;
    PicTable.FontBold = true;
    PicTable.FontUnderline = true;
  }
};

class RenderTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    uitest::StartOffscreen();
    ResetSharedState();
    platform::gfx::ClearInjectedFaults();
    platform::gfx::ResetCounters();
    AppPath = dir_.path();
    InitTableConstants();
    pictures_[{"JPEG", 201}] = Png(TestCloth());
    for (int i = 0; i < 16; ++i) pictures_[{"PNG", 100 + i}] = Png(Quadrants(32));
    SetScenePictureSource([this](const char* type, int id) -> std::span<const std::uint8_t> {
      auto it = pictures_.find({type, id});
      return it == pictures_.end() ? std::span<const std::uint8_t>() : std::span<const std::uint8_t>(it->second);
    });
  }

  void TearDown() override {
    ReleaseScene();
    platform::gfx::ClearInjectedFaults();
    SetScenePictureSource({});
    ResetSharedState();
    VirtualClockTest::TearDown();
  }

  // The scene as Main builds it, on the window's table view, with the balls racked.
  void BuildScene() {
    ChooseViewport();
    InitDirect3D(window_.PicTable);
    ClearDeviceAndSetViewport();
    InitLights();
    SetupCamera();
    if (Device) SpriteBatch = platform::gfx::CreateSprite(*Device);
    CreateSceneObjectsForStartUp();
    LoadGameResources();
    CollisionController->Setup(*BallSet, *Table);
    BallSet->InitPositions();
  }

  void ReleaseScene() {
    BallSetDrawing.Release();
    ResetSceneSprites();
    ReleaseDirect3D();
    CollisionController.reset();
    BallSet.reset();
    Table.reset();
  }

  // The frame last drawn into the table view, top row first.
  Image View() { return window_.PicTable.HostGlView().ReadPixels(); }

  // Gives a sprite a picture of the test's own (as the loading would), a place and shows it.
  void ShowSprite(Cls_Sprite& sprite, const Image& picture, double x, double y) {
    const std::vector<std::uint8_t> bytes = Png(picture);
    sprite.Setup(bytes, x, y, picture.width, picture.height, 0xFFFFFFFFu, Device.get());
    sprite.Visible(true);
  }

  TempDir dir_;
  TableWindow window_;
  std::map<std::pair<std::string, int>, std::vector<std::uint8_t>> pictures_;
};

}  // namespace rendertest
