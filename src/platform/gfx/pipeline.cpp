// The fixed-function pipeline: the device's states turned into OpenGL state for one draw.
//
// OpenGL's own defaults differ from the device's where the contract says so: the projection's
// depth 0..1 is mapped onto OpenGL's -1..1, faces are culled by their winding on the screen
// (the view is shown upright, so OpenGL's window winding is the screen's), lights are set in
// world coordinates under the view matrix, specular light is added after the texture, and a
// point light of range 0 is left off instead of being lit with no attenuation.
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <span>
#include <vector>

#include "platform/gfx/device_core.h"
#include "platform/gfx/gfx_math.h"
#include "platform/gfx/texture.h"

namespace platform::gfx {
namespace {

// Maps clip z of depth 0..w onto OpenGL's -w..w: z' = 2 z - w.
Matrix DepthToGl() {
  Matrix m = Matrix::Identity();
  m.m[2][2] = 2;
  m.m[3][2] = -1;
  return m;
}

void Load(GLenum mode, const Matrix& m) {
  glMatrixMode(mode);
  // Row-major storage of row-vector matrices is OpenGL's column-major storage of the transposed
  // (column-vector) matrix: the same sixteen floats.
  glLoadMatrixf(&m.m[0][0]);
}

void SetCap(GLenum cap, bool on) { on ? glEnable(cap) : glDisable(cap); }

void Rgba(GLenum light, GLenum name, const Color& c) {
  const GLfloat v[4] = {c.r, c.g, c.b, c.a};
  glLightfv(light, name, v);
}

void MaterialColor(GLenum name, const Color& c) {
  const GLfloat v[4] = {c.r, c.g, c.b, c.a};
  glMaterialfv(GL_FRONT_AND_BACK, name, v);
}

// Whether a light adds anything at all.
bool Contributes(const Light& l) {
  if (l.Type == LightType::Directional) return true;
  return l.Range > 0 && (l.Attenuation0 > 0 || l.Attenuation1 > 0 || l.Attenuation2 > 0);
}

void SetLights(const DeviceCore& core) {
  Load(GL_MODELVIEW, core.view3d);  // light positions and directions are world coordinates
  for (int i = 0; i < 8; ++i) {
    const GLenum id = GL_LIGHT0 + static_cast<GLenum>(i);
    const Light& l = core.lights[static_cast<std::size_t>(i)];
    if (!core.lightOn[static_cast<std::size_t>(i)] || !Contributes(l)) {
      glDisable(id);
      continue;
    }
    glEnable(id);
    Rgba(id, GL_DIFFUSE, l.Diffuse);
    Rgba(id, GL_SPECULAR, l.Specular);
    Rgba(id, GL_AMBIENT, l.Ambient);
    glLightf(id, GL_SPOT_CUTOFF, 180.0f);
    if (l.Type == LightType::Directional) {
      // OpenGL's directional "position" points towards the light.
      const GLfloat towards[4] = {-l.Direction.x, -l.Direction.y, -l.Direction.z, 0.0f};
      glLightfv(id, GL_POSITION, towards);
      glLightf(id, GL_CONSTANT_ATTENUATION, 1.0f);
      glLightf(id, GL_LINEAR_ATTENUATION, 0.0f);
      glLightf(id, GL_QUADRATIC_ATTENUATION, 0.0f);
    } else {
      // Spot cones are not drawn: a spot light lights as a point light.
      const GLfloat at[4] = {l.Position.x, l.Position.y, l.Position.z, 1.0f};
      glLightfv(id, GL_POSITION, at);
      glLightf(id, GL_CONSTANT_ATTENUATION, l.Attenuation0);
      glLightf(id, GL_LINEAR_ATTENUATION, l.Attenuation1);
      glLightf(id, GL_QUADRATIC_ATTENUATION, l.Attenuation2);
    }
  }
}

void SetMaterial(const DeviceCore& core) {
  const Material& m = core.material;
  MaterialColor(GL_DIFFUSE, m.Diffuse);
  MaterialColor(GL_AMBIENT, m.Ambient);
  MaterialColor(GL_SPECULAR, core.Rs(RenderState::SpecularEnable) != 0 ? m.Specular : Color{0, 0, 0, 0});
  MaterialColor(GL_EMISSION, m.Emissive);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.Power, 0.0f, 128.0f));
  const Color ambient = UnpackColor(core.Rs(RenderState::Ambient));
  const GLfloat global[4] = {ambient.r, ambient.g, ambient.b, ambient.a};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, global);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, GL_SEPARATE_SPECULAR_COLOR);
}

