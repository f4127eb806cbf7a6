// The 3D device: fixed-function drawing into a picture box's GL view, with the pipeline state of
// the table view's renderer.
//
// Contract:
// - One device draws into one picture box (its GL view), with the toolkit's OpenGL 2.1 context of
//   the box's window. Every call that draws or makes an object makes that context current itself,
//   so a caller may pump events between calls; no call of the device runs events.
// - Matrices are row-vector (p * M) and loaded as they are: World * View * Projection. The
//   projection's depth runs 0..1 from the near to the far plane (a left-handed look-at and
//   perspective, gfx_math.h); a point is drawn when 0 <= z <= w.
// - Culling is by the winding seen on the screen: Cull::CounterClockwise culls counter-clockwise
//   triangles, so clockwise ones are the front faces.
// - Lighting: up to eight lights, in world coordinates; specular highlights are computed for a
//   local viewer and added after the texture stage; a point light of range 0 (or with no
//   attenuation at all) adds nothing. Ambient = material ambient x RenderState::Ambient; the
//   lit colour's alpha is the material's diffuse alpha. Without lighting the vertex colour is
//   the vertex's diffuse colour, white where the format has none.
// - Texture stage 0: ColorOp / AlphaOp of Disable, SelectArg1, SelectArg2 or Modulate over the
//   texture and the vertex colour; without a texture set the stage passes the vertex colour.
//   Texture coordinates wrap (repeat) in both directions; with RenderState::Wrap0 = Wrap::U the
//   u coordinate is interpolated the short way round between the vertices of a triangle.
// - Depth: at the distances of the table view the depth buffer holds no two depths apart (the
//   near plane is 0.01, the scene 3300 units away), so the depth test can reject nothing and the
//   drawing order alone decides what covers what. The device draws so: ZEnable is accepted and
//   every fragment passes.
// - A scene is BeginScene ... EndScene; BeginScene inside a scene and EndScene outside one fail
//   with InvalidCall. Present() shows the frame at the display's refresh (GlView::Present: at
//   the retrace, or paced to 60 Hz where no retrace paces it), never running events.
// - Device loss: TestCooperativeLevel() reports DeviceLost while nothing can be shown (the view's
//   window has gone, or a loss is injected) and DeviceNotReset once the device must be made anew
//   (its window now has another OpenGL context, or a reset is injected); the caller then
//   releases the device and creates a new one. Present() on a lost device fails with DeviceLost;
//   other calls on it succeed and show nothing.
// - Errors: a failing call throws Error with its Result.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/gfx/gfx_types.h"

namespace platform {
class PictureBox;
class GlView;
}  // namespace platform

namespace platform::gfx {

struct DeviceCore;
class VertexBuffer;
class IndexBuffer;
class Texture;

class Device {
 public:
  // Creates a device drawing into the box's GL view (the view is hosted when the box has none).
  // Throws Error(CreationFailed) when no OpenGL context can be had, or when a failure is injected.
  static std::unique_ptr<Device> Create(PictureBox& box);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  Result TestCooperativeLevel() const;

  // Fills the viewport with the colour (packed ARGB) and resets the depth.
  void Clear(std::uint32_t flags, std::uint32_t color, float z);
  void SetViewport(const Viewport& viewport);
  const Viewport& GetViewport() const;

  void SetRenderState(RenderState state, std::uint32_t value);
  std::uint32_t GetRenderState(RenderState state) const;
  void SetTextureStageState(int stage, TextureStageState state, std::uint32_t value);
  std::uint32_t GetTextureStageState(int stage, TextureStageState state) const;
  void SetLight(int index, const Light& light);
  void LightEnable(int index, bool enable);
  void SetMaterial(const Material& material);
  void SetTransform(TransformState state, const Matrix& matrix);
  const Matrix& GetTransform(TransformState state) const;
  // The texture of stage 0; nullptr for none.
  void SetTexture(int stage, const Texture* texture);
  // The vertex format of the next draws (Fvf bits).
  void SetVertexShader(std::uint32_t fvf);
  void SetStreamSource(int stream, const VertexBuffer* buffer, std::uint32_t stride);
  void SetIndices(const IndexBuffer* buffer, std::uint32_t baseVertexIndex);

  void BeginScene();
  void EndScene();
  bool InScene() const;
  // Draws primitiveCount primitives from the stream source's vertices from startVertex on.
  void DrawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t primitiveCount);
  // Draws primitiveCount primitives of the indices from startIndex on, each index counted from
  // the base vertex index; the indexed vertices lie in minIndex .. minIndex + numVertices - 1.
  void DrawIndexedPrimitive(PrimitiveType type, std::uint32_t minIndex, std::uint32_t numVertices,
                            std::uint32_t startIndex, std::uint32_t primitiveCount);
  // Shows the frame at the display's refresh.
  void Present();
  // Keeps a copy of what the frame holds now in one of two slots; RestoreTarget puts it back,
  // pixel for pixel, so a frame that starts as one before did can skip drawing that start.
  // RestoreTarget is false (and changes nothing) when the slot holds no copy of the view as it
  // is now.
  void SaveTarget(int slot);
  bool RestoreTarget(int slot);
  // Puts back only the rectangle of view pixels (clipped to the view) of the slot's copy.
  bool RestoreTarget(int slot, const Rect& rect);
  // Limits every draw and clear that follows to the rectangle of view pixels, until SetScissor
  // (nullptr); the pixels outside it keep what they hold. Each pixel inside comes out as the same
  // draws without a scissor give it.
  void SetScissor(const Rect* rect);
  const Rect* GetScissor() const;

  // The window drawn into.
  PictureBox& Window() const;
  // Used by the objects the device makes.
  const std::shared_ptr<DeviceCore>& Core() const { return core_; }

 private:
  explicit Device(std::shared_ptr<DeviceCore> core);
  std::shared_ptr<DeviceCore> core_;
};

// Counts of what the devices did since the last reset, for tests.
struct DeviceCounters {
  int devicesCreated = 0;
  int presents = 0;
  int scenesBegun = 0, scenesEnded = 0;
  int batchesBegun = 0, batchesEnded = 0;
  int drawCalls = 0;  // primitives, meshes, sprites and texts drawn
  int scissoredDraws = 0;  // of those, the ones drawn under a scissor rectangle
};
const DeviceCounters& Counters();
void ResetCounters();

// Fault injection for tests: the recovery paths run as they would on a real failure.
// Every existing device reports DeviceLost (and its Present fails with it) until reset.
void InjectDeviceLoss();
// Every lost device reports DeviceNotReset: it can be made anew.
void InjectDeviceReset();
// The next count device creations fail.
void InjectCreationFailures(int count);
// After `after` drawing calls that succeed, the next count drawing calls (Clear, BeginScene, the
// draws of primitives, meshes, sprites and texts, Present) fail with DrawFailed.
void InjectDrawErrors(int count, int after = 0);
// Clears every injected fault still pending.
void ClearInjectedFaults();

}  // namespace platform::gfx
