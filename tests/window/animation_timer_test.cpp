// The animation timer's ticks: the counter and its wrap, the pocket animations on even ticks,
// the shot-clock bar, the power swing and the sound requests.
#include "window/animation_timer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/recording_sound_device.h"
#include "common/shared_state.h"
#include "common/temp_dir.h"
#include "platform/ui/ui_system.h"
#include "support/resource_pictures.h"
#include "support/sound.h"
#include "window/interface_setup.h"
#include "window/main_form.h"
#include "window/window_layout.h"
#include "set_up_window_fixture.h"

namespace {

constexpr platform::Rgba kLit = platform::MakeRgba(0, 200, 0);
constexpr platform::Rgba kUnlit = platform::MakeRgba(200, 0, 0);

class AnimationTimerTest : public SetUpWindowTest {
 protected:
  // The window set up for a screen, with flat clock-bar pictures.
  static void SetUpWindow(int width, int height) {
    SetUpForScreen(width, height);
    ClockBarFull = platform::Picture(platform::Image(336, 16, kLit));
    ClockBarEmpty = platform::Picture(platform::Image(336, 16, kUnlit));
  }
};

TEST_F(AnimationTimerTest, PocketAnimationsStepOnEvenTicksAcrossTheCounterWrap) {
  SetUpWindow(1024, 768);
  AnimTickCount = 996;
  PocketAnimFrame[2] = 1;
  PocketSprites[0].Visible(true);  // idle but shown: hidden at the first pocket tick
  // Per tick: the counter, and pocket 2's sprite (shown, source left and top).
  struct Tick {
    std::int16_t count;
    bool shown;
    int left, top;
  };
  const Tick ticks[] = {
      {997, false, 0, 0},  {998, true, 0, 0},    {999, true, 0, 0},     {0, true, 80, 0},     {1, true, 80, 0},
      {2, true, 160, 0},   {4, true, 240, 0},    {6, true, 320, 0},     {8, true, 400, 0},    {10, true, 0, 80},
      {12, true, 80, 80},  {14, true, 160, 80},  {16, true, 240, 80},   {18, true, 320, 80},  {20, false, 320, 80},
  };
  for (const Tick& t : ticks) {
    do {
      timerAnimation_Timer();
    } while (AnimTickCount != t.count);
    const Cls_Sprite& s = PocketSprites[2];
    EXPECT_EQ(s.Visible(), t.shown) << t.count;
    EXPECT_EQ(s.SpriteRect().Left, t.left) << t.count;
    EXPECT_EQ(s.SpriteRect().Top, t.top) << t.count;
    EXPECT_EQ(s.SpriteRect().Right - s.SpriteRect().Left, 80) << t.count;
    EXPECT_EQ(s.SpriteRect().Bottom - s.SpriteRect().Top, 80) << t.count;
  }
  EXPECT_EQ(PocketAnimFrame[2], 12);
  EXPECT_FALSE(PocketSprites[0].Visible());
  EXPECT_EQ(PocketSprites[2].Translate().x, 944.0f);
  EXPECT_EQ(PocketSprites[2].Translate().y, 480.0f);

  // Set back to 1 while it runs, an animation starts over; places are scaled in the small layout.
  SetUpWindow(800, 600);
  PocketAnimFrame[4] = 1;
  for (int i = 0; i < 8; ++i) timerAnimation_Timer();
  EXPECT_EQ(PocketAnimFrame[4], 5);
  PocketAnimFrame[4] = 1;
  for (int i = 0; i < 22; ++i) timerAnimation_Timer();
  EXPECT_EQ(PocketAnimFrame[4], 12);
  EXPECT_EQ(PocketAnimRect[4].Left, 320);  // the 11th frame was shown
  EXPECT_EQ(PocketSprites[4].Translate().x, 473 * 0.78125f);
  EXPECT_EQ(PocketSprites[4].Translate().y, -10 * 0.78125f);
}

TEST_F(AnimationTimerTest, ClockBarEmptiesFromTheLeftOnTheOwnTurnAndFromTheRightInState15) {
  struct Case {
    int width, height;
    std::int16_t aimTicks;
    std::int32_t state;
    int lastUnlitFromLeft, firstUnlitFromRight;  // -1: none
  };
  const Case cases[] = {
      {1024, 768, 0, 3, -1, -1},        // full
      {1024, 768, 400, 3, 335, 0},      // empty
      {1024, 768, 200, 3, 167, -1},     // left half unlit
      {1024, 768, 200, 15, -1, 168},    // right half unlit
      {1024, 768, 100, 15, -1, 252},    // 300 ticks left lit from the left
      {800, 600, 0, 15, -1, -1},        // the small box, full
      {800, 600, 200, 3, 130, -1},      // 168 design pixels, scaled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " ticks " + std::to_string(c.aimTicks) + " state " +
                 std::to_string(c.state));
    SetUpWindow(c.width, c.height);
    AimTicks = c.aimTicks;
    GameState = c.state;
    timerAnimation_Timer();
    platform::PictureBox& bar = MainForm().PicTime;
    EXPECT_TRUE(bar.Visible.get());
    const platform::Image& surface = bar.Surface();
    ASSERT_EQ(surface.width, c.width == 1024 ? 336 : 262);
    for (int x = 0; x < surface.width; ++x) {
      const bool unlit = (c.lastUnlitFromLeft >= 0 && x <= c.lastUnlitFromLeft) ||
                         (c.firstUnlitFromRight >= 0 && x >= c.firstUnlitFromRight);
      ASSERT_EQ(surface.At(x, surface.height / 2), unlit ? kUnlit : kLit) << "x " << x;
    }
  }
}

