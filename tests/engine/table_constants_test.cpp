// Start-up values of the table.
#include "engine/table_constants.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_dir.h"
#include "shared/game_state.h"
#include "support/hero_history.h"
#include "support/xml_helpers.h"

namespace {

TEST(TableConstants, InitSetsTheTableAndANewHistoryFile) {
  TempDir dir;
  // Must be set before InitTableConstants, which places Hero.xml in this folder.
  AppPath = dir.path();
  // These three start at values other than the expected ones, so the checks below prove that the
  // call writes them.
  CustomCursor = 0;
  AimEnabled = 0;
  BallCount = 3;
  InitTableConstants();
  EXPECT_EQ(TableWidth.Float(), 800.0f);
  EXPECT_EQ(TableHeight.Float(), 436.0f);
  EXPECT_EQ(BallRadius.Float(), 12.0f);
  EXPECT_EQ(BallCount, 16);
  EXPECT_EQ(PlayLeft.Float(), -345.0f);
  EXPECT_EQ(PlayTop.Float(), 165.0f);
  EXPECT_EQ(PocketCentres[5].x.Float(), -368.0f);
  EXPECT_EQ(PocketCentres[5].y.Float(), 188.0f);
  EXPECT_EQ(TableStyle, 0);
  EXPECT_EQ(CustomCursor, -1);
  EXPECT_EQ(AimEnabled, -1);
  EXPECT_EQ(HeroXmlPath, dir.File("Hero.xml"));
  // The fallback is empty, so "0" can come just from the file written.
  EXPECT_EQ(GetXmlValue(HeroXmlPath, "JUNUM", ""), "0");
}

TEST(TableConstants, AnUnwritableHistoryFileDoesNotStopTheStart) {
  // The folder does not exist, so Hero.xml cannot be created; the call must report that on stderr
  // and still return.
  AppPath = "/nonexistent-folder/zk8";
  testing::internal::CaptureStderr();
  InitTableConstants();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Hero.xml"), std::string::npos);
  EXPECT_EQ(AimEnabled, -1);
}

}  // namespace
