// The device: creation on a GL view, its states, scenes, draws and presentation, device loss and
// the injected faults.
#include "platform/gfx/device.h"

#include <SDL_opengl.h>

#include <algorithm>

#include "platform/gfx/device_core.h"
#include "platform/ui/controls.h"
#include "platform/ui/gl_view.h"

namespace platform::gfx {
namespace {

// Records pipeline state in a shared DeviceCore and turns clears, draws and presents into work on
// the picture box's GL view. Setters only store values; a draw first passes DrawCall, which counts
// it or throws an injected error, then checks its buffers, enters the context and hands the core
// to DrawTriangles. Level reports whether the device is lost, while Usable and Enter decide
// whether OpenGL may be touched. The counters and pending faults are globals shared by all
// devices, so they carry over from one device to the next.
DeviceCounters g_counters;
// Weak references keep this list from prolonging a core's life; each use must lock the entry and
// skip it when that fails.
std::vector<std::weak_ptr<DeviceCore>> g_cores;  // every device made, for the injected faults
int g_creationFailures = 0;
int g_drawErrors = 0;
// Consumed only while g_drawErrors is above zero.
int g_drawsBeforeErrors = 0;

// The states a device starts with.
void SetDefaults(DeviceCore& core) {
  auto rs = [&core](RenderState s, std::uint32_t v) { core.renderStates[static_cast<int>(s)] = v; };
  rs(RenderState::CullMode, Cull::CounterClockwise);
  rs(RenderState::FillMode, Fill::Solid);
  rs(RenderState::SrcBlend, Blend::One);
  rs(RenderState::DestBlend, Blend::Zero);
  rs(RenderState::LastPixel, 1);
  rs(RenderState::ZEnable, 1);
  rs(RenderState::Lighting, 1);
  auto tss = [&core](TextureStageState s, std::uint32_t v) { core.stageStates[static_cast<int>(s)] = v; };
  // Together these make the starting colour texture times current colour, while alpha comes from
  // the texture alone.
  tss(TextureStageState::ColorOp, TextureOp::Modulate);
  tss(TextureStageState::ColorArg1, TextureArg::Texture);
  tss(TextureStageState::ColorArg2, TextureArg::Current);
  tss(TextureStageState::AlphaOp, TextureOp::SelectArg1);
  tss(TextureStageState::AlphaArg1, TextureArg::Texture);
  tss(TextureStageState::AlphaArg2, TextureArg::Current);
  tss(TextureStageState::MinFilter, TextureFilter::Point);
  tss(TextureStageState::MagFilter, TextureFilter::Point);
}

// Vertices a primitive list of this length takes.
std::size_t VerticesOf(PrimitiveType type, std::uint32_t primitives) {
  if (primitives == 0) return 0;
  // A list takes three vertices per primitive, other types share all but the first two: 4
  // primitives need 12 vertices as a list, otherwise 6. Widening to size_t before the arithmetic
  // keeps large counts from wrapping at 32 bits.
  return type == PrimitiveType::TriangleList ? std::size_t{3} * primitives : std::size_t{primitives} + 2;
}

}  // namespace

DeviceCounters& MutableCounters() { return g_counters; }
const DeviceCounters& Counters() { return g_counters; }
void ResetCounters() { g_counters = DeviceCounters{}; }

// Marks only cores alive now. A device created afterwards starts with injected at Ok, so making a
// new device recovers from the injected loss.
void InjectDeviceLoss() {
  for (auto& weak : g_cores) {
    if (auto core = weak.lock()) core->injected = Result::DeviceLost;
  }
}

void InjectDeviceReset() {
  for (auto& weak : g_cores) {
    if (auto core = weak.lock()) core->injected = Result::DeviceNotReset;
  }
}

void InjectCreationFailures(int count) { g_creationFailures = count; }
void InjectDrawErrors(int count, int after) {
  g_drawErrors = count;
  g_drawsBeforeErrors = after;
}

void ClearInjectedFaults() {
  g_creationFailures = 0;
  g_drawErrors = 0;
  g_drawsBeforeErrors = 0;
  for (auto& weak : g_cores) {
    if (auto core = weak.lock()) core->injected = Result::Ok;
  }
}

// The expiry test must come first, because view may dangle once the view has gone. An injected
// loss does not change this result, so drawing calls still run while Level reports the fault.
bool DeviceCore::Usable() const { return !viewAlive.expired() && view->ContextId() == contextId; }

bool DeviceCore::Enter() {
  if (!Usable() || !view->MakeCurrent()) return false;
  const int height = view->PixelHeight();
  // OpenGL measures y from the bottom edge, the device from the top. In a view 600 pixels high, Y
  // = 100 with Height = 200 gives a lower edge of 600 - 300 = 300.
  glViewport(static_cast<GLint>(viewport.X), height - static_cast<GLint>(viewport.Y + viewport.Height),
             static_cast<GLsizei>(viewport.Width), static_cast<GLsizei>(viewport.Height));
  glDepthRange(viewport.MinZ, viewport.MaxZ);
  return true;
}

void DeviceCore::ApplyScissor() const {
  if (!hasScissor) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // Flipped to OpenGL's bottom-left origin like the viewport. An inverted rectangle is cut to zero
  // size, since glScissor rejects negative widths and heights with an error.
  glScissor(scissor.Left, view->PixelHeight() - scissor.Bottom, std::max(0, scissor.Right - scissor.Left),
            std::max(0, scissor.Bottom - scissor.Top));
}

Result DeviceCore::Level() const {
  // Checked before anything reads view, which is valid only while viewAlive holds. An injected
  // fault then outranks the real context's state.
  if (released || viewAlive.expired()) return Result::DeviceLost;
  if (injected != Result::Ok) return injected;
  const std::uint64_t now = view->ContextId();
  // A context id of 0 counts as lost, whereas a different non-zero id means the window has a new
  // context and the device must be made anew.
  if (now == 0) return Result::DeviceLost;
  return now == contextId ? Result::Ok : Result::DeviceNotReset;
}

void DeviceCore::DrawCall() {
  // With InjectDrawErrors(2, 3) the next three calls count down and pass, the two after them
  // throw, and later ones pass again. The throw comes before the counters, so failed calls are not
  // counted.
  if (g_drawErrors > 0 && g_drawsBeforeErrors > 0) {
    --g_drawsBeforeErrors;
  } else if (g_drawErrors > 0) {
    --g_drawErrors;
    throw Error(Result::DrawFailed, "drawing failed");
  }
  ++g_counters.drawCalls;
  if (hasScissor) ++g_counters.scissoredDraws;
}

std::unique_ptr<Device> Device::Create(PictureBox& box) {
  if (g_creationFailures > 0) {
    --g_creationFailures;
    throw Error(Result::CreationFailed, "the 3D device cannot be created");
  }
  GlView& view = box.HostGlView();
  bool current = false;
  try {
    // Any standard exception from here is rethrown as CreationFailed, so callers handle one error
    // type whether the context throws or merely reports false.
    current = view.MakeCurrent();
  } catch (const std::exception& e) {
    throw Error(Result::CreationFailed, std::string("the 3D device cannot be created: ") + e.what());
  }
  if (!current) throw Error(Result::CreationFailed, "the 3D device cannot be created: no OpenGL context");
  auto core = std::make_shared<DeviceCore>();
  core->box = &box;
  core->view = &view;
  core->viewAlive = view.Alive();
  // Remembered for the core's whole life; Usable and Level compare the view's current id with it
  // to notice a replaced context.
  core->contextId = view.ContextId();
  core->viewport = Viewport{0, 0, static_cast<std::uint32_t>(view.PixelWidth()),
                            static_cast<std::uint32_t>(view.PixelHeight()), 0.0f, 1.0f};
  SetDefaults(*core);
  // Dropping dead entries here keeps the list from growing each time a device is released and
  // created again.
  std::erase_if(g_cores, [](const std::weak_ptr<DeviceCore>& w) { return w.expired(); });
  g_cores.push_back(core);
  ++g_counters.devicesCreated;
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<Device>(new Device(std::move(core)));
}

Device::Device(std::shared_ptr<DeviceCore> core) : core_(std::move(core)) {}

// Objects made by the device may still share the core, so it can outlive this destructor; the flag
// makes Level answer DeviceLost from then on.
Device::~Device() { core_->released = true; }

Result Device::TestCooperativeLevel() const { return core_->Level(); }

PictureBox& Device::Window() const { return *core_->box; }

void Device::Clear(std::uint32_t flags, std::uint32_t color, float z) {
  // Runs before Enter, so a clear is counted, and an injected error thrown, even when the window
  // has gone.
  core_->DrawCall();
  if (!core_->Enter()) return;
  const Color c = UnpackColor(color);
  const Viewport& vp = core_->viewport;
  // The viewport, within the scissor rectangle while one is set.
  Rect area{static_cast<std::int32_t>(vp.X), static_cast<std::int32_t>(vp.Y),
            static_cast<std::int32_t>(vp.X + vp.Width), static_cast<std::int32_t>(vp.Y + vp.Height)};
  if (core_->hasScissor) {
    // Intersects the two rectangles: a viewport spanning x 0..800 with a scissor of 600..900
    // clears 600..800. If they do not overlap, the sizes below become zero and nothing is cleared.
    area = Rect{std::max(area.Left, core_->scissor.Left), std::max(area.Top, core_->scissor.Top),
                std::min(area.Right, core_->scissor.Right), std::min(area.Bottom, core_->scissor.Bottom)};
  }
  // glClear ignores the viewport and is bounded only by the scissor test, so the test is needed
  // even when the device has no scissor.
  glEnable(GL_SCISSOR_TEST);
  glScissor(area.Left, core_->view->PixelHeight() - area.Bottom, std::max(0, area.Right - area.Left),
            std::max(0, area.Bottom - area.Top));
  glClearColor(c.r, c.g, c.b, c.a);
  glClearDepth(z);
  // glClear leaves the depth buffer untouched while depth writes are masked off.
  glDepthMask(GL_TRUE);
  GLbitfield mask = 0;
  if (flags & ClearFlags::Target) mask |= GL_COLOR_BUFFER_BIT;
  if (flags & ClearFlags::ZBuffer) mask |= GL_DEPTH_BUFFER_BIT;
  glClear(mask);
  // Left off even when the device has a scissor, so code that draws under one must apply it again.
  glDisable(GL_SCISSOR_TEST);
}

void Device::SetViewport(const Viewport& viewport) { core_->viewport = viewport; }
const Viewport& Device::GetViewport() const { return core_->viewport; }

void Device::SetRenderState(RenderState state, std::uint32_t value) {
  core_->renderStates[static_cast<int>(state)] = value;
}
std::uint32_t Device::GetRenderState(RenderState state) const { return core_->Rs(state); }

// A stage other than 0 throws here, while the getter below answers 0 for it.
void Device::SetTextureStageState(int stage, TextureStageState state, std::uint32_t value) {
  if (stage != 0) throw Error(Result::InvalidCall, "only texture stage 0 exists");
  core_->stageStates[static_cast<int>(state)] = value;
}
std::uint32_t Device::GetTextureStageState(int stage, TextureStageState state) const {
  return stage == 0 ? core_->Tss(state) : 0;
}

void Device::SetLight(int index, const Light& light) {
  if (index < 0 || index >= 8) throw Error(Result::InvalidCall, "light index outside 0..7");
  core_->lights[static_cast<std::size_t>(index)] = light;
}

void Device::LightEnable(int index, bool enable) {
  if (index < 0 || index >= 8) throw Error(Result::InvalidCall, "light index outside 0..7");
  // Independent of SetLight: switching a light off keeps its parameters for when it is switched on
  // again.
  core_->lightOn[static_cast<std::size_t>(index)] = enable;
}

void Device::SetMaterial(const Material& material) { core_->material = material; }

void Device::SetTransform(TransformState state, const Matrix& matrix) {
  switch (state) {
    case TransformState::World: core_->world = matrix; break;
    case TransformState::View: core_->view3d = matrix; break;
    case TransformState::Projection: core_->projection = matrix; break;
  }
}

// The reference points into the core, so a later SetTransform of the same state changes what the
// caller sees; copy it to keep the old matrix.
const Matrix& Device::GetTransform(TransformState state) const {
  if (state == TransformState::World) return core_->world;
  return state == TransformState::View ? core_->view3d : core_->projection;
}

void Device::SetTexture(int stage, const Texture* texture) {
  if (stage != 0) throw Error(Result::InvalidCall, "only texture stage 0 exists");
  // Only the pointer is kept, so the texture must outlive its use here or be replaced first. The
  // same holds for the stream and index buffers.
  core_->texture = texture;
}

void Device::SetVertexShader(std::uint32_t fvf) { core_->fvf = fvf; }

void Device::SetStreamSource(int stream, const VertexBuffer* buffer, std::uint32_t stride) {
  if (stream != 0) throw Error(Result::InvalidCall, "only stream 0 exists");
  // The stride is only checked, not stored: 16 bytes for position and colour, 32 for position,
  // normal and texture coordinates. A null buffer is accepted with any stride, and draws then fail
  // with InvalidCall.
  if (buffer != nullptr && stride != (buffer->Fvf() == (Fvf::Xyz | Fvf::Diffuse) ? 16u : 32u)) {
    throw Error(Result::InvalidCall, "stride does not match the vertex format");
  }
  core_->stream = buffer;
}

void Device::SetIndices(const IndexBuffer* buffer, std::uint32_t baseVertexIndex) {
  core_->indices = buffer;
  core_->baseVertex = baseVertexIndex;
}

void Device::BeginScene() {
  // An injected error thrown here leaves inScene false, so the caller has no scene to end.
  core_->DrawCall();
  if (core_->inScene) throw Error(Result::InvalidCall, "BeginScene inside a scene");
  core_->inScene = true;
  ++g_counters.scenesBegun;
}

void Device::EndScene() {
  // EndScene does not go through DrawCall, so an injected draw error cannot stop a scene from
  // being closed.
  if (!core_->inScene) throw Error(Result::InvalidCall, "EndScene outside a scene");
  core_->inScene = false;
  ++g_counters.scenesEnded;
}

bool Device::InScene() const { return core_->inScene; }

namespace {

// Picks the bound vertices for a draw and sets only the pointer of their format, which is how
// later code tells the formats apart. The format given to SetVertexShader must equal the buffer's
// own.
VertexSource SourceOf(const DeviceCore& core) {
  const VertexBuffer* vb = core.stream;
  if (vb == nullptr) throw Error(Result::InvalidCall, "no stream source");
  if (vb->Fvf() != core.fvf) throw Error(Result::InvalidCall, "the vertex format differs from the stream's");
  VertexSource src;
  src.count = vb->Count();
  if (vb->Fvf() == (Fvf::Xyz | Fvf::Diffuse)) {
    src.diffuse = vb->DiffuseVertices().data();
  } else {
    src.normalTex = vb->NormalTexVertices().data();
  }
  return src;
}

}  // namespace

void Device::DrawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t primitiveCount) {
  core_->DrawCall();
  VertexSource src = SourceOf(*core_);
  const std::size_t n = VerticesOf(type, primitiveCount);
  // In a 12-vertex buffer, a list of 2 triangles from vertex 6 ends at 12 and passes; 3 triangles
  // would end at 15 and throw. The check precedes the early return, so a start past the end throws
  // even for zero primitives.
  if (std::size_t{startVertex} + n > src.count) throw Error(Result::InvalidCall, "draw past the vertex buffer");
  if (n == 0 || !core_->Enter()) return;
  // Moving the pointer and shrinking the count makes startVertex the new vertex 0, which is why
  // DrawTriangles gets a base vertex of 0.
  if (src.diffuse != nullptr) src.diffuse += startVertex;
  if (src.normalTex != nullptr) src.normalTex += startVertex;
  src.count -= startVertex;
  DrawTriangles(*core_, type, src, nullptr, n, 0);
}

