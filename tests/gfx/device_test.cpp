// The 3D device's semantics where OpenGL's own differ: winding and culling, depth 0..1 and the
// drawing order, lighting (range-0 point lights, specular after the texture), the wrapped u
// coordinate, sprites past their picture and their turning sense, clipped text; device loss,
// misuse and the injected faults.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "common/ui_driver.h"
#include "common/virtual_clock.h"
#include "platform/gfx/buffers.h"
#include "platform/gfx/device.h"
#include "platform/gfx/gfx_math.h"
#include "platform/gfx/mesh.h"
#include "platform/gfx/sprite_batch.h"
#include "platform/gfx/text_font.h"
#include "platform/gfx/texture.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gl_view.h"

using namespace platform;
using namespace platform::gfx;

namespace {

constexpr std::uint32_t kDiffuseFvf = Fvf::Xyz | Fvf::Diffuse;
constexpr std::uint32_t kLitFvf = Fvf::Xyz | Fvf::Normal | Fvf::Tex1;

bool Near(Rgba a, Rgba b, int tolerance) {
  return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
         std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

// A 64 x 64 view on a form of its own; the device draws with identity transforms, so a vertex's
// coordinates are its clip coordinates (x, y -1..1 with y up, z 0..1).
class DeviceTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    uitest::StartOffscreen();
    ClearInjectedFaults();
    ResetCounters();
    form.BorderStyle = 0;
    form.ScaleMode = vbPixels;
    form.Width = 64 * kTwipsPerPixel;
    form.Height = 64 * kTwipsPerPixel;
    box.Move(0, 0, 64, 64);
    device = Device::Create(box);
    device->SetRenderState(RenderState::Lighting, 0);
  }
  void TearDown() override {
    device.reset();
    ClearInjectedFaults();
    VirtualClockTest::TearDown();
  }

  Image Frame() { return box.HostGlView().ReadPixels(); }

  // Draws a triangle of one colour with the vertices in the order given.
  void Triangle(std::array<Vector3, 3> p, std::uint32_t color = 0xFFFFFFFFu) {
    VertexBuffer vb(kDiffuseFvf, 3);
    for (int k = 0; k < 3; ++k) vb.DiffuseVertices()[k] = {p[k].x, p[k].y, p[k].z, color};
    device->SetVertexShader(kDiffuseFvf);
    device->SetStreamSource(0, &vb, 16);
    device->DrawPrimitive(PrimitiveType::TriangleList, 0, 1);
  }

  // The whole view as two triangles of the lit format, facing the eye, with texture coordinates
  // u from uLeft to uRight.
  void LitQuad(float uLeft = 0, float uRight = 1, float z = 0.5f) {
    VertexBuffer vb(kLitFvf, 6);
    const VertexNormalTex tl{-1, 1, z, 0, 0, -1, uLeft, 0}, tr{1, 1, z, 0, 0, -1, uRight, 0};
    const VertexNormalTex br{1, -1, z, 0, 0, -1, uRight, 1}, bl{-1, -1, z, 0, 0, -1, uLeft, 1};
    const VertexNormalTex order[6] = {tl, tr, br, tl, br, bl};
    std::copy(order, order + 6, vb.NormalTexVertices().begin());
    device->SetVertexShader(kLitFvf);
    device->SetStreamSource(0, &vb, 32);
    device->DrawPrimitive(PrimitiveType::TriangleList, 0, 2);
  }

  void ClearBlack() { device->Clear(ClearFlags::Target | ClearFlags::ZBuffer, 0xFF000000u, 1.0f); }

  Form form;
  PictureBox box{&form};
  std::unique_ptr<Device> device;
};

