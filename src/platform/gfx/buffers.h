// Vertex and index buffers of the 3D device: plain arrays in memory that the draws read.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/gfx_types.h"

namespace platform::gfx {

// Vertices of one of the two formats: Fvf::Xyz | Fvf::Normal | Fvf::Tex1 (VertexNormalTex) or
// Fvf::Xyz | Fvf::Diffuse (VertexDiffuse).
class VertexBuffer {
 public:
  // Throws Error(InvalidCall) for any other format.
  VertexBuffer(std::uint32_t fvf, std::size_t vertexCount);
  std::uint32_t Fvf() const { return fvf_; }
  std::size_t Count() const { return fvf_ == (Fvf::Xyz | Fvf::Diffuse) ? diffuse_.size() : normalTex_.size(); }
  // The vertices of the buffer's format (the other span is empty).
  std::span<VertexNormalTex> NormalTexVertices() { return normalTex_; }
  std::span<const VertexNormalTex> NormalTexVertices() const { return normalTex_; }
  std::span<VertexDiffuse> DiffuseVertices() { return diffuse_; }
  std::span<const VertexDiffuse> DiffuseVertices() const { return diffuse_; }

 private:
  std::uint32_t fvf_;
  std::vector<VertexNormalTex> normalTex_;
  std::vector<VertexDiffuse> diffuse_;
};

// 16-bit indices.
class IndexBuffer {
 public:
  explicit IndexBuffer(std::size_t count) : indices_(count, 0) {}
  std::size_t Count() const { return indices_.size(); }
  std::span<std::uint16_t> Indices() { return indices_; }
  std::span<const std::uint16_t> Indices() const { return indices_; }

 private:
  std::vector<std::uint16_t> indices_;
};

}  // namespace platform::gfx
