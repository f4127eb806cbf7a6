// The device's set-up, its lights and camera, and the rebuild after a reset.
#include "engine/render_device.h"

#include <cstdio>

#include "engine/scene_loading.h"
#include "platform/ui/controls.h"
#include "platform/ui/gl_view.h"
#include "shared/game_state.h"
#include "shared/screen_scale.h"

namespace gfx = platform::gfx;
using gfx::RenderState;
using gfx::TextureStageState;

// Holds the 3D device and what is made from it, and builds them either piece by piece
// (InitDirect3D, InitLights, SetupCamera) or all at once in RecreateDevice. A failed creation
// leaves Device null, which the other entry points and the frame renderer test for. The viewport
// has to be chosen before the camera is set up, because the camera's aspect is computed from it.
// The window and the time of the last attempt are remembered too, so that the renderer can retry
// by itself.
std::unique_ptr<gfx::Device> Device;
std::unique_ptr<gfx::SpriteBatch> SpriteBatch;
std::unique_ptr<gfx::Font> TextFont;
std::unique_ptr<Cls_Camera> Camera;
gfx::Light Light0, Light1;

namespace {

platform::PictureBox* g_window = nullptr;
// Expires together with the window's view, so DeviceWindow can tell whether g_window may still be
// used.
std::weak_ptr<const char> g_windowAlive;
platform::Millis g_lastAttempt = 0;

// The grey ambient light: red, green and blue 100 of 255.
constexpr std::uint32_t kAmbient = 0x00646464;

void Log(const char* what, const gfx::Error& e) { std::fprintf(stderr, "zekal8: %s: %s\n", what, e.what()); }

void RememberWindow(platform::PictureBox& PicTable) {
  g_window = &PicTable;
  g_windowAlive = PicTable.HostGlView().Alive();
}

// Makes the device on the view; Device stays null when that fails.
void CreateDevice(platform::PictureBox& PicTable) {
  // Stamped before the creation, so an attempt that throws counts as well: after a failure at 5000
  // ms the renderer tries again from 6000 ms on.
  g_lastAttempt = platform::NowMs();
  Device = gfx::Device::Create(PicTable);
}

// The render and texture-stage states that stay as they are for the device's life.
void SetFixedStates() {
  Device->SetRenderState(RenderState::CullMode, gfx::Cull::CounterClockwise);
  Device->SetRenderState(RenderState::FillMode, gfx::Fill::Solid);
  // With the next line, a blended pixel is source x alpha + target x (1 - alpha): alpha 0.25 keeps
  // three quarters of what was there.
  Device->SetRenderState(RenderState::SrcBlend, gfx::Blend::SrcAlpha);
  Device->SetRenderState(RenderState::DestBlend, gfx::Blend::InvSrcAlpha);
  Device->SetRenderState(RenderState::DitherEnable, 1);
  Device->SetRenderState(RenderState::FogEnable, 0);
  Device->SetRenderState(RenderState::LastPixel, 1);
  Device->SetRenderState(RenderState::ZEnable, 1);
  // Alpha blending stays off: only the ball shadows switch it on.
  Device->SetTextureStageState(0, TextureStageState::ColorOp, gfx::TextureOp::Modulate);
  Device->SetTextureStageState(0, TextureStageState::ColorArg1, gfx::TextureArg::Texture);
  Device->SetTextureStageState(0, TextureStageState::AlphaOp, gfx::TextureOp::SelectArg1);
  Device->SetTextureStageState(0, TextureStageState::AlphaArg1, gfx::TextureArg::Texture);
  Device->SetTextureStageState(0, TextureStageState::MinFilter, gfx::TextureFilter::Linear);
  Device->SetTextureStageState(0, TextureStageState::MagFilter, gfx::TextureFilter::Linear);
}

gfx::Viewport DeviceViewport() {
  return {Viewport.X, Viewport.Y, Viewport.Width, Viewport.Height, Viewport.MinZ, Viewport.MaxZ};
}

void ClearAndSetViewport() {
  Device->Clear(gfx::ClearFlags::Target | gfx::ClearFlags::ZBuffer, 0, 1.0f);
  Device->SetViewport(DeviceViewport());
}

}  // namespace

void ChooseViewport() {
  Viewport.X = 0;
  Viewport.Y = 0;
  // A scale of exactly 1 takes the larger layout. Both have nearly the same shape: 558/1024 is
  // about 0.5449 and 436/800 is 0.545.
  if (ScaleX >= 1.0f) {
    Viewport.Width = 1024;
    Viewport.Height = 558;
  } else {
    Viewport.Width = 800;
    Viewport.Height = 436;
  }
  Viewport.MinZ = 0.0f;
  Viewport.MaxZ = 1.0f;
}

platform::Millis LastDeviceAttemptMs() { return g_lastAttempt; }

