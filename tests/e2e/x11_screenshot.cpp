// x11_screenshot FILE.png: writes the whole screen of the X display named by DISPLAY as a PNG.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

// Xlib last: its macros would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Copies the root window's pixels through an XImage into an SDL surface in plain memory, which
// needs no SDL_Init, and has SDL_image encode it. Exits with 0 once the file is written, 1 when
// the display, the screen or the file fails, and 2 on a wrong argument count.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: x11_screenshot FILE.png\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x11_screenshot: no X display\n");
    return 1;
  }
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  // ZPixmap keeps each pixel's bits together, so the colour masks below can pick out its channels.
  XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    std::fprintf(stderr, "x11_screenshot: the screen cannot be read\n");
    return 1;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image->width, image->height, 24, SDL_PIXELFORMAT_RGB24);
  for (int y = 0; y < image->height; ++y) {
    // Rows are stepped by pitch, since SDL may pad them beyond 3 * width bytes.
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // The mask's trailing zeros give the shift: with red_mask 0xFF0000 it is 16, and pixel
      // 0x336699 yields 0x33.
      row[3 * x + 0] = static_cast<Uint8>((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask));
      row[3 * x + 1] = static_cast<Uint8>((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask));
      row[3 * x + 2] = static_cast<Uint8>((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask));
    }
  }
  // The result is held until after the cleanup, so a failed save releases everything too.
  const int saved = IMG_SavePNG(surface, argv[1]);
  SDL_FreeSurface(surface);
  XDestroyImage(image);
  XCloseDisplay(display);
  if (saved != 0) {
    std::fprintf(stderr, "x11_screenshot: %s cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