void Device::DrawIndexedPrimitive(PrimitiveType type, std::uint32_t minIndex, std::uint32_t numVertices,
                                  std::uint32_t startIndex, std::uint32_t primitiveCount) {
  core_->DrawCall();
  const VertexSource src = SourceOf(*core_);
  const IndexBuffer* ib = core_->indices;
  if (ib == nullptr) throw Error(Result::InvalidCall, "no index buffer");
  const std::size_t n = VerticesOf(type, primitiveCount);
  if (std::size_t{startIndex} + n > ib->Count()) throw Error(Result::InvalidCall, "draw past the index buffer");
  // The range check above must come first, as subspan has undefined behaviour past the end.
  const std::span<const std::uint16_t> indices = ib->Indices().subspan(startIndex, n);
  for (std::uint16_t i : indices) {
    const std::size_t v = std::size_t{core_->baseVertex} + i;
    // The declared range applies to the raw index, the buffer limit to the index plus base. With
    // minIndex 10, numVertices 4 and base 100, indices 10..13 are allowed and reach vertices
    // 110..113, so the buffer needs at least 114.
    if (i < minIndex || i >= std::size_t{minIndex} + numVertices || v >= src.count) {
      throw Error(Result::InvalidCall, "an index outside the vertices drawn");
    }
  }
  if (n == 0 || !core_->Enter()) return;
  DrawTriangles(*core_, type, src, indices.data(), n, core_->baseVertex);
}

