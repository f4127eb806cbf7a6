// Writing pictures in the resource formats: JPEG, BMP, GIF, PNG, and icon files.
#pragma once

#include <string>

#include "platform/ui/picture.h"

namespace resgen {

bool WritePng(const platform::Image& image, const std::string& path);
bool WriteJpeg(const platform::Image& image, const std::string& path);
// 24-bit BMP.
bool WriteBmp(const platform::Image& image, const std::string& path);
// 8-bit GIF; pixels with alpha below 128 become the transparent colour. Up to 255 colours are
// kept exactly, more are reduced to 255 by a median cut.
bool WriteGif(const platform::Image& image, const std::string& path);
// A one-picture icon file of 32-bit pixels with its mask (pointer pictures).
bool WriteIco(const platform::Image& image, const std::string& path);
// Writes in the format named by the file extension ("jpg", "bmp", "gif", "png", "ico").
bool WritePicture(const platform::Image& image, const std::string& extension, const std::string& path);

}  // namespace resgen