TEST_F(AnimationTimerTest, PowerSwingsWhileCharging) {
  SetUpWindow(1024, 768);
  PowerCharging = -1;
  // From full power it falls first; at 0 it turns and rises by 2 up to 103.
  PowerBarValue = 103;
  for (std::int16_t expected : {101, 99, 97}) {
    timerAnimation_Timer();
    EXPECT_EQ(PowerBarValue, expected);
  }
  PowerBarValue = 3;
  for (std::int16_t expected : {1, 0, 2, 4}) {
    timerAnimation_Timer();
    EXPECT_EQ(PowerBarValue, expected);
  }
  PowerBarValue = 102;
  for (std::int16_t expected : {103, 101}) {
    timerAnimation_Timer();
    EXPECT_EQ(PowerBarValue, expected);
  }
  PowerCharging = 0;
  timerAnimation_Timer();
  EXPECT_EQ(PowerBarValue, 101);
}

// Once a tick has painted what stands, the timer has nothing to do until something moves: the
// power swings, a pocket animates, a sound is asked for, the shot clock or the cue panel changes.
TEST_F(AnimationTimerTest, TheTimerHasWorkOnlyWhileSomethingWouldChange) {
  SetUpWindow(1024, 768);
  timerAnimation_Timer();
  timerAnimation_Timer();
  EXPECT_FALSE(AnimationHasWork());
  struct Case {
    const char* what;
    std::function<void()> start, stop;
  };
  const Case cases[] = {
      {"the power swings", [] { PowerCharging = -1; }, [] { PowerCharging = 0; }},
      {"a pocket animates", [] { PocketAnimFrame[2] = 1; }, [] {}},
      {"a sound is asked for", [] { PocketSoundReq = -1; }, [] {}},
      {"the shot clock runs", [] { ++AimTicks; }, [] {}},
      {"the cue panel changes", [] { CueElevation = 4; }, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.start();
    EXPECT_TRUE(AnimationHasWork());
    c.stop();
    // The ticks that show the change to its end (a pocket animation runs its frames out).
    for (int k = 0; k < 30 && AnimationHasWork(); ++k) timerAnimation_Timer();
    EXPECT_FALSE(AnimationHasWork());
  }
}

TEST_F(AnimationTimerTest, SoundRequestsPlayInOrderAndTheLastOneIsHeard) {
  TempDir folder;
  std::filesystem::create_directories(folder.File("game"));
  std::filesystem::create_directories(folder.File("common/music/zk8sound"));
  SetUpWindow(1024, 768);
  AppPath = folder.File("game");
  InitSoundPaths();
  for (const std::string& path : SoundPaths) TempDir::Write(path, "RIFF");
  SoundRecording rec;
  rec.Install();
  SoundOn = -1;
  InitDirectSound();

  using Log = std::vector<std::string>;
  struct Case {
    std::int16_t ball, cushion, pocket, cue;
    Log created;  // effect buffers made, in order; the last one is the one that sounds
  };
  const Case cases[] = {
      {-1, -1, -1, -1, {"BBC.wav", "BTC.wav", "BPC.wav", "CBC.wav"}},
      {0, -1, -1, 0, {"BTC.wav", "BPC.wav"}},
      {0, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    rec.log.clear();
    BallHitSoundReq = c.ball;
    CushionHitSoundReq = c.cushion;
    PocketSoundReq = c.pocket;
    CueHitSoundReq = c.cue;
    timerAnimation_Timer();
    Log created;
    for (const std::string& line : rec.log) {
      if (line.rfind("create Effect ", 0) == 0) created.push_back(line.substr(14));
    }
    EXPECT_EQ(created, c.created);
    if (!c.created.empty()) {
      EXPECT_EQ(rec.log.back(), "play Effect " + c.created.back() + " once");
    }
    EXPECT_EQ(BallHitSoundReq | CushionHitSoundReq | PocketSoundReq | CueHitSoundReq, 0);
  }

  // With effects off the requests are dropped: turning them on later plays nothing stale.
  SoundOn = 0;
  CueHitSoundReq = -1;
  rec.log.clear();
  timerAnimation_Timer();
  EXPECT_EQ(CueHitSoundReq, 0);
  SoundOn = -1;
  timerAnimation_Timer();
  EXPECT_TRUE(rec.log.empty());

  ResetSoundForTests();
  SoundRecording::Uninstall();
  SoundOn = 0;
  AppPath.clear();
}

}  // namespace
