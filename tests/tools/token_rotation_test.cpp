// The rotating session token and the echo check.
#include "token_rotation.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(TokenRotationTest, EveryBlockGetsANewTokenThatIsNeverZero) {
  TokenRotation tokens(65534);
  std::set<std::uint16_t> seen;
  for (int k = 0; k < 5; ++k) {
    const std::uint16_t t = tokens.Next();
    EXPECT_NE(t, 0);
    EXPECT_EQ(tokens.Latest(), t);
    seen.insert(t);
  }
  EXPECT_EQ(seen, (std::set<std::uint16_t>{65534, 65535, 1, 2, 3}));  // 0 is skipped on the wrap
}

TEST(TokenRotationTest, AnEchoMayLagButNeverGoesBackNorAhead) {
  // Tokens 100..104 sent; each row echoes one token in turn on the same rotation.
  TokenRotation tokens(100);
  for (int k = 0; k < 5; ++k) tokens.Next();
  const struct {
    std::uint16_t echoed;
    bool good;
  } rows[] = {
      {0, false},    // nothing received yet
      {101, true},   // lagging behind the latest is fine
      {103, true},
      {102, false},  // older than the last good echo
      {105, false},  // never sent
      {104, true},   // the latest
      {104, true},   // the same again
  };
  for (const auto& row : rows) EXPECT_EQ(tokens.Echoes(row.echoed), row.good) << row.echoed;
}

TEST(TokenRotationTest, AnEchoAcrossTheWrapIsRecognised) {
  TokenRotation tokens(65535);
  const std::uint16_t first = tokens.Next();  // 65535
  tokens.Next();                              // 1
  EXPECT_TRUE(tokens.Echoes(first));
  EXPECT_TRUE(tokens.Echoes(1));
  EXPECT_FALSE(tokens.Echoes(first));
}

TEST(TokenRotationTest, NothingEchoesBeforeTheFirstBlock) {
  TokenRotation tokens(7);
  EXPECT_EQ(tokens.Latest(), 0);
  EXPECT_FALSE(tokens.Echoes(7));
}

}  // namespace
