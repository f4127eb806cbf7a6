// Vertex buffers of the two formats.
#include "platform/gfx/buffers.h"

namespace platform::gfx {

// Builds a zero-filled vertex array in whichever of two vectors the format selects, leaving the
// other empty; Count and the spans rely on that pairing.
VertexBuffer::VertexBuffer(std::uint32_t fvf, std::size_t vertexCount) : fvf_(fvf) {
  if (fvf == (Fvf::Xyz | Fvf::Normal | Fvf::Tex1)) {
    normalTex_.assign(vertexCount, VertexNormalTex{});
  } else if (fvf == (Fvf::Xyz | Fvf::Diffuse)) {
    diffuse_.assign(vertexCount, VertexDiffuse{});
  } else {
    throw Error(Result::InvalidCall, "vertex format not supported");
  }
}

}  // namespace platform::gfx
