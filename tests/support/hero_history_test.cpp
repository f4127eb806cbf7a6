// The session history file: created anew at every start, one summary per finished game.
#include "support/hero_history.h"

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "platform/xml/xml_document.h"
#include "support/xml_helpers.h"

namespace {

// The file written first holds a count of 7, one game attribute and an extra element. A
// CreateHeroHistory that edited the old file instead of replacing it would let one of them
// through.
TEST(HeroHistory, StartsEmptyWhateverAnEarlierRunLeft) {
  TempDir dir;
  const std::string path = dir.File("Hero.xml");
  TempDir::Write(path, "<?xml version=\"1.0\"?><root><JUNUM>7</JUNUM><JUINFO JU_1=\"x\"/><OLD/></root>");
  CreateHeroHistory(path);

  platform::XmlDocument doc;
  ASSERT_TRUE(doc.Load(path));
  platform::XmlElement root = doc.DocumentElement();
  EXPECT_EQ(root.Name(), "root");
  EXPECT_EQ(root.SelectSingleNode("JUNUM").Text(), "0");
  platform::XmlElement info = root.SelectSingleNode("JUINFO");
  ASSERT_FALSE(info.IsNull());
  EXPECT_FALSE(info.HasAttribute("JU_1"));
  EXPECT_TRUE(root.SelectSingleNode("OLD").IsNull());
  // The parsed document does not show its encoding, so the raw bytes are searched. The earlier
  // file declared none, so the match can only come from CreateHeroHistory.
  EXPECT_NE(TempDir::Read(path).find("encoding=\"gb2312\""), std::string::npos);
}

TEST(HeroHistory, KeepsOneSummaryPerGame) {
  TempDir dir;
  const std::string path = dir.File("Hero.xml");
  CreateHeroHistory(path);
  AddHeroGame(path, 1, "7 3 1 2 0");
  // This summary mixes Chinese characters with digits, so it must survive the trip through the
  // file's encoding unchanged, as the plain ones do.
  AddHeroGame(path, 2, "胜 5 2 1 负");
  AddHeroGame(path, 3, "0 0 3 4 7");
  EXPECT_EQ(GetXmlValue(path, "JUNUM", ""), "3");
  EXPECT_EQ(GetHeroGame(path, 1), "7 3 1 2 0");
  EXPECT_EQ(GetHeroGame(path, 2), "胜 5 2 1 负");
  EXPECT_EQ(GetHeroGame(path, 3), "0 0 3 4 7");
  // A game that was never added reads as an empty string and not as an error.
  EXPECT_EQ(GetHeroGame(path, 9), "");
}

TEST(HeroHistory, AGameAddedToAMissingOrBrokenFileWritesNothing) {
  TempDir dir;
  const std::string broken = dir.File("broken.xml");
  // The text stops inside the JUINFO start tag, so it is not well-formed XML. GetHeroGame gives ""
  // for game 1 even though JU_1="a" can be seen in the bytes, and AddHeroGame must leave those
  // bytes as they are.
  const std::string text = "<root><JUNUM>3</JUNUM><JUINFO JU_1=\"a\"";
  TempDir::Write(broken, text);
  AddHeroGame(broken, 4, "1 0 4 0 1");
  EXPECT_EQ(TempDir::Read(broken), text);
  EXPECT_EQ(GetHeroGame(broken, 1), "");

  AddHeroGame(dir.File("absent.xml"), 1, "1 0 1 0 1");
  EXPECT_FALSE(std::filesystem::exists(dir.File("absent.xml")));
}

TEST(XmlHelpers, MissingOrBrokenFilesGiveEmptyValues) {
  TempDir dir;
  EXPECT_EQ(GetXmlValue(dir.File("absent.xml"), "JUNUM", ""), "");
  TempDir::Write(dir.File("broken.xml"), "<root><JUNUM>3</root>");
  EXPECT_EQ(GetXmlValue(dir.File("broken.xml"), "JUNUM", ""), "");
  // Nothing to update in a file without a document element, and no file is created.
  EXPECT_TRUE(SetXmlNodeText(dir.File("absent.xml"), "JUNUM", "1"));
  // For the same absent file SetXmlNodeText returns true and SetXmlAttribute false, so a true from
  // the former does not prove that any text was stored.
  EXPECT_FALSE(SetXmlAttribute(dir.File("absent.xml"), "JUINFO", "JU_1", "x"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("absent.xml")));
}

TEST(XmlHelpers, AddXmlNodeWithAParentInsertsBeforeTheReference) {
  TempDir dir;
  const std::string path = dir.File("doc.xml");
  ASSERT_TRUE(CreateXmlFile(path));
  AddXmlNode(path, "", "", "LIST", "");
  AddXmlNode(path, "LIST", "", "B", "b");
  // The reference is a path from the document element, "LIST/B", and not one relative to the
  // parent. B is already in place, so A must end up as the first child and B as the second.
  AddXmlNode(path, "LIST", "LIST/B", "A", "");
  platform::XmlDocument doc;
  ASSERT_TRUE(doc.Load(path));
  platform::XmlElement list = doc.DocumentElement().SelectSingleNode("LIST");
  EXPECT_EQ(list.SelectSingleNode("*[1]").Name(), "A");
  EXPECT_EQ(list.SelectSingleNode("*[2]").Name(), "B");
  EXPECT_EQ(XmlCurrentNode.Name(), "A");  // a blank text makes the new element current
}

}  // namespace
