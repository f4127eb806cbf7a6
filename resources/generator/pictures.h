// The drawings of the program's pictures, one function per picture or family of pictures.
#pragma once

#include "catalogue.h"
#include "platform/ui/picture.h"

namespace resgen {

using platform::Image;

// Draws the picture the entry names, at the entry's size. Throws std::logic_error for an entry
// that has no drawing.
Image DrawPicture(const PictureSpec& spec);

// Window background with the table, style 0 green, 1 blue, 2 red (JPEG 201..203).
Image WindowBackground(int style);

// The table view's sprites (PNG).
Image CueStick(const PictureSpec& spec);
Image BannerSheet(const PictureSpec& spec);
Image GameStartBanner(const PictureSpec& spec);
Image ComboSheet(const PictureSpec& spec);
Image SparkleSheet(const PictureSpec& spec);
Image GuideLine(const PictureSpec& spec);
Image GhostBall(const PictureSpec& spec);
Image SmallMarks(const PictureSpec& spec);  // 116..118, 137, 128, 160: markers and dots

// The sprite panels over the table view and their buttons (PNG).
Image HistoryPanel(const PictureSpec& spec);
Image ResultsPanel(const PictureSpec& spec);
Image SettingsPanel(const PictureSpec& spec);
Image QuitPanel(const PictureSpec& spec);
Image RatePanel(const PictureSpec& spec);
Image PanelButton(const PictureSpec& spec);  // 126, 129..131, 133..136, 161..166
Image RateOption(const PictureSpec& spec);   // 167..176
Image RatePrompt(const PictureSpec& spec);   // 182..184

// The window's controls.
Image GroupStrip(const PictureSpec& spec);   // JPEG 101..108
Image SpinMarker(const PictureSpec& spec);   // JPEG 109
Image PowerPanel(const PictureSpec& spec);   // JPEG 110, 111
Image ClockBar(const PictureSpec& spec);     // JPEG 112, 113
Image FanSheet(const PictureSpec& spec);     // GIF 171
Image ChatPanel(const PictureSpec& spec);    // BMP 101, 102
Image BarButton(const PictureSpec& spec);    // GIF 150..169, 550..569
Image PhraseTab(const PictureSpec& spec);    // GIF 516..523
Image TitleBanner(const PictureSpec& spec);  // GIF 170
Image Mascot(const PictureSpec& spec);       // GIF 123
Image TurnMark(const PictureSpec& spec);     // GIF 172..174
Image Pointer(const PictureSpec& spec);      // PNG 150..152 (icon files)
Image BallTextureOf(const PictureSpec& spec);  // PNG 100..115
Image BallIconOf(const PictureSpec& spec);     // GIF 850..864
Image LevelBadge(const PictureSpec& spec);     // GIF 870..875
Image Avatar(const PictureSpec& spec);         // GIF 240..259

// The window forms' own pictures.
Image DesignPicture(const PictureSpec& spec);

}  // namespace resgen