TEST_F(DeviceTest, FacesAreCulledByTheirWindingOnTheScreen) {
  // Seen on the screen: up, then down to the right is clockwise.
  const std::array<Vector3, 3> clockwise = {{{-0.5f, -0.5f, 0.5f}, {0, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}}};
  const std::array<Vector3, 3> counter = {{clockwise[0], clockwise[2], clockwise[1]}};
  const struct {
    std::uint32_t cull;
    bool clockwiseDrawn, counterDrawn;
  } cases[] = {{Cull::CounterClockwise, true, false}, {Cull::Clockwise, false, true}, {Cull::None, true, true}};
  for (const auto& c : cases) {
    device->SetRenderState(RenderState::CullMode, c.cull);
    for (const auto& [tri, drawn] : {std::pair{clockwise, c.clockwiseDrawn}, std::pair{counter, c.counterDrawn}}) {
      ClearBlack();
      Triangle(tri);
      EXPECT_EQ(Near(Frame().At(32, 34), MakeRgba(255, 255, 255), 0), drawn) << "cull " << c.cull;
    }
  }
}

TEST_F(DeviceTest, DepthRunsFromZeroToOneAndTheDrawingOrderDecides) {
  device->SetRenderState(RenderState::CullMode, Cull::None);
  const struct {
    float z;
    bool drawn;
  } depths[] = {{0.0f, true}, {0.5f, true}, {0.999f, true}, {-0.2f, false}, {1.2f, false}};
  for (const auto& d : depths) {
    ClearBlack();
    Triangle({{{-1, -1, d.z}, {-1, 3, d.z}, {3, -1, d.z}}});
    EXPECT_EQ(Near(Frame().At(20, 40), MakeRgba(255, 255, 255), 0), d.drawn) << "z " << d.z;
  }
  // With the depth test on, a farther triangle drawn later still covers a nearer one.
  ASSERT_EQ(device->GetRenderState(RenderState::ZEnable), 1u);
  ClearBlack();
  Triangle({{{-1, -1, 0.1f}, {-1, 3, 0.1f}, {3, -1, 0.1f}}}, Argb(255, 255, 0, 0));
  Triangle({{{-1, -1, 0.9f}, {-1, 3, 0.9f}, {3, -1, 0.9f}}}, Argb(255, 0, 255, 0));
  EXPECT_TRUE(Near(Frame().At(20, 40), MakeRgba(0, 255, 0), 0));
}

TEST_F(DeviceTest, LightsAddWhatTheyShouldAndSpecularComesAfterTheTexture) {
  const Material white{{1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}, 1};
  Light directional;  // travelling into the view, lighting the quad head-on
  directional.Type = LightType::Directional;
  directional.Diffuse = directional.Specular = {0.7f, 0.7f, 0.7f, 0};
  directional.Direction = {0, 0, 1};
  Light rangeZero;  // as the scene's second light is set: range 0, no attenuation
  rangeZero.Type = LightType::Point;
  rangeZero.Diffuse = rangeZero.Specular = {1, 1, 1, 0};
  rangeZero.Position = {0, 0, 0};
  const std::unique_ptr<Texture> blackTexture = CreateTexture(*device, Image(2, 2, MakeRgba(0, 0, 0)));
  const struct {
    const char* what;
    Light light;
    std::uint32_t ambient;
    bool specular;
    const Texture* texture;
    int low, high;  // bounds of the red channel
  } cases[] = {
      {"grey ambient and the light saturate white", directional, 0x00646464, false, nullptr, 255, 255},
      {"a point light of range 0 adds nothing", rangeZero, 0, true, nullptr, 0, 0},
      // Seen from the eye at the origin (a local viewer), the corners' highlight is 0.7 x 0.816
      // (a viewer at infinity would give the full 0.7, 179).
      {"specular over a black texture", directional, 0, true, blackTexture.get(), 136, 156},
      {"no specular over a black texture", directional, 0, false, blackTexture.get(), 0, 0},
  };
  device->SetRenderState(RenderState::Lighting, 1);
  device->SetMaterial(white);
  for (const auto& c : cases) {
    device->SetLight(0, c.light);
    device->LightEnable(0, true);
    device->SetRenderState(RenderState::Ambient, c.ambient);
    device->SetRenderState(RenderState::SpecularEnable, c.specular ? 1 : 0);
    device->SetTexture(0, c.texture);
    ClearBlack();
    LitQuad();
    const int red = RedOf(Frame().At(32, 32));
    EXPECT_GE(red, c.low) << c.what;
    EXPECT_LE(red, c.high) << c.what;
  }
}

