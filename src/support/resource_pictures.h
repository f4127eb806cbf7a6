// Resource pictures: every picture of the program is embedded in the executable, keyed by its
// type ("JPEG", "BMP", "GIF", "PNG") and id. A picture is used through a temporary file:
// SaveResourceToFile writes it, the caller loads the file and deletes it at once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// GIF ids of the button pictures: entry i is 150 + i (i <= 19) or 158 + i (i >= 20) on the full
// layout, 400 more on the scaled one. Entries 20..23 name no picture.
extern std::array<std::string, 24> ButtonImageIds;
// GIF ids 170 + i of the dialog pictures.
extern std::array<std::string, 8> DialogImageIds;
// GIF ids 240 + i of the avatars.
extern std::array<std::string, 20> AvatarImageIds;

// Fills the three tables for the layout in force (ScaleX); called after the screen scale is set.
void InitResourceIds();

// An id as the tables hold it, decimal text, as a number; nothing when it is not a whole number.
std::optional<int> ResourceIdFromText(const std::string& text);

// Writes the resource's bytes to path, replacing any file there: afterwards the file holds the
// resource exactly. False, leaving no file, when the resource does not exist; false when the file
// cannot be written. Never throws.
bool SaveResourceToFile(int resId, const std::string& resType, const std::string& path);
// The same with the id as decimal text (as the id tables hold it); false when it is not a number.
bool SaveResourceToFile(const std::string& resId, const std::string& resType, const std::string& path);

// The resource's bytes, empty when it does not exist (the type compares without regard to case).
std::span<const std::uint8_t> ResourceData(const std::string& resType, int resId);
