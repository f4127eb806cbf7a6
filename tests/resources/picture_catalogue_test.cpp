// Every picture the program names is embedded, decodes, and has the size the program reads it at;
// a contact sheet of all of them is written for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "canvas.h"
#include "catalogue.h"
#include "embedded_pictures.h"
#include "support/design_pictures.h"

namespace {

using resgen::Catalogue;
using resgen::FindPicture;
using resgen::PictureEntry;

TEST(PictureCatalogueTest, EveryNamedPictureIsCatalogued) {
  // The picture ids of the resource tables, as the program names them.
  struct Range {
    const char* type;
    int first, last;
  };
  const Range named[] = {{"JPEG", 101, 113}, {"JPEG", 201, 203}, {"BMP", 101, 102}, {"GIF", 123, 123},
                         {"GIF", 150, 174},  {"GIF", 240, 259},  {"GIF", 516, 523}, {"GIF", 550, 569},
                         {"GIF", 850, 864},  {"GIF", 870, 875},  {"PNG", 100, 139}, {"PNG", 150, 152},
                         {"PNG", 160, 176},  {"PNG", 182, 185}};
  std::size_t count = 0;
  for (const Range& r : named) {
    for (int id = r.first; id <= r.last; ++id, ++count) EXPECT_NE(FindPicture(r.type, id), nullptr) << r.type << " " << id;
  }
  namespace dp = design_pictures;
  const int design[] = {dp::kFrameSkin,        dp::kWindowIcon,        dp::kCloseNormal,        dp::kCloseHover,
                        dp::kClosePressed,     dp::kMinimiseNormal,    dp::kMinimiseHover,      dp::kMinimisePressed,
                        dp::kPlayerCard,       dp::kPlayerCardSmall,   dp::kNoticeDialog,       dp::kNoticeQuitNormal,
                        dp::kNoticeQuitHover,  dp::kNoticeQuitPressed, dp::kNoticeLobbyNormal,  dp::kNoticeLobbyHover,
                        dp::kNoticeLobbyPressed, dp::kReadyMark,       dp::kReadyMarkSmall,     dp::kClockPicture,
                        dp::kClockPictureSmall};
  for (int id : design) EXPECT_NE(FindPicture(dp::kDesignPictureType, id), nullptr) << id;
  // Nothing is catalogued that the program does not name.
  EXPECT_EQ(Catalogue().size(), count + std::size(design));
}

TEST(PictureCatalogueTest, EveryPictureIsEmbeddedAndDecodesAtItsSize) {
  for (const PictureEntry& entry : Catalogue()) {
    const platform::Image& image = Decoded(entry.type, entry.id);
    ASSERT_GT(image.width, 0) << entry.type << " " << entry.id << ": " << platform::LastPictureError();
    EXPECT_EQ(image.width, entry.width) << entry.type << " " << entry.id;
    EXPECT_EQ(image.height, entry.height) << entry.type << " " << entry.id;
    for (const resgen::Area& cell : entry.cells) {
      EXPECT_TRUE(cell.x >= 0 && cell.y >= 0 && cell.Right() <= entry.width && cell.Bottom() <= entry.height)
          << entry.type << " " << entry.id << " cell at " << cell.x << ", " << cell.y;
    }
  }
}

TEST(PictureCatalogueTest, SpritePicturesCoverTheRectanglesThatAreReadFromThem) {
  // Source rectangles the table view reads (width, height), some larger than the picture the
  // loading table lists; and the window's controls that show a picture at a fixed size.
  struct Read {
    const char* type;
    int id, w, h;
  };
  const Read reads[] = {
      {"PNG", 120, 527, 30},  {"PNG", 125, 480, 160}, {"PNG", 121, 240, 350}, {"PNG", 119, 560, 240},
      {"PNG", 124, 512, 270}, {"PNG", 127, 249, 318}, {"PNG", 128, 6, 6},     {"PNG", 131, 60, 38},
      {"PNG", 130, 60, 38},   {"PNG", 129, 60, 32},   {"PNG", 126, 60, 32},   {"PNG", 132, 318, 180},
      {"PNG", 136, 79, 35},   {"PNG", 134, 79, 35},   {"PNG", 123, 640, 355}, {"PNG", 122, 280, 77},
      {"PNG", 138, 1024, 36}, {"PNG", 139, 32, 32},   {"PNG", 185, 317, 220}, {"PNG", 160, 6, 6},
      {"PNG", 161, 69, 28},   {"PNG", 162, 65, 28},   {"PNG", 163, 65, 28},   {"PNG", 164, 63, 28},
      {"PNG", 165, 65, 28},   {"PNG", 166, 65, 28},   {"PNG", 167, 25, 20},   {"PNG", 168, 25, 20},
      {"PNG", 169, 32, 20},   {"PNG", 172, 32, 20},   {"PNG", 173, 31, 20},   {"PNG", 176, 31, 20},
      {"PNG", 182, 228, 17},  {"PNG", 184, 228, 17},  {"JPEG", 110, 231, 103}, {"JPEG", 111, 231, 103},
      {"JPEG", 109, 30, 60},  {"JPEG", 112, 336, 15}, {"JPEG", 113, 336, 15}, {"JPEG", 101, 212, 31},
      {"JPEG", 108, 212, 31}, {"BMP", 102, 366, 200}, {"BMP", 101, 286, 156}, {"GIF", 171, 913, 72},
      {"GIF", 150, 58, 23},   {"GIF", 173, 44, 38},   {"GIF", 240, 70, 65},   {"GIF", 259, 70, 65},
      {"GIF", 516, 59, 24},   {"GIF", 170, 301, 78},  {"GIF", 123, 82, 80},
  };
  for (const Read& r : reads) {
    const platform::Image& image = Decoded(r.type, r.id);
    EXPECT_GE(image.width, r.w) << r.type << " " << r.id;
    EXPECT_GE(image.height, r.h) << r.type << " " << r.id;
  }
}

TEST(PictureCatalogueTest, EachLookOfAButtonDiffersFromItsOtherLooks) {
  // Looks of one button: normal and hover of the button bar (both layouts) and of the tabs,
  // normal and lit of the quit buttons, the stakes buttons' three looks, the frame's and the
  // notice dialog's three.
  namespace dp = design_pictures;
  struct Looks {
    std::string type;
    std::vector<int> ids;
  };
  std::vector<Looks> buttons;
  for (int base : {150, 550})
    for (int k = 0; k < 10; ++k) buttons.push_back({"GIF", {base + 2 * k, base + 2 * k + 1}});
  for (int tab : {516, 517, 520, 521}) buttons.push_back({"GIF", {tab, tab + 2}});
  buttons.push_back({"PNG", {136, 133}});
  buttons.push_back({"PNG", {134, 135}});
  buttons.push_back({"PNG", {161, 162, 163}});  // disabled, normal, lit (compared over their common part)
  buttons.push_back({"PNG", {164, 165, 166}});
  for (int first : {dp::kCloseNormal, dp::kMinimiseNormal, dp::kNoticeQuitNormal, dp::kNoticeLobbyNormal}) {
    buttons.push_back({dp::kDesignPictureType, {first, first + 1, first + 2}});
  }
  for (const Looks& b : buttons) {
    for (std::size_t i = 0; i < b.ids.size(); ++i)
      for (std::size_t j = i + 1; j < b.ids.size(); ++j) {
        const platform::Image& p = Decoded(b.type, b.ids[i]);
        const platform::Image& q = Decoded(b.type, b.ids[j]);
        const int w = std::min(p.width, q.width), h = std::min(p.height, q.height);
        double sum = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) sum += ColourDistance(p.At(x, y), q.At(x, y), true);
        EXPECT_GT(sum / (w * h), 10) << b.type << " " << b.ids[i] << " and " << b.ids[j] << " look alike";
      }
  }
}

