// The XML document subset, and files declared "gb2312".
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/temp_dir.h"

namespace {

// The text goes in as UTF-8, is converted to two-byte GB2312 on saving, and must come back from a
// second document as the same UTF-8.
TEST(XmlDocument, WritesAndReadsGb2312Files) {
  TempDir dir;
  const std::string path = dir.File("doc.xml");
  platform::XmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<?xml   version=\"1.0\"   encoding=\"gb2312\"?><root></root>"));
  platform::XmlElement root = doc.DocumentElement();
  platform::XmlElement item = doc.CreateElement("ITEM");
  item.SetText("黑八");
  root.AppendChild(item);
  // Set through a freshly selected element, not through item: the attribute reaches the file only
  // if selecting gives the node in the tree and not a copy of it.
  root.SelectSingleNode("ITEM").SetAttribute("name", "中文");
  ASSERT_TRUE(doc.Save(path));

  // The raw bytes are checked before reloading, because a round trip alone would also pass if both
  // directions used the same wrong encoding.
  const std::string bytes = TempDir::Read(path);
  EXPECT_NE(bytes.find("encoding=\"gb2312\""), std::string::npos);
  EXPECT_NE(bytes.find("\xBA\xDA\xB0\xCB"), std::string::npos);  // 黑八 in GB2312
  EXPECT_EQ(bytes.find("黑八"), std::string::npos);               // not UTF-8

  platform::XmlDocument again;
  ASSERT_TRUE(again.Load(path));
  platform::XmlElement read = again.DocumentElement().SelectSingleNode("ITEM");
  EXPECT_EQ(read.Text(), "黑八");
  EXPECT_EQ(read.GetAttribute("name"), "中文");
}

TEST(XmlDocument, InsertsBeforeAReferenceAndSelectsNodes) {
  platform::XmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<root><a/><c/></root>"));
  platform::XmlElement root = doc.DocumentElement();
  root.InsertBefore(doc.CreateElement("b"), root.SelectSingleNode("c"));
  EXPECT_NE(doc.ToString().find("<a />\n\t<b />\n\t<c />"), std::string::npos) << doc.ToString();
  EXPECT_TRUE(root.SelectSingleNode("missing").IsNull());
  // A malformed expression gives the same null element as a search without a match, so callers
  // cannot tell the two apart.
  EXPECT_TRUE(root.SelectSingleNode("[[bad xpath").IsNull());
}

TEST(XmlDocument, ReportsUnreadableFiles) {
  TempDir dir;
  platform::XmlDocument doc;
  std::string error;
  EXPECT_FALSE(doc.Load(dir.File("absent.xml"), &error));
  EXPECT_FALSE(error.empty());
  TempDir::Write(dir.File("broken.xml"), "<root><unclosed></root>");
  EXPECT_FALSE(doc.Load(dir.File("broken.xml"), &error));
  EXPECT_TRUE(doc.DocumentElement().IsNull());
  EXPECT_FALSE(doc.Save(dir.File("no/such/folder/x.xml"), &error));
}

// A save cut short by a file-size limit (as a full disk would) reports the failure and leaves the
// file that was there byte for byte, with no temporary file beside it.
TEST(XmlDocument, AFailedSaveLeavesTheOldFileAsItWas) {
  TempDir dir;
  const std::string path = dir.File("Hero.xml");
  platform::XmlDocument doc;
  ASSERT_TRUE(doc.LoadXml("<?xml version=\"1.0\" encoding=\"gb2312\"?><root><JUNUM>3</JUNUM></root>"));
  ASSERT_TRUE(doc.Save(path));
  const std::string before = TempDir::Read(path);
  platform::XmlElement info = doc.CreateElement("JUINFO");
  for (int n = 1; n <= 400; ++n) info.SetAttribute("JU_" + std::to_string(n), "黑八 12 " + std::to_string(n) + " 3 0");
  doc.DocumentElement().AppendChild(info);
  // Twice the 4096-byte limit below, so the file still passes it after Chinese characters shrink
  // from three bytes in UTF-8 to two in GB2312: even 8192 * 2 / 3 is about 5461.
  ASSERT_GT(doc.ToString().size(), 8192u);

  // The size limit holds for a whole process, and a lowered hard limit cannot normally be raised
  // again, so only a child process takes it on.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail instead of ending the process
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool saved = doc.Save(path, &error);
    // The verdict travels in the exit status, since a failed expectation in the child would not
    // reach the parent. _exit skips exit handlers and destructors copied from the parent.
    _exit(saved ? 1 : error.empty() ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save reported success; 2: no reason given";
  EXPECT_TRUE(TempDir::Read(path) == before) << "the old file was changed";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  platform::XmlDocument again;
  EXPECT_TRUE(again.Load(path));
}

}  // namespace