TEST_F(DeviceTest, WrapUInterpolatesTheShortWayRound) {
  // Four columns: red, green, blue, yellow from u = 0 to 1.
  Image columns(4, 1);
  columns.At(0, 0) = MakeRgba(255, 0, 0);
  columns.At(1, 0) = MakeRgba(0, 255, 0);
  columns.At(2, 0) = MakeRgba(0, 0, 255);
  columns.At(3, 0) = MakeRgba(255, 255, 0);
  const std::unique_ptr<Texture> texture = CreateTexture(*device, columns);
  device->SetTexture(0, texture.get());
  device->SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::SelectArg1);
  const struct {
    std::uint32_t wrap;
    Rgba quarter, threeQuarters;
  } cases[] = {
      {Wrap::U, MakeRgba(255, 255, 0), MakeRgba(255, 0, 0)},  // u 0.9 .. 1.1: yellow, then red
      {0, MakeRgba(0, 0, 255), MakeRgba(0, 255, 0)},          // u 0.9 .. 0.1: blue, then green
  };
  for (const auto& c : cases) {
    device->SetRenderState(RenderState::Wrap0, c.wrap);
    ClearBlack();
    LitQuad(0.9f, 0.1f);
    const Image px = Frame();
    EXPECT_TRUE(Near(px.At(16, 32), c.quarter, 0)) << "wrap " << c.wrap;
    EXPECT_TRUE(Near(px.At(48, 32), c.threeQuarters, 0)) << "wrap " << c.wrap;
  }
}

// A mesh drawn again and again is wrapped once and drawn indexed: its pixels are those of the same
// vertices and indices wrapped anew from buffers, lit and textured, also after its vertices change.
TEST_F(DeviceTest, AMeshDrawsThePixelsOfItsTrianglesWrappedAnew) {
  Image stripes(8, 4);
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 4; ++y) stripes.At(x, y) = MakeRgba(30 * x, 255 - 30 * x, 60 * y);
  }
  const std::unique_ptr<Texture> texture = CreateTexture(*device, stripes);
  Light light;
  light.Type = LightType::Directional;
  light.Diffuse = light.Specular = {0.7f, 0.6f, 0.5f, 0};
  light.Direction = {0.3f, -0.4f, 1};
  device->SetLight(0, light);
  device->LightEnable(0, true);
  device->SetMaterial(Material{{0.8f, 0.8f, 0.8f, 0}, {0.8f, 0.8f, 0.8f, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}, 50});
  device->SetRenderState(RenderState::Lighting, 1);
  device->SetRenderState(RenderState::SpecularEnable, 1);
  device->SetRenderState(RenderState::Wrap0, Wrap::U);
  device->SetTexture(0, texture.get());
  Matrix world = Matrix::Identity();  // the sphere's depth squeezed into 0..1
  world.m[2][2] = 0.3f;
  world.m[3][2] = 0.5f;
  device->SetTransform(TransformState::World, world);
  const std::unique_ptr<Mesh> sphere = CreateSphere(*device, 0.8f, 18, 12);
  auto texels = [&sphere](float turn) {
    for (VertexNormalTex& v : sphere->LockVertices()) {
      v.tu = std::atan2(v.y, v.x) / (2 * std::numbers::pi_v<float>) + turn;
      v.tv = v.z;
    }
  };
  auto anew = [&] {
    VertexBuffer vb(kLitFvf, sphere->Vertices().size());
    std::copy(sphere->Vertices().begin(), sphere->Vertices().end(), vb.NormalTexVertices().begin());
    IndexBuffer ib(sphere->Indices().size());
    std::copy(sphere->Indices().begin(), sphere->Indices().end(), ib.Indices().begin());
    device->SetVertexShader(kLitFvf);
    device->SetStreamSource(0, &vb, 32);
    device->SetIndices(&ib, 0);
    ClearBlack();
    device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, static_cast<std::uint32_t>(vb.Count()), 0,
                                 static_cast<std::uint32_t>(ib.Count() / 3));
    return Frame();
  };
  for (float turn : {0.0f, 0.25f}) {
    texels(turn);
    for (int pass = 0; pass < 2; ++pass) {
      ClearBlack();
      sphere->DrawSubset(0);
      const Image kept = Frame();
      EXPECT_TRUE(kept.pixels == anew().pixels) << "turn " << turn << " pass " << pass;
      EXPECT_FALSE(Near(kept.At(32, 32), MakeRgba(0, 0, 0), 10));
    }
  }
}

