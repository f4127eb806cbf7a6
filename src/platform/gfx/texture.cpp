// Textures: pictures uploaded to the device's context at their own size.
#include "platform/gfx/texture.h"

#include <SDL_opengl.h>

#include "platform/gfx/device.h"
#include "platform/gfx/device_core.h"
#include "platform/ui/gl_view.h"

namespace platform::gfx {

// Turns decoded pictures into OpenGL textures, binds them for drawing and deletes them again. The
// creation functions end in MakeTexture, which uploads the pixels and wraps the GL name in a
// Texture. Each Texture shares ownership of the device core, so its destructor can still check
// whether the context that holds the name is there. BindTexture keeps the filter and wrap settings
// last applied on the Texture itself and sends GL only what changed.
Texture::Texture(std::shared_ptr<DeviceCore> core, std::uint32_t name, int width, int height)
    : core_(std::move(core)), name_(name), width_(width), height_(height) {}

Texture::~Texture() {
  // The name went with its context when that has gone; in a live context it is deleted there,
  // whether or not the device that made it still exists.
  if (core_->viewAlive.expired() || core_->view->ContextId() != core_->contextId) return;
  // A GL name means something only in its own context, so that context must be current before the
  // delete.
  if (!core_->view->MakeCurrent()) return;
  const GLuint name = name_;
  glDeleteTextures(1, &name);
}

void BindTexture(const Texture* texture, std::uint32_t minFilter, std::uint32_t magFilter, bool repeat) {
  if (texture == nullptr) {
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    return;
  }
  glEnable(GL_TEXTURE_2D);
  // The bind comes before the parameter calls because glTexParameteri acts on whichever texture is
  // bound.
  glBindTexture(GL_TEXTURE_2D, texture->Name());
  auto filter = [](std::uint32_t f) { return f == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST; };
  if (texture->minFilter != minFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter(minFilter));
    texture->minFilter = minFilter;
  }
  if (texture->magFilter != magFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter(magFilter));
    texture->magFilter = magFilter;
  }
  // The initial -1 equals neither 0 nor 1, so the first bind sets the wrap mode whichever one is
  // asked for.
  if (texture->repeats != static_cast<int>(repeat)) {
    const GLint mode = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
    texture->repeats = repeat ? 1 : 0;
  }
}

std::unique_ptr<Texture> MakeTexture(const std::shared_ptr<DeviceCore>& core, const Image& image) {
  if (image.width <= 0 || image.height <= 0) throw Error(Result::InvalidCall, "a texture of no pixels");
  if (!core->Enter()) throw Error(core->Level(), "the device is lost");
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Unpack settings belong to the context and may have been changed elsewhere. Rows here are
  // tightly packed at 4 bytes a pixel, so alignment 4 adds no padding: a row 3 pixels wide is 12
  // bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // Only level 0 is uploaded. Without this limit GL's default minifying filter, which expects
  // mipmaps, would treat the texture as incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return std::unique_ptr<Texture>(new Texture(core, name, image.width, image.height));
}

int LargestTextureSize() {
  GLint size = 0;
  // Needs a current context; size stays 0 if the query writes nothing, and FittedToATexture takes
  // that as no known limit.
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

std::unique_ptr<Texture> CreateTexture(Device& device, const Image& image) { return MakeTexture(device.Core(), image); }

std::unique_ptr<Texture> CreateTextureFromMemory(Device& device, std::span<const std::uint8_t> bytes) {
  return CreateTextureFromMemory(device.Core(), bytes);
}

std::unique_ptr<Texture> CreateTextureFromMemory(const std::shared_ptr<DeviceCore>& core,
                                                 std::span<const std::uint8_t> bytes) {
  if (core->released) throw Error(Result::DeviceLost, "the device has been released");
  const Picture picture = LoadPictureFromMemory(bytes);
  if (!picture) throw Error(Result::InvalidCall, "not a picture: " + LastPictureError());
  return MakeTexture(core, picture.Pixels());
}

}  // namespace platform::gfx