GLenum Source(std::uint32_t arg) { return arg == TextureArg::Texture ? GL_TEXTURE : GL_PRIMARY_COLOR; }

// One channel group (colour or alpha) of texture stage 0 as a combiner.
void Combine(GLenum combine, GLenum src0, GLenum src1, GLenum operand0, GLenum operand1, std::uint32_t op,
             std::uint32_t arg1, std::uint32_t arg2) {
  switch (op) {
    case TextureOp::SelectArg1:
      glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
      glTexEnvi(GL_TEXTURE_ENV, src0, static_cast<GLint>(Source(arg1)));
      break;
    case TextureOp::SelectArg2:
      glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
      glTexEnvi(GL_TEXTURE_ENV, src0, static_cast<GLint>(Source(arg2)));
      break;
    case TextureOp::Modulate:
      glTexEnvi(GL_TEXTURE_ENV, combine, GL_MODULATE);
      glTexEnvi(GL_TEXTURE_ENV, src0, static_cast<GLint>(Source(arg1)));
      glTexEnvi(GL_TEXTURE_ENV, src1, static_cast<GLint>(Source(arg2)));
      break;
    default:  // disabled: the vertex colour passes
      glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
      glTexEnvi(GL_TEXTURE_ENV, src0, GL_PRIMARY_COLOR);
      break;
  }
  glTexEnvi(GL_TEXTURE_ENV, operand0, static_cast<GLint>(combine == GL_COMBINE_RGB ? GL_SRC_COLOR : GL_SRC_ALPHA));
  glTexEnvi(GL_TEXTURE_ENV, operand1, static_cast<GLint>(combine == GL_COMBINE_RGB ? GL_SRC_COLOR : GL_SRC_ALPHA));
}

void SetTextureStage(const DeviceCore& core) {
  const std::uint32_t colorOp = core.Tss(TextureStageState::ColorOp);
  const Texture* t = core.texture;
  if (t == nullptr || t->Owner() != &core || colorOp == TextureOp::Disable) {
    BindTexture(nullptr, 0, 0, true);
    return;
  }
  BindTexture(t, core.Tss(TextureStageState::MinFilter), core.Tss(TextureStageState::MagFilter), true);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  Combine(GL_COMBINE_RGB, GL_SRC0_RGB, GL_SRC1_RGB, GL_OPERAND0_RGB, GL_OPERAND1_RGB, colorOp,
          core.Tss(TextureStageState::ColorArg1), core.Tss(TextureStageState::ColorArg2));
  Combine(GL_COMBINE_ALPHA, GL_SRC0_ALPHA, GL_SRC1_ALPHA, GL_OPERAND0_ALPHA, GL_OPERAND1_ALPHA,
          core.Tss(TextureStageState::AlphaOp), core.Tss(TextureStageState::AlphaArg1),
          core.Tss(TextureStageState::AlphaArg2));
}

GLenum BlendFactor(std::uint32_t b) {
  switch (b) {
    case Blend::Zero: return GL_ZERO;
    case Blend::SrcAlpha: return GL_SRC_ALPHA;
    case Blend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    default: return GL_ONE;
  }
}

void SetRaster(const DeviceCore& core) {
  const std::uint32_t cull = core.Rs(RenderState::CullMode);
  SetCap(GL_CULL_FACE, cull != Cull::None);
  glCullFace(GL_BACK);
  // Culling counter-clockwise faces keeps the clockwise ones as front faces, and the reverse.
  glFrontFace(cull == Cull::Clockwise ? GL_CCW : GL_CW);
  const std::uint32_t fill = core.Rs(RenderState::FillMode);
  glPolygonMode(GL_FRONT_AND_BACK, fill == Fill::Point ? GL_POINT : fill == Fill::Wireframe ? GL_LINE : GL_FILL);
  glShadeModel(GL_SMOOTH);
  SetCap(GL_DITHER, core.Rs(RenderState::DitherEnable) != 0);
  glDisable(GL_FOG);
  // The drawing order decides (see the device's contract).
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_ALPHA_TEST);
  core.ApplyScissor();
  const bool blend = core.Rs(RenderState::AlphaBlendEnable) != 0;
  SetCap(GL_BLEND, blend);
  if (blend) glBlendFunc(BlendFactor(core.Rs(RenderState::SrcBlend)), BlendFactor(core.Rs(RenderState::DestBlend)));
}