TEST_F(DeviceTest, SpritesShowOnlyTheirPictureAndTurnCounterClockwise) {
  const std::unique_ptr<Texture> bar = CreateTexture(*device, Image(20, 4, MakeRgba(255, 0, 0)));
  const std::unique_ptr<SpriteBatch> batch = CreateSprite(*device);
  // A source rectangle twice the picture's width draws the picture alone.
  ClearBlack();
  batch->Begin();
  const Rect wide{0, 0, 40, 4};
  const Vector2 at{10, 30};
  batch->Draw(bar.get(), &wide, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
  batch->End();
  Image px = Frame();
  EXPECT_TRUE(Near(px.At(25, 31), MakeRgba(255, 0, 0), 0));
  EXPECT_TRUE(Near(px.At(35, 31), MakeRgba(0, 0, 0), 0));
  // Turned by +pi/2 about its left middle the bar points up the screen; by -pi/2 down.
  const Vector2 centre{0, 2};
  for (const auto& [angle, up] : {std::pair{std::numbers::pi_v<float> / 2, true}, std::pair{-std::numbers::pi_v<float> / 2, false}}) {
    ClearBlack();
    batch->Begin();
    batch->Draw(bar.get(), nullptr, nullptr, &centre, angle, &at, 0xFFFFFFFFu);
    batch->End();
    px = Frame();
    EXPECT_EQ(Near(px.At(10, 22), MakeRgba(255, 0, 0), 0), up) << angle;
    EXPECT_EQ(Near(px.At(10, 42), MakeRgba(255, 0, 0), 0), !up) << angle;
    EXPECT_TRUE(Near(px.At(25, 31), MakeRgba(0, 0, 0), 0)) << angle;
  }
}

TEST_F(DeviceTest, TextIsClippedToItsRectangle) {
  platform::Font face;
  face.Name = "隶书";
  face.Size = 12;
  face.Bold = true;
  const std::unique_ptr<gfx::Font> font = CreateFont(*device, face);
  auto inkColumns = [this] {
    const Image px = Frame();
    int right = -1;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (GreenOf(px.At(x, y)) > 128) right = std::max(right, x);
      }
    }
    return right;
  };
  for (int width : {60, 12}) {
    ClearBlack();
    font->DrawText(Argb(255, 0, 255, 0), "WWWW", Rect{2, 2, 2 + width, 40}, 0);
    const int right = inkColumns();
    EXPECT_GT(right, 2);
    EXPECT_LT(right, 2 + width);
    if (width == 60) {
      EXPECT_GT(right, 30);  // the whole text in the wide rectangle
    }
  }
}

// A scissor rectangle limits clears, triangles, sprites and texts to its pixels (y down) until it
// is taken away; a rectangle of a kept copy is put back alone.
TEST_F(DeviceTest, AScissorAndARestoredRectangleTouchOnlyTheirPixels) {
  device->SetRenderState(RenderState::CullMode, Cull::None);
  const std::unique_ptr<Texture> white = CreateTexture(*device, Image(64, 64, MakeRgba(255, 255, 255)));
  const std::unique_ptr<SpriteBatch> batch = CreateSprite(*device);
  const Rect inside{10, 20, 30, 50};
  auto fill = [&](int how) {
    const Vector2 at{0, 0};
    switch (how) {
      case 0: device->Clear(ClearFlags::Target, 0xFFFFFFFFu, 1.0f); break;
      case 1: Triangle({{{-1, -1, 0.5f}, {-1, 3, 0.5f}, {3, -1, 0.5f}}}); break;
      case 2:
        batch->Begin();
        batch->Draw(white.get(), nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
        batch->End();
        break;
    }
  };
  for (int how = 0; how < 3; ++how) {
    ClearBlack();
    device->SetScissor(&inside);
    fill(how);
    device->SetScissor(nullptr);
    const Image px = Frame();
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const bool in = x >= inside.Left && x < inside.Right && y >= inside.Top && y < inside.Bottom;
        ASSERT_EQ(Near(px.At(x, y), MakeRgba(255, 255, 255), 0), in) << how << " at " << x << "," << y;
      }
    }
  }
  // Without the scissor the next draw covers the whole view again.
  fill(1);
  EXPECT_TRUE(Near(Frame().At(2, 2), MakeRgba(255, 255, 255), 0));
  // A white copy, a black view, and a rectangle of the copy put back.
  device->SaveTarget(0);
  ClearBlack();
  ASSERT_TRUE(device->RestoreTarget(0, inside));
  const Image px = Frame();
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool in = x >= inside.Left && x < inside.Right && y >= inside.Top && y < inside.Bottom;
      ASSERT_EQ(Near(px.At(x, y), MakeRgba(255, 255, 255), 0), in) << "restored at " << x << "," << y;
    }
  }
}

