// The screen of an X display, read back for tests and benchmarks that run real programs: a
// private Xvfb server of a chosen size, and its pixels as an image.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ui/picture.h"
#include "tools/child_process.h"

// Xlib last: its macros would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// An Xvfb server of its own, with one screen of the given size; ended with the object.
class PrivateXvfb {
 public:
  // False when Xvfb cannot be started or names no display within a few seconds.
  bool Start(int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    if (!server_.Start("/usr/bin/Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"})) return false;
    const std::optional<std::string> number = server_.ReadLine(10000);
    if (!number || number->empty()) return false;
    display_ = ":" + *number;
    return true;
  }
  // ":<n>", for DISPLAY.
  const std::string& Display() const { return display_; }
  pid_t Pid() const { return server_.pid(); }

 private:
  ChildProcess server_;
  std::string display_;
};

// A connection to a display that reads its screen back.
class ScreenReader {
 public:
  explicit ScreenReader(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
  ~ScreenReader() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;
  bool ok() const { return display_ != nullptr; }

  // The rectangle of the screen as opaque pixels; an empty image when it cannot be read.
  platform::Image Read(int x, int y, int width, int height) const {
    platform::Image out;
    if (display_ == nullptr) return out;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) return out;
    out = platform::Image(width, height);
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const unsigned long p = XGetPixel(image, column, row);
        out.At(column, row) = platform::MakeRgba(Channel(p, image->red_mask), Channel(p, image->green_mask),
                                                 Channel(p, image->blue_mask));
      }
    }
    XDestroyImage(image);
    return out;
  }
  platform::Image ReadAll() const {
    if (display_ == nullptr) return {};
    const Screen* screen = DefaultScreenOfDisplay(display_);
    return Read(0, 0, screen->width, screen->height);
  }

 private:
  static int Channel(unsigned long pixel, unsigned long mask) {
    return mask == 0 ? 0 : static_cast<int>((pixel & mask) >> __builtin_ctzl(mask));
  }
  ::Display* display_;
};