GLenum Mode(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::TriangleStrip: return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan: return GL_TRIANGLE_FAN;
    default: return GL_TRIANGLES;
  }
}

// The triangles as a plain list of vertices, with the wrapped texture coordinates moved so that
// each triangle runs the short way round: every coordinate more than half a turn below the
// triangle's largest is taken one turn up.
std::vector<VertexNormalTex> WrappedTriangles(PrimitiveType type, const VertexNormalTex* v, const std::uint16_t* idx,
                                              std::size_t n, std::uint32_t base, bool wrapU, bool wrapV) {
  auto at = [&](std::size_t k) { return v[base + (idx != nullptr ? idx[k] : k)]; };
  std::vector<VertexNormalTex> out;
  const std::size_t triangles = type == PrimitiveType::TriangleList ? n / 3 : (n >= 3 ? n - 2 : 0);
  out.reserve(triangles * 3);
  for (std::size_t t = 0; t < triangles; ++t) {
    VertexNormalTex tri[3];
    if (type == PrimitiveType::TriangleList) {
      tri[0] = at(3 * t), tri[1] = at(3 * t + 1), tri[2] = at(3 * t + 2);
    } else if (type == PrimitiveType::TriangleFan) {
      tri[0] = at(0), tri[1] = at(t + 1), tri[2] = at(t + 2);
    } else if (t % 2 == 0) {
      tri[0] = at(t), tri[1] = at(t + 1), tri[2] = at(t + 2);
    } else {  // a strip keeps its winding
      tri[0] = at(t + 1), tri[1] = at(t), tri[2] = at(t + 2);
    }
    auto shortWay = [&tri](float VertexNormalTex::*coord) {
      const float top = std::max({tri[0].*coord, tri[1].*coord, tri[2].*coord});
      for (VertexNormalTex& p : tri) {
        if (top - p.*coord > 0.5f) p.*coord += 1.0f;
      }
    };
    if (wrapU) shortWay(&VertexNormalTex::tu);
    if (wrapV) shortWay(&VertexNormalTex::tv);
    out.insert(out.end(), tri, tri + 3);
  }
  return out;
}

// The wrapped triangles of the source, made anew only when the source's vertices, indices or wrap
// differ from those the kept ones were made from: the same vertices, each distinct one once,
// with indices in the triangles' order.
const WrappedMesh& Wrapped(WrappedMesh& kept, PrimitiveType type, const VertexSource& src, const std::uint16_t* idx,
                           std::size_t n, std::uint32_t base, std::uint32_t wrap) {
  const std::span<const VertexNormalTex> vertices(src.normalTex, src.count);
  const std::span<const std::uint16_t> indices(idx, idx != nullptr ? n : 0);
  const auto sameBytes = [](auto a, const auto& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
  };
  if (kept.made && kept.type == type && kept.drawn == n && kept.baseVertex == base && kept.wrap == wrap &&
      sameBytes(vertices, kept.source) && sameBytes(indices, kept.sourceIndices)) {
    return kept;
  }
  const std::vector<VertexNormalTex> triangles =
      WrappedTriangles(type, src.normalTex, idx, n, base, (wrap & Wrap::U) != 0, (wrap & Wrap::V) != 0);
  const auto before = [](const VertexNormalTex& a, const VertexNormalTex& b) {
    return std::memcmp(&a, &b, sizeof a) < 0;
  };
  std::map<VertexNormalTex, std::uint16_t, decltype(before)> seen(before);
  kept.vertices.clear();
  kept.indices.clear();
  for (const VertexNormalTex& v : triangles) {
    auto [at, added] = seen.try_emplace(v, static_cast<std::uint16_t>(kept.vertices.size()));
    if (added) kept.vertices.push_back(v);
    kept.indices.push_back(at->second);
  }
  kept.source.assign(vertices.begin(), vertices.end());
  kept.sourceIndices.assign(indices.begin(), indices.end());
  kept.type = type;
  kept.drawn = n;
  kept.baseVertex = base;
  kept.wrap = wrap;
  kept.made = kept.vertices.size() <= 65535;
  return kept;
}

}  // namespace

