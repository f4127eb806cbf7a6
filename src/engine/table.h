// Cls_Table: the table's geometry (pocket centres and cushion polygon copies) and its drawing
// members: the cloth, one textured rectangle that covers the whole view. The rails, cushions and
// pockets are part of the cloth picture.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/table_geometry.h"
#include "platform/gfx/buffers.h"
#include "platform/gfx/device.h"
#include "platform/gfx/texture.h"

class Cls_Table : public TableGeometry {
 public:
  // Keeps the device, sets the half extents, builds the cloth (with a device), the pockets and
  // the cushions. Without a device only the geometry is built.
  void Create(Single inTableWidth, Single inTableHeight, platform::gfx::Device* inD3DDevice8);
  // The cloth's vertices and indices, and its texture from the cloth picture of TableStyle; a
  // missing picture leaves the texture as it was. True.
  bool CreateTableSurface();
  // Draws the cloth, lit, with its white material: the picture shows unchanged.
  void Render();
  // The device states Render leaves, without drawing: a frame that starts from a kept copy of
  // the cloth leaves the device as Render would.
  void SetClothStates();
  // The cloth texture from a picture's bytes (the settings panel's choice of cloth).
  void SetTableTex(std::span<const std::uint8_t> DirTex);

  Single Left() const { return left_; }
  Single Right() const { return right_; }
  Single Top() const { return top_; }
  Single Bottom() const { return bottom_; }
  const platform::gfx::VertexBuffer* ClothVertices() const { return clothVertices_.get(); }
  const platform::gfx::Texture* ClothTexture() const { return clothTexture_.get(); }

 private:
  platform::gfx::Device* device_ = nullptr;
  Single left_{}, right_{}, top_{}, bottom_{};
  std::unique_ptr<platform::gfx::VertexBuffer> clothVertices_;
  std::unique_ptr<platform::gfx::IndexBuffer> clothIndices_;
  std::unique_ptr<platform::gfx::Texture> clothTexture_;
  platform::gfx::Material clothMaterial_{};
};
