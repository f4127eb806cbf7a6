// The player card under an avatar: its place in both layouts, its nine values, and the rules
// that leave it alone (an unknown player, a card already shown).
#include "window/player_card.h"

#include <gtest/gtest.h>

#include "window/window_fixture.h"

namespace {

class PlayerCardTest : public WindowTest {
 protected:
  static std::vector<std::string> Values() {
    std::vector<std::string> values;
    for (int k = 0; k < 9; ++k) values.push_back(MainForm().Inf(k).Caption.get());
    return values;
  }
};

TEST_F(PlayerCardTest, TheCardHangsUnderTheAvatarWithThatPlayersProfile) {
  struct Case {
    int width, height;  // the screen
    int avatar;
    float left, top;  // of the card
  };
  const Case cases[] = {
      {1280, 1024, 0, 797, 76},  // right edge under the own avatar's right edge (947 + 70)
      {1280, 1024, 1, 0, 76},    // the other player's card at the game area's left edge
      {800, 600, 0, 947 * 0.78125f + 70 * 0.78125f - 220 * 0.78125f, 76 * 0.78125f},
      {800, 600, 1, 0, 76 * 0.78125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " avatar " << c.avatar);
    ReleaseMainForm();
    MainFormWindow& form = ShowWindow(c.width, c.height);
    PlayerInfoRecord& own = PlayerInfo[0];
    own.Sex = 1;
    own.Location = "上海";
    own.Points = 12345;
    own.Credit = 99.5;
    own.Logins = 7;
    own.Wins = 3;
    own.Losses = 4000000000u;
    PlayerInfo[1].Sex = 0;
    PlayerInfo[1].Location = "北京";

    MoveOver(form.Tou(c.avatar));
    ASSERT_TRUE(form.PicInformation.Visible.get());
    EXPECT_FLOAT_EQ(form.PicInformation.Left.get(), c.left);
    EXPECT_FLOAT_EQ(form.PicInformation.Top.get(), c.top);
    if (c.avatar == 0) {
      EXPECT_EQ(Values(), (std::vector<std::string>{"甲", "男", "上海", "12345", "99.5", "7", "0", "3", "4000000000"}));
    } else {
      EXPECT_EQ(Values(), (std::vector<std::string>{"乙", "女", "北京", "0", "0", "0", "0", "0", "0"}));
    }
  }
}

TEST_F(PlayerCardTest, AShownCardIsNotRefilledAndAnUnknownPlayerShowsNone) {
  MainFormWindow& form = ShowWindow();
  MoveOver(form.Tou(1));
  ASSERT_TRUE(form.PicInformation.Visible.get());
  MoveOver(form.Tou(0));
  EXPECT_EQ(form.Inf(0).Caption.get(), "乙");
  EXPECT_FLOAT_EQ(form.PicInformation.Left.get(), 0);

  form.PicInformation.Visible = false;
  PlayerInfo[0].Nickname.clear();
  MoveOver(form.Tou(0));
  EXPECT_FALSE(form.PicInformation.Visible.get());
}

TEST(CardNumberTextTest, PlainDecimalWithoutSeparators) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{0, "0"},           {-0.0, "0"},        {1234567, "1234567"}, {99.5, "99.5"},
                        {0.1, "0.1"},       {1e20, "1E+20"},    {12345678901234567.0, "1.23456789012346E+16"},
                        {1.5e-7, "1.5E-07"}};
  for (const Case& c : cases) EXPECT_EQ(CardNumberText(c.value), c.text) << c.value;
}

}  // namespace
