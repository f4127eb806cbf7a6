// The 3D device of the table view with its fixed states, its two lights and the camera: made at
// start-up on the table view, and made anew, with everything drawn through it, when it needs a
// reset.
//
// A device that cannot be made leaves no device: frames draw nothing and a later frame tries
// to make it again (RenderFrame), nothing else changes.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/camera.h"
#include "platform/events/clock.h"
#include "platform/gfx/device.h"
#include "platform/gfx/sprite_batch.h"
#include "platform/gfx/text_font.h"

namespace platform {
class PictureBox;
}

// The renderer's objects; null while there is no device.
extern std::unique_ptr<platform::gfx::Device> Device;
extern std::unique_ptr<platform::gfx::SpriteBatch> SpriteBatch;
extern std::unique_ptr<platform::gfx::Font> TextFont;
extern std::unique_ptr<Cls_Camera> Camera;
// The two lights: a white directional light travelling mostly along +z, and a dim point light of
// range 0 that adds nothing as it is set.
extern platform::gfx::Light Light0, Light1;

// Chooses the 3D viewport for the layout in force: 1024 x 558 on the large layout (ScaleX >= 1),
// 800 x 436 on the small one.
void ChooseViewport();

// Makes the device on the table view with its fixed states and the overlay font (the view's own
// font). When no device can be made, Device stays null and the failure is logged.
void InitDirect3D(platform::PictureBox& PicTable);
// Clears the device's frame to black and sets the chosen viewport on it (start-up, rebuild).
void ClearDeviceAndSetViewport();
// Sets both lights, lighting and specular light on, and the grey ambient light.
void InitLights();
// The camera's start-up values on Camera: the eye, the planes and the viewport's aspect.
void SetupCamera();
// Releases everything and makes it anew on the view: device, states, camera, sprite batch, font,
// lights, meshes and every texture (LoadGameResources). Every step runs on past failures.
// Returns 0, or the error number of the first failure: of making the device (then Device is
// null), or of a later step (logged; the device stays).
std::int32_t RecreateDevice(platform::PictureBox& PicTable);
// The table view the device was last made on, or null before InitDirect3D (or once it has gone).
platform::PictureBox* DeviceWindow();
// When the device was last made, or tried.
platform::Millis LastDeviceAttemptMs();
// Releases the device and what was made with it (shutdown, tests).
void ReleaseDirect3D();
