// Meshes and the sphere generator.
#include "platform/gfx/mesh.h"

#include <cmath>
#include <numbers>

#include "platform/gfx/device.h"
#include "platform/gfx/device_core.h"

namespace platform::gfx {

// Builds a sphere as an indexed triangle list and draws such lists through the device.
// CreateSphere lays the vertices out pole, rings, pole, joins them by index and moves both arrays
// into a Mesh, which shares ownership of the device core. DrawSubset passes the arrays to
// DrawTriangles by pointer, without copying them.
Mesh::Mesh(std::shared_ptr<DeviceCore> core, std::vector<VertexNormalTex> vertices, std::vector<std::uint16_t> indices)
    : core_(std::move(core)),
      vertices_(std::move(vertices)),
      indices_(std::move(indices)),
      wrapped_(std::make_shared<WrappedMesh>()) {}

void Mesh::DrawSubset(int subset) const {
  if (subset != 0) throw Error(Result::InvalidCall, "a mesh has one subset");
  if (core_->released) throw Error(Result::InvalidCall, "the mesh's device has been released");
  core_->DrawCall();
  if (!core_->Enter()) return;
  VertexSource src;
  src.normalTex = vertices_.data();
  src.count = vertices_.size();
  // Kept between draws and compared with the vertices byte by byte, so changes made through
  // LockVertices show at the next wrapped draw.
  src.wrapped = wrapped_.get();
  DrawTriangles(*core_, PrimitiveType::TriangleList, src, indices_.data(), indices_.size(), 0);
}

std::unique_ptr<Mesh> CreateSphere(Device& device, float radius, int slices, int stacks) {
  // Two poles plus stacks - 1 rings must stay within 16-bit indices; 3 slices and 2 stacks give 5
  // vertices.
  if (slices < 3 || stacks < 2 || 2 + (stacks - 1) * slices > 65535) {
    throw Error(Result::InvalidCall, "a sphere needs 3 slices and 2 stacks at least");
  }
  const double pi = std::numbers::pi;
  std::vector<VertexNormalTex> v;
  // On the unit sphere a point is its own normal, so only the position is scaled.
  auto add = [&v, radius](double x, double y, double z) {
    v.push_back(VertexNormalTex{float(radius * x), float(radius * y), float(radius * z), float(x), float(y),
                                float(z), 0, 0});
  };
  add(0, 0, -1);  // the pole at -z
  for (int i = 1; i < stacks; ++i) {
    const double theta = pi * i / stacks;
    // The middle ring lies exactly in the plane z = 0.
    const double z = 2 * i == stacks ? 0.0 : -std::cos(theta), ring = std::sin(theta);
    for (int j = 0; j < slices; ++j) {
      const double phi = 2 * pi * j / slices;
      add(ring * std::cos(phi), ring * std::sin(phi), z);
    }
  }
  add(0, 0, 1);  // the pole at +z
  const int last = static_cast<int>(v.size()) - 1;
  // The modulo closes each ring without a duplicate seam vertex: with 8 slices, at(2, 3) is 12 and
  // at(1, 8) is 1 again.
  auto at = [slices](int ring, int j) { return 1 + (ring - 1) * slices + (j % slices); };

  std::vector<std::uint16_t> idx;
  // Puts the triangle in clockwise as seen from outside: its (b - a) x (c - a) points away from
  // the centre.
  auto tri = [&v, &idx](int a, int b, int c) {
    const VertexNormalTex &pa = v[a], &pb = v[b], &pc = v[c];
    const double ux = pb.x - pa.x, uy = pb.y - pa.y, uz = pb.z - pa.z;
    const double wx = pc.x - pa.x, wy = pc.y - pa.y, wz = pc.z - pa.z;
    const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    // The corner sum is three times the centroid; only the sign matters.
    const double outward = nx * (pa.x + pb.x + pc.x) + ny * (pa.y + pb.y + pc.y) + nz * (pa.z + pb.z + pc.z);
    if (outward < 0) std::swap(b, c);
    for (int k : {a, b, c}) idx.push_back(static_cast<std::uint16_t>(k));
  };
  for (int j = 0; j < slices; ++j) {
    tri(0, at(1, j), at(1, j + 1));
    tri(last, at(stacks - 1, j + 1), at(stacks - 1, j));
    // With 2 stacks this never runs: both pole fans share the single ring.
    for (int ring = 1; ring + 1 < stacks; ++ring) {
      tri(at(ring, j), at(ring + 1, j), at(ring + 1, j + 1));
      tri(at(ring, j), at(ring + 1, j + 1), at(ring, j + 1));
    }
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<Mesh>(new Mesh(device.Core(), std::move(v), std::move(idx)));
}

}  // namespace platform::gfx
