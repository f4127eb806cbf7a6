// The ball set's drawing half (Create and Render of the ball set), kept beside the
// simulation's Cls_Ball: one sphere mesh shared by all balls, a texture per ball, the ball
// material, and the translucent shadow disc cast along the light onto the cloth. Rendering also
// passes the played-back frame's event flags on as sound requests and starts the pocket
// sparkles.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/ball_set.h"
#include "platform/gfx/buffers.h"
#include "platform/gfx/device.h"
#include "platform/gfx/mesh.h"
#include "platform/gfx/texture.h"

class Cls_BallDrawing {
 public:
  // Builds the sphere (radius BallRadius, 18 slices, 12 stacks around z) with its texture
  // coordinates projected along z, each ball's texture (PNG 100 + i; a missing picture keeps the
  // ball's texture), the material, the light vector and the shadow fan. Without a device nothing
  // is built.
  void Create(const Cls_Ball& balls, platform::gfx::Device* inD3DDevice8);
  // Draws the shadows, then the balls on the cloth. While a shot is played back (GameState 1)
  // the frame's ball-hit, pocket and cushion flags become sound requests; a pocketed ball of the
  // current shot found off the cloth starts its pocket's sparkle, once per entry of the shot's
  // pocketed list (sparkles start again only after the shot resolution has set BallRenderIndex
  // back to 0). Balls past the 16 are never drawn, whatever BallCount says.
  void Render(Cls_Ball& balls);
  // Releases the mesh, the buffers and the textures.
  void Release();

  // IsInPocket's answer for a ball on the cloth: only such a ball is drawn.
  static constexpr std::int16_t kOnCloth = 6;
  // The world matrix that casts ball i's shadow disc onto the cloth.
  platform::gfx::Matrix ShadowWorld(const Cls_Ball& balls, int i) const;
  // The rectangle of view pixels that a ball on the cloth with this world matrix, and its shadow,
  // may touch under the device's camera and viewport now; false when no such bound can be had (a
  // point of them at or behind the eye, or nothing built).
  bool ScreenBounds(const Matrix4& matrix, platform::gfx::Rect& bounds) const;
  const platform::gfx::Mesh* BallMesh() const { return ballMesh_.get(); }
  const platform::gfx::Texture* BallTexture(int i) const { return textures_[static_cast<std::size_t>(i)].get(); }
  const platform::gfx::VertexBuffer* ShadowVertices() const { return shadowVertices_.get(); }

 private:
  platform::gfx::Device* device_ = nullptr;
  std::unique_ptr<platform::gfx::Mesh> ballMesh_;
  std::array<std::unique_ptr<platform::gfx::Texture>, Cls_Ball::kMaxBalls> textures_;
  platform::gfx::Material ballMaterial_{};
  platform::gfx::Vector4 lightVector_{};
  std::unique_ptr<platform::gfx::VertexBuffer> shadowVertices_;
  platform::gfx::Plane shadowPlane_{};
  // Per entry of the current shot's pocketed list: its sparkle has started.
  std::array<bool, 16> sparkleStarted_{};
};