void Device::Present() {
  core_->DrawCall();
  const Result level = core_->Level();
  // The error carries the level found, so it can be DeviceNotReset as well as DeviceLost.
  if (level != Result::Ok) throw Error(level, "the device is lost");
  core_->view->Present();
  ++g_counters.presents;
}

}  // namespace platform::gfx

namespace platform::gfx {

void Device::SaveTarget(int slot) {
  // Without a usable context nothing is saved and the caller is not told.
  if (core_->Enter()) core_->view->SaveFrame(slot);
}

bool Device::RestoreTarget(int slot) { return core_->Enter() && core_->view->RestoreFrame(slot); }

bool Device::RestoreTarget(int slot, const Rect& rect) {
  return core_->Enter() && core_->view->RestoreFrame(slot, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void Device::SetScissor(const Rect* rect) {
  // The rectangle is copied, so the caller's may go out of scope. Passing null leaves the old one
  // stored but ignored.
  core_->hasScissor = rect != nullptr;
  if (rect != nullptr) core_->scissor = *rect;
}

// Points at the core's own rectangle, which the next SetScissor overwrites; to restore a scissor
// later, copy the Rect rather than the pointer.
const Rect* Device::GetScissor() const { return core_->hasScissor ? &core_->scissor : nullptr; }

}  // namespace platform::gfx
