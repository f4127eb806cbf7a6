// The drawings of the program's pictures, one function per picture or family of pictures.
#pragma once

#include "catalogue.h"
#include "platform/ui/picture.h"

namespace resgen {

using platform::Image;

// Draws the picture the entry names, at the entry's size. Throws std::logic_error for an entry
// that has no drawing.
Image DrawPicture(const PictureEntry& entry);

// Window background with the table, style 0 green, 1 blue, 2 red (JPEG 201..203).
Image WindowBackground(int style);

// The table view's sprites (PNG).
Image CueStick(const PictureEntry& entry);
Image BannerSheet(const PictureEntry& entry);
Image GameStartBanner(const PictureEntry& entry);
Image ComboSheet(const PictureEntry& entry);
Image SparkleSheet(const PictureEntry& entry);
Image GuideLine(const PictureEntry& entry);
Image GhostBall(const PictureEntry& entry);
Image SmallMarks(const PictureEntry& entry);  // 116..118, 137, 128, 160: markers and dots

// The sprite panels over the table view and their buttons (PNG).
Image HistoryPanel(const PictureEntry& entry);
Image ResultsPanel(const PictureEntry& entry);
Image SettingsPanel(const PictureEntry& entry);
Image QuitPanel(const PictureEntry& entry);
Image RatePanel(const PictureEntry& entry);
Image PanelButton(const PictureEntry& entry);  // 126, 129..131, 133..136, 161..166
Image RateOption(const PictureEntry& entry);   // 167..176
Image RatePrompt(const PictureEntry& entry);   // 182..184

// The window's controls.
Image GroupStrip(const PictureEntry& entry);   // JPEG 101..108
Image SpinMarker(const PictureEntry& entry);   // JPEG 109
Image PowerPanel(const PictureEntry& entry);   // JPEG 110, 111
Image ClockBar(const PictureEntry& entry);     // JPEG 112, 113
Image FanSheet(const PictureEntry& entry);     // GIF 171
Image ChatPanel(const PictureEntry& entry);    // BMP 101, 102
Image BarButton(const PictureEntry& entry);    // GIF 150..169, 550..569
Image PhraseTab(const PictureEntry& entry);    // GIF 516..523
Image TitleBanner(const PictureEntry& entry);  // GIF 170
Image Mascot(const PictureEntry& entry);       // GIF 123
Image TurnMark(const PictureEntry& entry);     // GIF 172..174
Image Pointer(const PictureEntry& entry);      // PNG 150..152 (icon files)
Image BallTextureOf(const PictureEntry& entry);  // PNG 100..115
Image BallIconOf(const PictureEntry& entry);     // GIF 850..864
Image LevelBadge(const PictureEntry& entry);     // GIF 870..875
Image Avatar(const PictureEntry& entry);         // GIF 240..259

// The window forms' own pictures.
Image DesignPicture(const PictureEntry& entry);

}  // namespace resgen
