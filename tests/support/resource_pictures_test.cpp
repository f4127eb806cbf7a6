// Resource pictures: the embedded store, SaveResourceToFile and the id tables.
#include "support/resource_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_dir.h"
#include "platform/ui/picture.h"
#include "shared/screen_scale.h"

namespace {

TEST(ResourcePicturesTest, EachTypeIsWrittenExactlyAndLoadsAsAPicture) {
  TempDir dir;
  struct Case {
    const char* type;
    int id;
    int width, height;
  };
  // Id 150 appears as a GIF of 58 by 23 and as a PNG of 32 by 32, so a resource is found by type
  // and id together. The id alone is ambiguous.
  for (const Case& c : {Case{"JPEG", 201, 1024, 768}, Case{"GIF", 150, 58, 23}, Case{"BMP", 101, 286, 156},
                        Case{"PNG", 150, 32, 32}}) {
    const std::string path = dir.File("tmp.pic");
    // A larger file left at the path must not keep its tail.
    TempDir::Write(path, std::string(2'000'000, 'x'));
    ASSERT_TRUE(SaveResourceToFile(c.id, c.type, path)) << c.type << c.id;
    const std::span<const std::uint8_t> bytes = ResourceData(c.type, c.id);
    EXPECT_EQ(TempDir::Read(path), std::string(bytes.begin(), bytes.end()));
    const platform::Picture picture = platform::LoadPicture(path);
    ASSERT_TRUE(picture) << c.type << c.id << ": " << platform::LastPictureError();
    EXPECT_EQ(picture.Width(), c.width);
    EXPECT_EQ(picture.Height(), c.height);
  }
}

TEST(ResourcePicturesTest, AMissingResourceReturnsFalseAndLeavesNoFile) {
  TempDir dir;
  EXPECT_FALSE(SaveResourceToFile(999, "GIF", dir.File("tmp.gif")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("tmp.gif")));
  // An id given as text must be a number as a whole: "15x" is refused and not read as 15. The type
  // is matched without regard to case, as "gif" shows next.
  EXPECT_FALSE(SaveResourceToFile("15x", "GIF", dir.File("tmp.gif")));
  EXPECT_TRUE(SaveResourceToFile("150", "gif", dir.File("tmp.gif")));
  // The resource exists here, but SaveResourceToFile does not make missing folders and reports the
  // failed write as false.
  EXPECT_FALSE(SaveResourceToFile(150, "GIF", dir.File("no/such/folder/tmp.gif")));
}

TEST(ResourcePicturesTest, IdTablesFollowTheLayout) {
  // InitResourceIds fills the tables from the ScaleX it finds when called, so each change of scale
  // needs another call. Entry 3 of the buttons goes from "153" to "553".
  ScaleX = 1.0f;
  InitResourceIds();
  EXPECT_EQ(ButtonImageIds[3], "153");
  EXPECT_EQ(ButtonImageIds[20], "178");
  EXPECT_EQ(DialogImageIds[7], "177");
  EXPECT_EQ(AvatarImageIds[19], "259");
  ScaleX = 0.78125f;
  InitResourceIds();
  EXPECT_EQ(ButtonImageIds[3], "553");
  EXPECT_EQ(ButtonImageIds[23], "581");
  EXPECT_EQ(AvatarImageIds[0], "240");
  // ScaleX is a global that outlives the test, so it is put back for the tests that follow.
  ScaleX = 1.0f;
}

}  // namespace
