// Which drawing makes each picture of the catalogue.
#include "pictures.h"

#include <stdexcept>

#include "support/design_pictures.h"

namespace resgen {
namespace {

// One row maps an inclusive id range of one type to its drawing; a single picture has first equal
// to last.
struct Drawing {
  const char* type;
  int first, last;
  Image (*draw)(const PictureEntry&);
};

// Adapts WindowBackground, which takes a style, to the table's signature: id 201 gives style 0,
// 203 gives 2.
Image Background(const PictureEntry& entry) { return WindowBackground(entry.id - 201); }

// Ids repeat across types (GIF 123 is Mascot, PNG 123 HistoryPanel), but ranges within a type
// don't overlap, so row order is free. Widening a range needs care: RatePrompt indexes three texts
// by id - 182, and PanelButton returns a blank picture for an id without a row in kOverlayButtons.
constexpr Drawing kDrawings[] = {
    {"JPEG", 101, 108, GroupStrip},
    {"JPEG", 109, 109, SpinMarker},
    {"JPEG", 110, 111, PowerPanel},
    {"JPEG", 112, 113, ClockBar},
    {"JPEG", 201, 203, Background},
    {"BMP", 101, 102, ChatPanel},
    {"GIF", 123, 123, Mascot},
    {"GIF", 150, 169, BarButton},
    {"GIF", 550, 569, BarButton},
    {"GIF", 170, 170, TitleBanner},
    {"GIF", 171, 171, FanSheet},
    {"GIF", 172, 174, TurnMark},
    {"GIF", 240, 259, Avatar},
    {"GIF", 516, 523, PhraseTab},
    {"GIF", 850, 864, BallIconOf},
    {"GIF", 870, 875, LevelBadge},
    {"PNG", 100, 115, BallTextureOf},
    {"PNG", 116, 118, SmallMarks},
    {"PNG", 119, 119, ComboSheet},
    {"PNG", 120, 120, CueStick},
    {"PNG", 121, 121, BannerSheet},
    {"PNG", 122, 122, GameStartBanner},
    {"PNG", 123, 123, HistoryPanel},
    {"PNG", 124, 124, ResultsPanel},
    {"PNG", 125, 125, SparkleSheet},
    {"PNG", 126, 126, PanelButton},
    {"PNG", 127, 127, SettingsPanel},
    {"PNG", 128, 128, SmallMarks},
    {"PNG", 129, 131, PanelButton},
    {"PNG", 132, 132, QuitPanel},
    {"PNG", 133, 136, PanelButton},
    {"PNG", 137, 137, SmallMarks},
    {"PNG", 138, 138, GuideLine},
    {"PNG", 139, 139, GhostBall},
    {"PNG", 150, 152, Pointer},
    {"PNG", 160, 160, SmallMarks},
    {"PNG", 161, 166, PanelButton},
    {"PNG", 167, 176, RateOption},
    {"PNG", 182, 184, RatePrompt},
    {"PNG", 185, 185, RatePanel},
    {design_pictures::kDesignPictureType, 1000, 1099, DesignPicture},
};

}  // namespace

Image DrawPicture(const PictureEntry& entry) {
  for (const Drawing& d : kDrawings) {
    if (entry.type == d.type && entry.id >= d.first && entry.id <= d.last) return d.draw(entry);
  }
  // Reached for an id in a gap, such as PNG 140; main catches it and ends the run with 1.
  throw std::logic_error("no drawing for " + entry.type + " " + std::to_string(entry.id));
}

}  // namespace resgen
