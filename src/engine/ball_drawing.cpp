// The balls' mesh, textures and shadows, and what rendering them raises.
#include "engine/ball_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>

#include "engine/gfx_convert.h"
#include "engine/light_vector.h"
#include "engine/render_device.h"
#include "engine/scene_loading.h"
#include "engine/table_constants.h"
#include "platform/gfx/gfx_math.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/window_state.h"

namespace gfx = platform::gfx;
using gfx::RenderState;

namespace {

constexpr std::uint32_t kBallFvf = gfx::Fvf::Xyz | gfx::Fvf::Normal | gfx::Fvf::Tex1;
constexpr std::uint32_t kShadowFvf = gfx::Fvf::Xyz | gfx::Fvf::Diffuse;
constexpr int kSlices = 18, kStacks = 12;
// The shadow fan: the centre and 14 rim points, the last repeating the first, 13 triangles.
constexpr int kShadowVertexCount = 15;
constexpr int kShadowTriangles = 13;
// Ball n's picture is PNG 100 + n; 100 is the cue ball.
constexpr int kFirstBallPicture = 100;
constexpr std::int16_t kOnCloth = Cls_BallDrawing::kOnCloth;
// The pixels a bound of projected corners is widened by on each side, for the rounding of the
// rasteriser's edges.
constexpr int kBoundsMargin = 2;
// A bound farther out than this many pixels is taken for none.
constexpr float kFarthestBound = 1e6f;

// -1, 0 or +1.
float SignOf(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

void Cls_BallDrawing::Release() {
  device_ = nullptr;
  ballMesh_.reset();
  for (auto& t : textures_) t.reset();
  shadowVertices_.reset();
}

void Cls_BallDrawing::Create(const Cls_Ball& balls, gfx::Device* inD3DDevice8) {
  // Objects of an earlier device are of no use to the new one.
  if (inD3DDevice8 != device_) Release();
  device_ = inD3DDevice8;
  if (device_ == nullptr) return;
  const float r = BallRadius.Float();
  // The sphere, its picture projected along z onto both halves, mirrored on the back one so
  // that it reads the same from either side; v wraps, so -(r + y) / 2r is (r - y) / 2r.
  ballMesh_ = gfx::CreateSphere(*device_, r, kSlices, kStacks);
  for (gfx::VertexNormalTex& v : ballMesh_->LockVertices()) {
    const float s = SignOf(v.z);
    v.tu = (r - s * v.x) / (2 * r);
    v.tv = -(r + v.y) / (2 * r);
  }
  // A texture per ball; a missing picture leaves the ball's texture as it was.
  for (int i = 0; i < balls.LoopCount(); ++i) {
    const std::span<const std::uint8_t> picture = ScenePicture("PNG", kFirstBallPicture + i);
    if (!picture.empty()) textures_[static_cast<std::size_t>(i)] = gfx::CreateTextureFromMemory(*device_, picture);
  }
  // A grey-white material with a sharp white highlight, and the scene light's direction.
  ballMaterial_ = gfx::Material{{0.8f, 0.8f, 0.8f, 0}, {0.8f, 0.8f, 0.8f, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}, 50};
  lightVector_ = ToGfx(GetLightVector());
  // The shadow fan: a black disc, 0.6 opaque at the centre and 0.3 at the rim, 1 unit behind the centre.
  shadowVertices_ = std::make_unique<gfx::VertexBuffer>(kShadowFvf, kShadowVertexCount);
  const std::span<gfx::VertexDiffuse> fan = shadowVertices_->DiffuseVertices();
  fan[0] = {0, 0, 0, gfx::PackColor({0, 0, 0, 0.6f})};
  const double theta = 2 * std::numbers::pi / 13;
  for (int k = 0; k < 14; ++k) {
    fan[static_cast<std::size_t>(k) + 1] = {float(r * std::sin(k * theta)), float(r * std::cos(k * theta)), -1.0f,
                                            gfx::PackColor({0, 0, 0, 0.3f})};
  }
  // The plane the shadows are cast onto: z = 0.005, just behind the cloth.
  shadowPlane_ = gfx::PlaneFromPoints({0, 0, 0.005f}, {1, 0, 0.005f}, {0, 1, 0.005f});
}

namespace {

// The shadow's world matrix for a ball of world matrix m.
gfx::Matrix ShadowWorldOf(const Matrix4& m, const gfx::Vector4& light, const gfx::Plane& plane) {
  const gfx::Matrix shadow = gfx::MatrixShadow(light, plane);
  return gfx::MatrixMultiply(gfx::MatrixTranslation(m._41.Float(), m._42.Float(), m._43.Float()), shadow);
}

// Widens bounds (x0, y0, x1, y1 in view pixels) to hold the points under world * view *
// projection; false when one lies at or behind the eye.
bool Enclose(std::span<const gfx::Vector3> points, const gfx::Matrix& world, const gfx::Device& d, float bounds[4]) {
  const gfx::Matrix wvp = gfx::MatrixMultiply(gfx::MatrixMultiply(world, d.GetTransform(gfx::TransformState::View)),
                                              d.GetTransform(gfx::TransformState::Projection));
  const gfx::Viewport& vp = d.GetViewport();
  for (const gfx::Vector3& p : points) {
    const gfx::Vector4 c = gfx::Transform(gfx::Vector4{p.x, p.y, p.z, 1}, wvp);
    if (!(c.w > 1e-6f)) return false;
    const float x = float(vp.X) + (c.x / c.w + 1) * 0.5f * float(vp.Width);
    const float y = float(vp.Y) + (1 - c.y / c.w) * 0.5f * float(vp.Height);
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    bounds[0] = std::min(bounds[0], x), bounds[1] = std::min(bounds[1], y);
    bounds[2] = std::max(bounds[2], x), bounds[3] = std::max(bounds[3], y);
  }
  return true;
}

}  // namespace

gfx::Matrix Cls_BallDrawing::ShadowWorld(const Cls_Ball& balls, int i) const {
  return ShadowWorldOf(balls.Ball(i).Matrix, lightVector_, shadowPlane_);
}

bool Cls_BallDrawing::ScreenBounds(const Matrix4& matrix, gfx::Rect& out) const {
  if (device_ == nullptr || !ballMesh_ || !shadowVertices_) return false;
  // The sphere lies within the cube of its radius; the shadow is its fan.
  const float r = BallRadius.Float();
  std::array<gfx::Vector3, 8> cube;
  for (std::size_t k = 0; k < cube.size(); ++k) cube[k] = {k & 1 ? r : -r, k & 2 ? r : -r, k & 4 ? r : -r};
  std::array<gfx::Vector3, kShadowVertexCount> fan;
  const std::span<const gfx::VertexDiffuse> shadow = std::as_const(*shadowVertices_).DiffuseVertices();
  for (std::size_t k = 0; k < fan.size(); ++k) fan[k] = {shadow[k].x, shadow[k].y, shadow[k].z};
  float b[4] = {1e30f, 1e30f, -1e30f, -1e30f};
  if (!Enclose(cube, ToGfx(matrix), *device_, b) ||
      !Enclose(fan, ShadowWorldOf(matrix, lightVector_, shadowPlane_), *device_, b)) {
    return false;
  }
  for (float v : b) {
    if (!(std::fabs(v) < kFarthestBound)) return false;
  }
  out = gfx::Rect{static_cast<std::int32_t>(std::floor(b[0])) - kBoundsMargin,
                  static_cast<std::int32_t>(std::floor(b[1])) - kBoundsMargin,
                  static_cast<std::int32_t>(std::ceil(b[2])) + kBoundsMargin,
                  static_cast<std::int32_t>(std::ceil(b[3])) + kBoundsMargin};
  return true;
}

void Cls_BallDrawing::Render(Cls_Ball& balls) {
  // The played-back frame's events become sound requests.
  if (GameState == StateReplayShot) {
    if (balls.BBC != 0) {
      BallHitSoundReq = -1;
      balls.BBC = 0;
    }
    if (balls.BPC != 0) {
      PocketSoundReq = -1;
      balls.BPC = 0;
    }
    if (balls.BTC != 0) {
      CushionHitSoundReq = -1;
      balls.BTC = 0;
    }
  }
  // Objects of a device released since are not drawn.
  if (device_ == nullptr || device_ != Device.get() || !ballMesh_) return;
  gfx::Device& d = *device_;
  const int count = balls.LoopCount();
  std::array<std::int16_t, Cls_Ball::kMaxBalls> place{};
  for (int i = 0; i < count; ++i) place[static_cast<std::size_t>(i)] = balls.IsInPocket(i);

  // The shadows first: unlit, translucent by their vertex colours, untextured.
  d.SetVertexShader(kShadowFvf);
  d.SetRenderState(RenderState::SpecularEnable, 0);
  d.SetRenderState(RenderState::Lighting, 0);
  d.SetRenderState(RenderState::AlphaBlendEnable, 1);
  d.SetStreamSource(0, shadowVertices_.get(), 16);
  d.SetTexture(0, nullptr);
  d.SetMaterial(gfx::Material{});
  // Only a ball on the cloth casts a shadow, cast along the light onto the plane.
  for (int i = 0; i < count; ++i) {
    if (place[static_cast<std::size_t>(i)] != kOnCloth) continue;
    d.SetTransform(gfx::TransformState::World, ShadowWorld(balls, i));
    d.DrawPrimitive(gfx::PrimitiveType::TriangleFan, 0, kShadowTriangles);
  }
  // Then the balls: lit, with specular highlights, u interpolated the short way round the seam.
  d.SetRenderState(RenderState::Lighting, 1);
  d.SetRenderState(RenderState::SpecularEnable, 1);
  d.SetRenderState(RenderState::AlphaBlendEnable, 0);
  d.SetRenderState(RenderState::Wrap0, gfx::Wrap::U);
  d.SetVertexShader(kBallFvf);
  d.SetMaterial(ballMaterial_);
  // A shot resolved since (BallRenderIndex back to 0) lets its pocketed list sparkle anew.
  if (balls.BallRenderIndex == 0) sparkleStarted_.fill(false);
  const int potted = std::clamp<int>(ShotBlock.PottedCount, 0, static_cast<int>(ShotBlock.PottedList.size()));
  for (int i = 0; i < count; ++i) {
    const std::int16_t where = place[static_cast<std::size_t>(i)];
    if (where == kOnCloth) {
      d.SetTexture(0, textures_[static_cast<std::size_t>(i)].get());
      d.SetTransform(gfx::TransformState::World, ToGfx(balls.Ball(i).Matrix));
      ballMesh_->DrawSubset(0);
      continue;
    }
    // A ball off the cloth is not drawn; one pocketed in this shot starts its pocket's sparkle
    // once for its entry in the pocketed list, whatever the order in which the balls are found.
    for (int k = 0; k < potted; ++k) {
      if (sparkleStarted_[static_cast<std::size_t>(k)] || ShotBlock.PottedList[static_cast<std::size_t>(k)] != i) continue;
      sparkleStarted_[static_cast<std::size_t>(k)] = true;
      balls.BallRenderIndex = static_cast<std::int16_t>(std::count(sparkleStarted_.begin(), sparkleStarted_.end(), true));
      if (where >= 0 && where < static_cast<std::int16_t>(PocketAnimFrame.size())) {
        PocketAnimFrame[static_cast<std::size_t>(where)] = 1;
      }
    }
  }
  // The states the next frame's cloth expects.
  d.SetRenderState(RenderState::Lighting, 1);
  d.SetRenderState(RenderState::SpecularEnable, 1);
  d.SetRenderState(RenderState::AlphaBlendEnable, 0);
  d.SetRenderState(RenderState::Wrap0, 0);
}
