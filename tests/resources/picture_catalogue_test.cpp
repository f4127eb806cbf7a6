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
using resgen::PictureSpec;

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
  for (const PictureSpec& spec : Catalogue()) {
    const platform::Image& image = Decoded(spec.type, spec.id);
    ASSERT_GT(image.width, 0) << spec.type << " " << spec.id << ": " << platform::LastPictureError();
    EXPECT_EQ(image.width, spec.width) << spec.type << " " << spec.id;
    EXPECT_EQ(image.height, spec.height) << spec.type << " " << spec.id;
    for (const resgen::Area& cell : spec.cells) {
      EXPECT_TRUE(cell.x >= 0 && cell.y >= 0 && cell.Right() <= spec.width && cell.Bottom() <= spec.height)
          << spec.type << " " << spec.id << " cell at " << cell.x << ", " << cell.y;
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
    const PictureSpec* spec;
    int x, y;
  };
  std::vector<Tile> tiles;
  int x = kMargin, y = kMargin, rowHeight = 0;
  for (const PictureSpec& spec : Catalogue()) {
    const int w = std::max(spec.width, 60), h = spec.height + kLabel;
    if (x + w + kMargin > kWidth) {
      x = kMargin;
      y += rowHeight + kMargin;
      rowHeight = 0;
    }
    tiles.push_back({&spec, x, y});
    x += w + kMargin;
    rowHeight = std::max(rowHeight, h);
  }
  platform::Image sheet(kWidth, y + rowHeight + kMargin, resgen::Hex(0x303438));
  resgen::TextStyle label;
  label.points = 8;
  label.fill = resgen::Hex(0xE0E4E8);
  for (const Tile& t : tiles) {
    const platform::Image& image = Decoded(t.spec->type, t.spec->id);
    for (int py = 0; py < t.spec->height; ++py)
      for (int px = 0; px < t.spec->width; ++px) {
        const bool dark = ((px / 8) + (py / 8)) % 2 == 0;
        sheet.At(t.x + px, t.y + py) = dark ? resgen::Hex(0x8C9096) : resgen::Hex(0xB4B8BE);
      }
    resgen::Draw(sheet, image, t.x, t.y);
    resgen::Text(sheet, t.spec->type + " " + std::to_string(t.spec->id), t.x, t.y + t.spec->height + 4, label);
  }
  std::filesystem::create_directories(ZK_ARTEFACT_DIR);
  EXPECT_TRUE(platform::SavePng(sheet, std::string(ZK_ARTEFACT_DIR) + "/contact_sheet.png"));
}

}  // namespace