void DrawFlatQuad(DeviceCore& core, const Texture& texture, const Vector2 corners[4], const Vector2 texels[4],
                  std::uint32_t color, bool smooth) {
  const Viewport& vp = core.viewport;
  Matrix ortho = Matrix::Identity();  // view pixels, y down, onto -1..1 with y up
  ortho.m[0][0] = 2.0f / float(std::max<std::uint32_t>(vp.Width, 1));
  ortho.m[1][1] = -2.0f / float(std::max<std::uint32_t>(vp.Height, 1));
  ortho.m[3][0] = -1;
  ortho.m[3][1] = 1;
  Load(GL_PROJECTION, ortho);
  Load(GL_MODELVIEW, Matrix::Identity());
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_FOG);
  core.ApplyScissor();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const std::uint32_t filter = smooth ? TextureFilter::Linear : TextureFilter::Point;
  BindTexture(&texture, filter, filter, false);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glColor4ub(static_cast<GLubyte>(color >> 16), static_cast<GLubyte>(color >> 8), static_cast<GLubyte>(color),
             static_cast<GLubyte>(color >> 24));
  const float w = float(texture.Width()), h = float(texture.Height());
  glBegin(GL_QUADS);
  for (int k = 0; k < 4; ++k) {
    glTexCoord2f(texels[k].x / w, texels[k].y / h);
    glVertex2f(corners[k].x, corners[k].y);
  }
  glEnd();
}

void DrawTriangles(DeviceCore& core, PrimitiveType type, const VertexSource& vertices, const std::uint16_t* indices,
                   std::size_t indexCount, std::uint32_t baseVertex) {
  const bool hasNormal = vertices.normalTex != nullptr;
  const bool lit = core.Rs(RenderState::Lighting) != 0 && hasNormal;

  Load(GL_PROJECTION, MatrixMultiply(core.projection, DepthToGl()));
  if (lit) {
    SetLights(core);
    SetMaterial(core);
  }
  SetCap(GL_LIGHTING, lit);
  glDisable(GL_COLOR_MATERIAL);
  Load(GL_MODELVIEW, MatrixMultiply(core.world, core.view3d));
  SetTextureStage(core);
  SetRaster(core);

  glDisableClientState(GL_INDEX_ARRAY);
  glDisableClientState(GL_EDGE_FLAG_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  std::vector<GLubyte> colors;
  std::vector<VertexNormalTex> wrapped;
  const std::uint32_t wrap = core.Rs(RenderState::Wrap0);
  if (hasNormal) {
    const VertexNormalTex* v = vertices.normalTex;
    const bool wrapping = (wrap & (Wrap::U | Wrap::V)) != 0;
    const WrappedMesh* kept = nullptr;
    if (wrapping && vertices.wrapped != nullptr) {
      kept = &Wrapped(*vertices.wrapped, type, vertices, indices, indexCount, baseVertex, wrap);
      if (!kept->made) kept = nullptr;
    }
    if (kept != nullptr) {
      v = kept->vertices.data();
    } else if (wrapping) {
      wrapped = WrappedTriangles(type, v, indices, indexCount, baseVertex, (wrap & Wrap::U) != 0, (wrap & Wrap::V) != 0);
      v = wrapped.data();
    } else {
      v += baseVertex;
    }
    glVertexPointer(3, GL_FLOAT, sizeof(VertexNormalTex), &v->x);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, sizeof(VertexNormalTex), &v->nx);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(VertexNormalTex), &v->tu);
    glDisableClientState(GL_COLOR_ARRAY);
    if (!lit) glColor4f(1, 1, 1, 1);
    if (kept != nullptr) {
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(kept->indices.size()), GL_UNSIGNED_SHORT, kept->indices.data());
    } else if (wrapping) {
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(wrapped.size()));
    } else if (indices != nullptr) {
      glDrawElements(Mode(type), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
    } else {
      glDrawArrays(Mode(type), 0, static_cast<GLsizei>(indexCount));
    }
  } else {
    const VertexDiffuse* v = vertices.diffuse + baseVertex;
    const std::size_t count = vertices.count - baseVertex;
    colors.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t c = v[i].color;
      colors[4 * i] = static_cast<GLubyte>(c >> 16);
      colors[4 * i + 1] = static_cast<GLubyte>(c >> 8);
      colors[4 * i + 2] = static_cast<GLubyte>(c);
      colors[4 * i + 3] = static_cast<GLubyte>(c >> 24);
    }
    glVertexPointer(3, GL_FLOAT, sizeof(VertexDiffuse), &v->x);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors.data());
    if (indices != nullptr) {
      glDrawElements(Mode(type), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
    } else {
      glDrawArrays(Mode(type), 0, static_cast<GLsizei>(indexCount));
    }
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
}

}  // namespace platform::gfx