TEST_F(DeviceTest, ScenesAndBatchesOpenAndCloseInOrder) {
  EXPECT_THROW(device->EndScene(), Error);
  device->BeginScene();
  EXPECT_THROW(device->BeginScene(), Error);
  device->EndScene();
  const std::unique_ptr<SpriteBatch> batch = CreateSprite(*device);
  EXPECT_THROW(batch->End(), Error);
  EXPECT_THROW(batch->Draw(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0), Error);
  batch->Begin();
  EXPECT_THROW(batch->Begin(), Error);
  batch->End();
  EXPECT_EQ(Counters().scenesBegun, Counters().scenesEnded);
  EXPECT_EQ(Counters().batchesBegun, Counters().batchesEnded);
}

TEST_F(DeviceTest, TheDeviceIsLostWithItsWindowAndNeedsAResetInANewContext) {
  form.Show();
  EXPECT_EQ(device->TestCooperativeLevel(), Result::Ok);
  form.Unload();
  EXPECT_EQ(device->TestCooperativeLevel(), Result::DeviceLost);
  ClearBlack();  // draws nothing, fails nothing
  try {
    device->Present();
    ADD_FAILURE() << "Present on a lost device";
  } catch (const Error& e) {
    EXPECT_EQ(e.code, Result::DeviceLost);
  }
  form.Show();
  EXPECT_EQ(device->TestCooperativeLevel(), Result::DeviceNotReset);
  device = Device::Create(box);
  EXPECT_EQ(device->TestCooperativeLevel(), Result::Ok);
}

TEST_F(DeviceTest, InjectedFaultsFailAsARealFailureWould) {
  InjectDeviceLoss();
  EXPECT_EQ(device->TestCooperativeLevel(), Result::DeviceLost);
  EXPECT_THROW(device->Present(), Error);
  InjectDeviceReset();
  EXPECT_EQ(device->TestCooperativeLevel(), Result::DeviceNotReset);
  ClearInjectedFaults();
  EXPECT_EQ(device->TestCooperativeLevel(), Result::Ok);

  InjectCreationFailures(1);
  EXPECT_THROW(Device::Create(box), Error);
  EXPECT_NE(Device::Create(box), nullptr);

  InjectDrawErrors(1);
  try {
    ClearBlack();
    ADD_FAILURE() << "the injected draw error";
  } catch (const Error& e) {
    EXPECT_EQ(e.code, Result::DrawFailed);
  }
  ClearBlack();
  const int presents = Counters().presents;
  device->Present();
  EXPECT_EQ(Counters().presents, presents + 1);
}

TEST_F(DeviceTest, ObjectsOutlivingTheirWindowAreHarmless) {
  std::unique_ptr<Texture> texture = CreateTexture(*device, Image(2, 2, MakeRgba(1, 2, 3)));
  {
    auto other = std::make_unique<PictureBox>(&form);
    other->Move(0, 0, 8, 8);
    std::unique_ptr<Device> orphan = Device::Create(*other);
    other.reset();
    EXPECT_EQ(orphan->TestCooperativeLevel(), Result::DeviceLost);
    orphan->Clear(ClearFlags::Target, 0, 1.0f);
  }
  device.reset();
  texture.reset();  // its device has gone, its context has not
}

}  // namespace
