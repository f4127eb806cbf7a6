// LoadGameResources: the scene for a freshly made device. The table and the ball set get their
// meshes and textures, every overlay sprite its texture; the sprites keep the rectangles,
// positions and colours the window's set-up gave them, the cue goes back beside the cue ball and
// every other sprite is hidden. Pictures are decoded from the resource store in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

// Builds the table, the ball set's drawing and every sprite texture. Without a device only the
// table's geometry is built and the sprites are placed and hidden. A picture missing from the
// store is skipped (the sprite keeps its texture or has none); a picture that cannot be decoded
// throws, ending the loading there.
void LoadGameResources();

// The bytes of a picture resource (type "PNG", "JPEG", ...), empty when it does not exist.
std::span<const std::uint8_t> ScenePicture(const char* type, int id);
// Where the scene's pictures come from: the program's resource store, or (tests) a source of
// their own; an empty function returns to the store.
using PictureSource = std::function<std::span<const std::uint8_t>(const char* type, int id)>;
void SetScenePictureSource(PictureSource source);
