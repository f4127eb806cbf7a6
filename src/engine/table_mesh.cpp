// The cloth: its rectangle, texture and drawing.
#include <array>

#include "engine/render_device.h"
#include "engine/scene_loading.h"
#include "engine/table.h"
#include "engine/table_constants.h"

namespace gfx = platform::gfx;

namespace {

constexpr std::uint32_t kClothFvf = gfx::Fvf::Xyz | gfx::Fvf::Normal | gfx::Fvf::Tex1;
// The cloth picture is the 1024 x 768 window background; the band of 558 rows behind the table
// view lies from row 107 to row 665.
constexpr float kClothTop = 107.0f / 768.0f;
constexpr float kClothBottom = 665.0f / 768.0f;
// The JPEG of cloth style 0.
constexpr int kClothPicture = 201;

}  // namespace

void Cls_Table::Create(Single inTableWidth, Single inTableHeight, gfx::Device* inD3DDevice8) {
  device_ = inD3DDevice8;
  left_ = -double(inTableWidth) / 2;
  right_ = double(inTableWidth) / 2;
  top_ = double(inTableHeight) / 2;
  bottom_ = -double(inTableHeight) / 2;
  if (device_ != nullptr) CreateTableSurface();
  CreatePockets();
  CreateBumpers();
}

bool Cls_Table::CreateTableSurface() {
  // Four corners facing the eye, z = 0, taking the band of the picture behind the view.
  clothVertices_ = std::make_unique<gfx::VertexBuffer>(kClothFvf, 4);
  const float l = left_.Float(), r = right_.Float(), t = top_.Float(), b = bottom_.Float();
  const std::array<gfx::VertexNormalTex, 4> corners = {{
      {l, t, 0, 0, 0, -1, 0, kClothTop},
      {r, t, 0, 0, 0, -1, 1, kClothTop},
      {r, b, 0, 0, 0, -1, 1, kClothBottom},
      {l, b, 0, 0, 0, -1, 0, kClothBottom},
  }};
  std::copy(corners.begin(), corners.end(), clothVertices_->NormalTexVertices().begin());
  // Two triangles, clockwise as the eye sees them (counter-clockwise faces are culled).
  clothIndices_ = std::make_unique<gfx::IndexBuffer>(6);
  const std::array<std::uint16_t, 6> order = {0, 1, 2, 0, 2, 3};
  std::copy(order.begin(), order.end(), clothIndices_->Indices().begin());
  clothMaterial_ = gfx::Material{{1, 1, 1, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 10};
  // The cloth picture of the style in force; a missing one leaves the texture as it was.
  const std::span<const std::uint8_t> picture = ScenePicture("JPEG", kClothPicture + TableStyle);
  if (!picture.empty()) clothTexture_ = gfx::CreateTextureFromMemory(*device_, picture);
  return true;
}

void Cls_Table::SetTableTex(std::span<const std::uint8_t> DirTex) {
  if (device_ == nullptr || device_ != Device.get()) return;
  clothTexture_ = gfx::CreateTextureFromMemory(*device_, DirTex);
}

void Cls_Table::Render() {
  // Objects of a device released since are not drawn.
  if (device_ == nullptr || device_ != Device.get() || !clothVertices_) return;
  SetClothStates();
  device_->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleList, 0, 4, 0, 2);
}

void Cls_Table::SetClothStates() {
  if (device_ == nullptr || device_ != Device.get() || !clothVertices_) return;
  device_->SetTransform(gfx::TransformState::World, gfx::Matrix::Identity());
  device_->SetVertexShader(kClothFvf);
  device_->SetTexture(0, clothTexture_.get());
  device_->SetMaterial(clothMaterial_);
  device_->SetStreamSource(0, clothVertices_.get(), 32);
  device_->SetIndices(clothIndices_.get(), 0);
}
