// Meshes of the 3D device: indexed triangle lists of the position-normal-texture format, made by
// the device's sphere generator, their vertices open to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/gfx_types.h"

namespace platform::gfx {

struct DeviceCore;
struct WrappedMesh;
class Device;

class Mesh {
 public:
  // The vertices, to read or change (texture coordinates recomputed, say).
  std::span<VertexNormalTex> LockVertices() { return vertices_; }
  std::span<const VertexNormalTex> Vertices() const { return vertices_; }
  std::span<const std::uint16_t> Indices() const { return indices_; }
  // Draws the mesh's one subset (0) with the device's current state, its own vertex format and
  // the world transform in force. Throws Error(InvalidCall) for another subset or when its device
  // has been released.
  void DrawSubset(int subset) const;

 private:
  friend std::unique_ptr<Mesh> CreateSphere(Device& device, float radius, int slices, int stacks);
  Mesh(std::shared_ptr<DeviceCore> core, std::vector<VertexNormalTex> vertices, std::vector<std::uint16_t> indices);
  std::shared_ptr<DeviceCore> core_;
  std::vector<VertexNormalTex> vertices_;
  std::vector<std::uint16_t> indices_;
  // The triangles as last drawn with wrapped texture coordinates.
  std::shared_ptr<WrappedMesh> wrapped_;
};

// A sphere about the origin, its axis along z: `slices` segments around the axis, `stacks` rings
// from the pole at -z to the pole at +z; outward normals; triangles clockwise as seen from
// outside (front faces under Cull::CounterClockwise). Texture coordinates are left 0.
std::unique_ptr<Mesh> CreateSphere(Device& device, float radius, int slices, int stacks);

}  // namespace platform::gfx
