// The generated pictures: the window background, a button, the chat panel, the pointers and the
// turn mark.
#include "pictures.h"

#include "canvas.h"

namespace resgen {
namespace {

using platform::MakeRgba;

// JPEG 201: the 1024 x 768 window background (green cloth tones).
Image WindowBackground() {
  Image image(1024, 768);
  VerticalGradient(image, MakeRgba(0x1E, 0x5A, 0x3C), MakeRgba(0x0C, 0x2E, 0x1E));
  Grain(image, 3, 201);
  return image;
}

// GIF 150 (and 550 at 0.78125): the Send button, normal look.
Image SendButton(int w, int h, float points) {
  Image image(w, h, 0);
  RoundedRect(image, 0, 0, w, h, h / 3, MakeRgba(0x2F, 0x6F, 0xB0));
  RoundedRect(image, 1, 1, w - 2, h / 2, h / 4, MakeRgba(255, 255, 255, 60));
  Caption(image, "发送", 0, 0, w, h, points, true, MakeRgba(255, 255, 255));
  return image;
}

// BMP 101 / 102: the chat panel backgrounds of the two layouts.
Image ChatPanel(int w, int h) {
  Image image(w, h);
  VerticalGradient(image, MakeRgba(0xF4, 0xEE, 0xDC), MakeRgba(0xDC, 0xD2, 0xB4));
  RoundedRect(image, 2, 2, w - 4, 18, 4, MakeRgba(0x8A, 0x5A, 0x2B));
  return image;
}

// PNG 150..152 (icon files): pointers for aiming, placing the cue ball, and outside the box.
Image AimPointer() {
  Image image(32, 32, 0);
  Ring(image, 16, 16, 8, 2, MakeRgba(255, 255, 255));
  Line(image, 16, 2, 16, 30, 1.5f, MakeRgba(255, 255, 255));
  Line(image, 2, 16, 30, 16, 1.5f, MakeRgba(255, 255, 255));
  return image;
}

Image PlacePointer() {
  Image image(32, 32, 0);
  Disc(image, 16, 16, 11, MakeRgba(0, 0, 0, 160));
  Disc(image, 16, 16, 10, MakeRgba(0xF8, 0xF8, 0xF0));
  return image;
}

Image RefusedPointer() {
  Image image(32, 32, 0);
  Ring(image, 16, 16, 10, 3, MakeRgba(0xD0, 0x20, 0x20));
  Line(image, 9, 9, 23, 23, 3, MakeRgba(0xD0, 0x20, 0x20));
  return image;
}

// GIF 173: the turn mark beside a player's card, a cue ball with a pointing arrow.
Image TurnMark() {
  Image image(44, 38, 0);
  Disc(image, 27, 19, 14, MakeRgba(0, 0, 0, 150));
  Disc(image, 26, 18, 13, MakeRgba(0xF8, 0xF8, 0xF0));
  Disc(image, 22, 14, 4, MakeRgba(255, 255, 255));
  Line(image, 2, 19, 11, 19, 3, MakeRgba(0xF0, 0xC0, 0x20));
  Line(image, 6, 13, 12, 19, 3, MakeRgba(0xF0, 0xC0, 0x20));
  Line(image, 6, 25, 12, 19, 3, MakeRgba(0xF0, 0xC0, 0x20));
  return image;
}

}  // namespace

std::vector<PictureSource> AllPictures() {
  return {
      {"JPEG", 201, "jpg", WindowBackground},
      {"GIF", 150, "gif", [] { return SendButton(58, 23, 10); }},
      {"GIF", 550, "gif", [] { return SendButton(45, 18, 8); }},
      {"BMP", 101, "bmp", [] { return ChatPanel(286, 156); }},
      {"BMP", 102, "bmp", [] { return ChatPanel(366, 200); }},
      {"PNG", 150, "ico", AimPointer},
      {"PNG", 151, "ico", PlacePointer},
      {"PNG", 152, "ico", RefusedPointer},
      {"GIF", 173, "gif", TurnMark},
  };
}

}  // namespace resgen
