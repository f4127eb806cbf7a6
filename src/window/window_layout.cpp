// Screen layout: the frame and the container in twips of the window, everything inside the
// container in pixels of the 1024 x 768 design (times ScaleX, ScaleY in the small layout).
#include "window/window_layout.h"

#include "engine/scene_sprites.h"
#include "platform/ui/ui_system.h"
#include "shared/rounding.h"
#include "shared/screen_scale.h"
#include "support/picture_from_resources.h"
#include "window/main_form.h"
#include "window/screen_scale.h"

namespace {

// The framed window: 1040 x 796 pixels around a 1024 x 768 game area.
constexpr float kFramedHeight = 11940, kFramedWidth = 15600;
constexpr int kDesignWidth = 1024, kDesignHeight = 768;

constexpr int kBackgroundJpeg = 201;

// The stake countdown's rectangle beside the stake panel's centred position (b, c) of the layout.
Rect RateTextRect(double b, double c) {
  Rect r;
  r.Left = rounding::RoundInt32((b + 223) * ScaleX);
  r.Top = rounding::RoundInt32((c + 27) * ScaleY);
  r.Right = rounding::RoundInt32(26 * ScaleX + r.Left);
  r.Bottom = rounding::RoundInt32(26 * ScaleY + r.Top);
  return r;
}

}  // namespace

void LayoutForScreen() {
  MainFormWindow& form = MainForm();
  platform::PictureBox& container = form.PicContainer;
  const float screenWidth = platform::ScreenWidthTwips();
  const float screenHeight = platform::ScreenHeightTwips();

  // Height: a screen taller than the design gets the frame's top strip and bottom border.
  const std::int32_t H = rounding::RoundInt32(screenHeight);
  if (H / 15 > kDesignHeight) {
    form.Height = kFramedHeight;
    form.Top = 0;
    form.RefreshPaint();
    container.Height = form.Height - 420;
    container.Top = 300;
  } else {
    form.Height = screenHeight;
    form.Top = 0;
    container.Height = form.Height;
    container.Top = 0;
  }
  // Width: a screen wider than the design gets the side borders.
  const std::int32_t W = rounding::RoundInt32(screenWidth);
  if (W / 15 > kDesignWidth) {
    form.Width = kFramedWidth;
    form.Left = 0;
    form.RefreshPaint();
    container.Width = form.Width - 240;
    container.Left = 120;
  } else {
    form.Width = screenWidth;
    form.Left = 0;
    container.Width = form.Width;
    container.Height = form.Height;
    container.Left = 0;
    container.Top = 0;
  }
  // Scale: the large layout needs the whole design size.
  ChooseScreenScale(screenWidth, screenHeight);
  if (ScaleX < 1) {
    container.ZOrder(1);
    form.Sysmsg(0).FontSize = 8;
    form.Sysmsg(1).FontSize = 8;
  }
  // The two bar images, at the bottom edge and the top-left corner, hidden for good.
  form.imgDilan.Move(0, container.ScaleHeight() - form.imgDilan.Height);
  form.imgDilan.Visible = false;
  form.imgDinglan.Move(0, 0);
  form.imgDinglan.Visible = false;
  // The table view: literal sizes per layout, below the players' bar.
  if (ScaleX >= 1) {
    form.PicTable.Width = 1024;
    form.PicTable.Height = 558;
  } else {
    form.PicTable.Width = 800;
    form.PicTable.Height = 436;
  }
  form.PicTable.Left = 0;
  form.PicTable.Top = 104 * ScaleY;
  // The overlay texts' defaults.
  InfoTextA.Visible = -1;
  InfoTextA.Color = 0xFFFFFF00;
  InfoTextA.Rect = Rect{10, 10, 120, 30};
  InfoTextA.Format = 0;
  InfoTextA.Text = "";
  InfoTextB.Visible = 0;
  InfoTextB.Color = 0xFF00FFFF;
  InfoTextB.Rect = Rect{380, 200, 800, 400};
  InfoTextB.Format = 0;
  InfoTextB.Text = "";
  RateText.Visible = 0;
  RateText.Color = 0xFF00FFFF;
  RateText.Rect = ScaleX >= 1 ? RateTextRect(707.0 / 2, 338.0 / 2) : RateTextRect(483.0 / 2, 216.0 / 2);
  RateText.Format = 0;
  RateText.Text = "asd";
}

void InitClockChatLayout() {
  MainFormWindow& form = MainForm();
  const float sx = ScaleX, sy = ScaleY;
  const bool large = ScaleX >= 1;
  // The shot-clock picture at the top, right of the avatars in the small layout.
  form.Time_Img.Move((large ? 500 : 920) * sx, 0, 81 * sx, 38 * sy);
  // The continue countdown: under the own avatar, or beside the clock in the small layout.
  if (!large) form.Number.Left = (668 + 48) * sx + 2;
  form.Number.Width = 24 * sx;
  form.Number.Height = 24 * sy;
  if (!large) form.Number.FontSize = 12;
  form.Speak(0).Move(94 * sx, 513 * sy);
  form.Speak(0).Visible = false;
  form.Speak(1).Move(8 * sx, 280 * sy);
  form.Speak(1).Visible = false;
  // The two system message lists, one under the other, property by property.
  platform::ListBox& first = form.Sysmsg(0);
  platform::ListBox& second = form.Sysmsg(1);
  first.Left = 242 * sx;
  second.Left = first.Left;
  first.Top = 684 * sy;
  first.Width = 355 * sx;
  second.Width = first.Width;
  first.Height = 22 * sy;
  second.Height = first.Height;
  second.Top = first.Top + first.Height;
  first.Visible = true;
  first.ZOrder(0);
  second.Visible = true;
  form.FontSize = 10;
  form.Chat.Move(240 * sx, 729 * sy, 334 * sx, 28 * sy);
  form.Chat.Visible = true;
  // The mascots, and the web panel over Bird(0).
  form.Bird(0).Move(932 * sx, 678 * sy, 82 * sx, 80 * sy);
  form.Bird(0).Visible = true;
  form.Bird(0).ZOrder(0);
  form.Bird(1).Move(8 * sx, 678 * sy, 82 * sx, 80 * sy);
  form.Bird(1).Visible = true;
  form.Bird(1).ZOrder(0);
  form.WebBrowser1.Move(form.Bird(0).Left, form.Bird(0).Top + 2 * sy, 82 * sx, 80 * sy);
}

void PaintPictureRect(platform::PictureBox& target, const platform::Picture& picture, const platform::RectF& source,
                      const platform::RectF& destination) {
  target.PaintPicture(picture, destination.x, destination.y, destination.w, destination.h, source.x, source.y,
                      source.w, source.h);
}

void PaintBackground() {
  const platform::Picture background = ResourcePicture("JPEG", kBackgroundJpeg);
  if (!background) return;
  const platform::RectF destination =
      ScaleX >= 1 ? platform::RectF{0, 0, 1024, 768} : platform::RectF{0, 0, 800, 600};
  PaintPictureRect(MainForm().PicContainer, background, platform::RectF{0, 0, 1024, 768}, destination);
}