// Also null before the first RememberWindow, since an empty weak pointer counts as expired.
platform::PictureBox* DeviceWindow() { return g_windowAlive.expired() ? nullptr : g_window; }

void InitDirect3D(platform::PictureBox& PicTable) {
  RememberWindow(PicTable);
  // The overlay font is the view's own (set by the window's set-up).
  const platform::Font font = PicTable.CurrentFont();
  try {
    CreateDevice(PicTable);
  } catch (const gfx::Error& e) {
    Log("no 3D device; the table view stays empty until one can be made", e);
    // When Create throws, the assignment never happens, so a device from an earlier call would
    // otherwise still be held.
    Device.reset();
    return;
  }
  SetFixedStates();
  TextFont = gfx::CreateFont(*Device, font);
}

void InitLights() {
  if (!Device) return;
  Light0 = gfx::Light{};
  Light0.Type = gfx::LightType::Directional;
  Light0.Diffuse = {0.7f, 0.7f, 0.7f, 0.0f};
  Light0.Specular = {0.7f, 0.7f, 0.7f, 0.0f};
  // The same direction as GetLightVector returns for the shadows; change both together, or shading
  // and shadows disagree.
  Light0.Direction = {0.5f, -0.2f, 3.0f};
  Light1 = gfx::Light{};
  Light1.Type = gfx::LightType::Point;
  Light1.Diffuse = {0.1f, 0.1f, 0.1f, 0.0f};
  Light1.Specular = {0.1f, 0.1f, 0.1f, 0.0f};
  Light1.Position = {0, 0, 0};
  Light1.Direction = {0.5f, -0.2f, 3.0f};
  Device->SetLight(0, Light0);
  Device->LightEnable(0, true);
  Device->SetLight(1, Light1);
  Device->LightEnable(1, true);
  // SetFixedStates leaves out these three states, so each new device needs this call to be lit.
  Device->SetRenderState(RenderState::Lighting, 1);
  Device->SetRenderState(RenderState::SpecularEnable, 1);
  Device->SetRenderState(RenderState::Ambient, kAmbient);
}

void SetupCamera() {
  // An existing camera is kept and only set up again, so pointers to it stay valid.
  if (!Camera) Camera = std::make_unique<Cls_Camera>();
  // The aspect is height over width, and a viewport width still at zero would make the division
  // meaningless.
  Camera->Setup(kCameraEye, kCameraAt, kCameraUp, kCameraFar, kCameraNear,
                double(Viewport.Height) / double(Viewport.Width));
}

// Returns 0 on success, otherwise the number of the first error. A non-zero result can still leave
// a device standing, when only a later step failed.
std::int32_t RecreateDevice(platform::PictureBox& PicTable) {
  RememberWindow(PicTable);
  // Everything made with the old device goes first, then the device itself.
  SpriteBatch.reset();
  Camera.reset();
  const platform::Font font = PicTable.CurrentFont();
  TextFont.reset();
  Device.reset();
  try {
    CreateDevice(PicTable);
  } catch (const gfx::Error& e) {
    // Without a device there is nothing more to make.
    Device.reset();
    return e.Number();
  }
  // Each later step runs even when one before it failed; the first failure is reported.
  std::int32_t failure = 0;
  // Catches gfx::Error only; anything else leaves RecreateDevice at once. If the sprite batch
  // failed with 5 and the font with 7, both would be logged and 5 returned.
  auto step = [&failure](const char* what, auto&& action) {
    try {
      action();
    } catch (const gfx::Error& e) {
      Log(what, e);
      if (failure == 0) failure = e.Number();
    }
  };
  // Comes first because the viewport and camera steps below read these values.
  step("the layout's viewport", [] { ChooseViewport(); });
  step("the rebuilt device's states", [] { SetFixedStates(); });
  step("the rebuilt device's camera object", [] { Camera = std::make_unique<Cls_Camera>(); });
  step("the rebuilt device's sprite batch", [] { SpriteBatch = gfx::CreateSprite(*Device); });
  step("the rebuilt device's font", [&font] { TextFont = gfx::CreateFont(*Device, font); });
  step("the rebuilt device's first clear",
       [] { Device->Clear(gfx::ClearFlags::Target | gfx::ClearFlags::ZBuffer, 0, 1.0f); });
  step("the rebuilt device's viewport", [] { Device->SetViewport(DeviceViewport()); });
  step("the rebuilt device's lights", [] { InitLights(); });
  step("the rebuilt device's camera", [] { SetupCamera(); });
  // Runs last, when the new device already has its states, viewport and lights.
  step("the rebuilt device's meshes and textures", [] { LoadGameResources(); });
  return failure;
}

// The remembered window is kept, so an unpaused RenderFrame after this can make a device again
// while the view lives.
void ReleaseDirect3D() {
  SpriteBatch.reset();
  TextFont.reset();
  Camera.reset();
  Device.reset();
}

void ClearDeviceAndSetViewport() {
  if (Device) ClearAndSetViewport();
}
