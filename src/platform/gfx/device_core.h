// The device's shared inner state, held by the device and by every object it makes, so that an
// object outliving its device (or its window) is never drawn through a dead one. Not for the
// game code.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/buffers.h"
#include "platform/gfx/gfx_types.h"

namespace platform {
class PictureBox;
class GlView;
struct Image;
}  // namespace platform

namespace platform::gfx {

class Texture;

struct DeviceCore {
  // The window drawn into; valid only while viewAlive has not expired.
  PictureBox* box = nullptr;
  GlView* view = nullptr;
  std::weak_ptr<const char> viewAlive;
  std::uint64_t contextId = 0;  // the OpenGL context the device's objects live in
  bool released = false;        // the Device object has gone
  Result injected = Result::Ok; // DeviceLost or DeviceNotReset while a fault is injected

  // The pipeline state.
  Viewport viewport;
  std::array<std::uint32_t, static_cast<int>(RenderState::Count)> renderStates{};
  std::array<std::uint32_t, static_cast<int>(TextureStageState::Count)> stageStates{};
  std::array<Light, 8> lights{};
  std::array<bool, 8> lightOn{};
  Material material;
  Matrix world = Matrix::Identity(), view3d = Matrix::Identity(), projection = Matrix::Identity();
  const Texture* texture = nullptr;
  std::uint32_t fvf = 0;
  const VertexBuffer* stream = nullptr;
  const IndexBuffer* indices = nullptr;
  std::uint32_t baseVertex = 0;
  bool inScene = false;
  bool inBatch = false;
  // Draws and clears touch only this rectangle of view pixels while hasScissor is set.
  bool hasScissor = false;
  Rect scissor;

  // Makes the device's context current with the view bound and the viewport set; false when the
  // window has gone or has another context now.
  bool Enter();
  // Sets OpenGL's scissor test to the device's scissor rectangle, or turns it off.
  void ApplyScissor() const;
  // Whether the device's objects can still be used on its window.
  bool Usable() const;
  Result Level() const;
  // Counts one drawing call; throws Error(DrawFailed) when a draw error is injected.
  void DrawCall();
  std::uint32_t Rs(RenderState s) const { return renderStates[static_cast<int>(s)]; }
  std::uint32_t Tss(TextureStageState s) const { return stageStates[static_cast<int>(s)]; }
};

// Makes a texture of the image's pixels in the device's context.
std::unique_ptr<Texture> MakeTexture(const std::shared_ptr<DeviceCore>& core, const Image& image);
// The largest width and height a texture may have in the current context.
int LargestTextureSize();
// Binds a texture for drawing with the given filters and addressing (repeat or clamp); 0 unbinds.
void BindTexture(const Texture* texture, std::uint32_t minFilter, std::uint32_t magFilter, bool repeat);

// Draws triangles of the position-normal-texture or position-colour format with the device's
// pipeline state. indices may be null (vertices in order).
// The triangles of an indexed mesh with their texture coordinates wrapped, as DrawTriangles makes
// them, kept by the mesh with the vertices, indices and wrap they were made from, so that a mesh
// drawn again and again is wrapped once and drawn indexed, each distinct vertex shaded once.
struct WrappedMesh {
  std::vector<VertexNormalTex> source;
  std::vector<std::uint16_t> sourceIndices;
  PrimitiveType type = PrimitiveType::TriangleList;
  std::size_t drawn = 0;  // indices (or vertices) drawn
  std::uint32_t baseVertex = 0, wrap = 0;
  bool made = false;
  std::vector<VertexNormalTex> vertices;
  std::vector<std::uint16_t> indices;
};
struct VertexSource {
  const VertexNormalTex* normalTex = nullptr;
  const VertexDiffuse* diffuse = nullptr;
  std::size_t count = 0;
  WrappedMesh* wrapped = nullptr;  // the mesh's kept wrapped triangles; nullptr for none
};
void DrawTriangles(DeviceCore& core, PrimitiveType type, const VertexSource& vertices, const std::uint16_t* indices,
                   std::size_t indexCount, std::uint32_t baseVertex);

// Flat drawing in view pixels (y down) for sprites and texts: a textured quad modulated by a
// packed ARGB colour and blended over the frame by its alpha. corners and texel run top-left,
// top-right, bottom-right, bottom-left; texel coordinates are pixels of the texture.
void DrawFlatQuad(DeviceCore& core, const Texture& texture, const Vector2 corners[4], const Vector2 texels[4],
                  std::uint32_t color, bool smooth);

// The counters of every device.
struct DeviceCounters;
DeviceCounters& MutableCounters();

}  // namespace platform::gfx
