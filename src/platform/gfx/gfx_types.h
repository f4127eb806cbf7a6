// The 3D device's records and state names: colours, vectors, row-vector matrices, the viewport,
// lights and materials, the render and texture-stage states the table view uses, the two vertex
// formats, and the device's error.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform::gfx {

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
};

struct Vector2 {
  float x = 0, y = 0;
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
};

// A plane a x + b y + c z + d = 0.
struct Plane {
  float a = 0, b = 0, c = 0, d = 0;
};

// 4 x 4 matrix on row vectors: a point p becomes p * M, the translation stands in the fourth
// row, and A * B applies A first. m[row][column].
struct Matrix {
  float m[4][4] = {};
  static Matrix Identity();
};

// A rectangle of whole pixels: Right and Bottom lie just outside it.
struct Rect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The part of the view drawn into, in pixels from its top-left corner, and its depth range.
struct Viewport {
  std::uint32_t X = 0, Y = 0, Width = 0, Height = 0;
  float MinZ = 0.0f, MaxZ = 1.0f;
};

enum class LightType { Point = 1, Spot = 2, Directional = 3 };

// A light in world coordinates. A directional light travels along Direction (not necessarily of
// unit length). A point light reaches Range units; a range of 0 lights nothing.
struct Light {
  LightType Type = LightType::Directional;
  Color Diffuse, Specular, Ambient;
  Vector3 Position, Direction;
  float Range = 0, Falloff = 0;
  float Attenuation0 = 0, Attenuation1 = 0, Attenuation2 = 0;
  float Theta = 0, Phi = 0;
};

struct Material {
  Color Diffuse, Ambient, Specular, Emissive;
  float Power = 0;
};

// Packed 32-bit colours are ARGB: alpha in the top byte, blue in the lowest.
constexpr std::uint32_t Argb(int a, int r, int g, int b) {
  return static_cast<std::uint32_t>(a & 255) << 24 | static_cast<std::uint32_t>(r & 255) << 16 |
         static_cast<std::uint32_t>(g & 255) << 8 | static_cast<std::uint32_t>(b & 255);
}
// A colour of floats (0..1, clamped) packed as ARGB, each channel rounded.
std::uint32_t PackColor(const Color& c);
Color UnpackColor(std::uint32_t argb);

// Render states. Values are those of the constants below each state.
enum class RenderState {
  CullMode,          // Cull::
  FillMode,          // Fill::
  SrcBlend,          // Blend::
  DestBlend,         // Blend::
  DitherEnable,      // 0 / 1
  FogEnable,         // 0 / 1 (fog is never drawn)
  LastPixel,         // 0 / 1 (lines only; none are drawn)
  ZEnable,           // 0 / 1
  AlphaBlendEnable,  // 0 / 1
  Lighting,          // 0 / 1
  SpecularEnable,    // 0 / 1
  Ambient,           // packed ARGB of the ambient light
  Wrap0,             // Wrap:: bits for texture coordinate set 0
  Count
};

// Which faces are culled: None, the clockwise ones, or the counter-clockwise ones, as seen on
// the screen.
namespace Cull {
inline constexpr std::uint32_t None = 1, Clockwise = 2, CounterClockwise = 3;
}
namespace Fill {
inline constexpr std::uint32_t Point = 1, Wireframe = 2, Solid = 3;
}
namespace Blend {
inline constexpr std::uint32_t Zero = 1, One = 2, SrcAlpha = 5, InvSrcAlpha = 6;
}
// Interpolation of a texture coordinate the short way round the wrap (u: 0.9 to 0.1 runs
// through 1.0).
namespace Wrap {
inline constexpr std::uint32_t U = 1, V = 2;
}

// Texture stage states (stage 0).
enum class TextureStageState { ColorOp, ColorArg1, ColorArg2, AlphaOp, AlphaArg1, AlphaArg2, MinFilter, MagFilter, Count };

namespace TextureOp {
inline constexpr std::uint32_t Disable = 1, SelectArg1 = 2, SelectArg2 = 3, Modulate = 4;
}
// Arguments of a stage: the vertex (lit or given) colour, the result so far (at stage 0 the same),
// or the texture.
namespace TextureArg {
inline constexpr std::uint32_t Diffuse = 0, Current = 1, Texture = 2;
}
namespace TextureFilter {
inline constexpr std::uint32_t Point = 1, Linear = 2;
}

enum class TransformState { World, View, Projection };

// Vertex formats, as bits.
namespace Fvf {
inline constexpr std::uint32_t Xyz = 0x002, Normal = 0x010, Diffuse = 0x040, Tex1 = 0x100;
}

// Position, normal and one texture coordinate: 32 bytes (Fvf::Xyz | Fvf::Normal | Fvf::Tex1).
struct VertexNormalTex {
  float x, y, z;
  float nx, ny, nz;
  float tu, tv;
};
static_assert(sizeof(VertexNormalTex) == 32);

// Position and a packed ARGB colour: 16 bytes (Fvf::Xyz | Fvf::Diffuse).
struct VertexDiffuse {
  float x, y, z;
  std::uint32_t color;
};
static_assert(sizeof(VertexDiffuse) == 16);

enum class PrimitiveType { TriangleList = 4, TriangleStrip = 5, TriangleFan = 6 };

// Flags of Clear.
namespace ClearFlags {
inline constexpr std::uint32_t Target = 1, ZBuffer = 2;
}

// What TestCooperativeLevel and a failing call report.
enum class Result {
  Ok = 0,
  DeviceLost = 1,      // nothing can be shown; test again later
  DeviceNotReset = 2,  // the device must be released and created anew
  CreationFailed = 3,  // no device could be made on the window
  InvalidCall = 4,     // a call out of order or with arguments outside its buffers
  DrawFailed = 5,      // the drawing itself failed
};

// A failing call of the device or of an object it made.
struct Error : std::runtime_error {
  Error(Result code, const std::string& what) : std::runtime_error(what), code(code) {}
  Result code;
  // A non-zero number for the error, as the game reports it.
  int Number() const { return static_cast<int>(code); }
};

}  // namespace platform::gfx