TEST(PictureCatalogueTest, PointersAreIconFilesOfThirtyTwoPixels) {
  for (int id : {150, 151, 152}) {
    const std::span<const std::uint8_t> bytes = ResourceData("PNG", id);
    ASSERT_GE(bytes.size(), 6u);
    EXPECT_EQ(bytes[2], 1) << id;  // an icon file, shown as a pointer with its hot spot in the middle
    const platform::Picture picture = platform::LoadPictureFromMemory(bytes);
    EXPECT_EQ(picture.Width(), 32);
    EXPECT_EQ(picture.HotX(), 16);
    EXPECT_EQ(picture.HotY(), 16);
  }
}

// Not a check: every picture on one sheet, over a chequer that shows transparency, labelled with
// its type, id and size, in the build folder for a person to look at.
TEST(PictureCatalogueTest, WritesAContactSheet) {
  constexpr int kWidth = 2100, kMargin = 12, kLabel = 18;
  struct Tile {
    const PictureEntry* entry;
    int x, y;
  };
  std::vector<Tile> tiles;
  int x = kMargin, y = kMargin, rowHeight = 0;
  for (const PictureEntry& entry : Catalogue()) {
    const int w = std::max(entry.width, 60), h = entry.height + kLabel;
    if (x + w + kMargin > kWidth) {
      x = kMargin;
      y += rowHeight + kMargin;
      rowHeight = 0;
    }
    tiles.push_back({&entry, x, y});
    x += w + kMargin;
    rowHeight = std::max(rowHeight, h);
  }
  platform::Image sheet(kWidth, y + rowHeight + kMargin, resgen::Hex(0x303438));
  resgen::TextStyle label;
  label.points = 8;
  label.fill = resgen::Hex(0xE0E4E8);
  for (const Tile& t : tiles) {
    const platform::Image& image = Decoded(t.entry->type, t.entry->id);
    for (int py = 0; py < t.entry->height; ++py)
      for (int px = 0; px < t.entry->width; ++px) {
        const bool dark = ((px / 8) + (py / 8)) % 2 == 0;
        sheet.At(t.x + px, t.y + py) = dark ? resgen::Hex(0x8C9096) : resgen::Hex(0xB4B8BE);
      }
    resgen::Draw(sheet, image, t.x, t.y);
    resgen::Text(sheet, t.entry->type + " " + std::to_string(t.entry->id), t.x, t.y + t.entry->height + 4, label);
  }
  std::filesystem::create_directories(ZK_ARTEFACT_DIR);
  EXPECT_TRUE(platform::SavePng(sheet, std::string(ZK_ARTEFACT_DIR) + "/contact_sheet.png"));
}

}  // namespace
