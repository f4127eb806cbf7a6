// Frames of the table view drawn on the offscreen backend, probed pixel by pixel: the cloth, the
// balls and their shadows, the sprites' order and colours, the texts above them; the frame's
// recovery from a lost, reset or failing device; the loading of the scene.
#include <filesystem>

#include "engine/frame_renderer.h"
#include "engine/screen_to_table.h"
#include "engine/aiming_guides.h"
#include "platform/events/event_pump.h"
#include "render_fixture.h"

using namespace rendertest;
namespace gfx = platform::gfx;

namespace {

// The view pixel of a table point, whole pixels.
std::pair<int, int> Pixel(double x, double y) {
  const Vec2 p = TableToScreen(Vec3{x, y, 0}, 1.0f);
  return {int(std::floor(double(p.x))), int(std::floor(double(p.y)))};
}

// The view pixel (x, y) shows cloth texel (x, 107 + y) of the 1024 x 768 picture.
Rgba ClothAt(int x, int y) { return ClothTexel(x, 107 + y); }

using FrameTest = RenderTest;

TEST_F(FrameTest, ARackedTableShowsTheClothTheBallsAndTheirShadows) {
  BuildScene();
  ASSERT_NE(Device, nullptr);
  BallSet->BallTabPosition(0, Vec3{-100, 50, -12});
  RenderFrame();
  const Image px = View();
  // The cloth shows its picture unchanged, one texel per pixel.
  for (const auto& [x, y] : {std::pair{5, 5}, std::pair{600, 100}, std::pair{1018, 552}, std::pair{300, 500}}) {
    EXPECT_TRUE(Near(px.At(x, y), ClothAt(x, y), 1)) << x << ", " << y;
  }
  // The cue ball where TableToScreen puts it, its picture upright: red upper left, green upper
  // right, blue lower left, yellow lower right.
  const Vec2 c = TableToScreen(Vec3{-100, 50, -12}, 1.0f);
  const int cx = int(std::lround(double(c.x))), cy = int(std::lround(double(c.y)));
  const struct {
    int dx, dy;
    Rgba colour;
  } quadrants[] = {{-5, -5, MakeRgba(255, 0, 0)}, {5, -5, MakeRgba(0, 255, 0)}, {-5, 5, MakeRgba(0, 0, 255)},
                   {5, 5, MakeRgba(255, 255, 0)}};
  for (const auto& q : quadrants) {
    const Rgba p = px.At(cx + q.dx, cy + q.dy);
    // Lit, not textured flat: each channel the picture lacks stays dark, each it has is bright.
    for (int ch = 0; ch < 3; ++ch) {
      const int want = (q.colour >> (8 * ch)) & 255, got = (p >> (8 * ch)) & 255;
      if (want == 0) {
        EXPECT_LT(got, 90) << q.dx << "," << q.dy << " channel " << ch;
      } else {
        EXPECT_GT(got, 150) << q.dx << "," << q.dy << " channel " << ch;
      }
    }
  }
  // Its shadow: translucent, 2 units right of and 0.8 below the ball, so it shows beside the ball
  // on the right and not on the left.
  const auto [sx, sy] = Pixel(-100 + 13.2, 50 - 1.0);
  const Rgba shadowed = px.At(sx, sy), cloth = ClothAt(sx, sy);
  const double ratio = double(platform::BlueOf(shadowed)) / platform::BlueOf(cloth);
  EXPECT_GT(ratio, 0.45);
  EXPECT_LT(ratio, 0.85);
  const auto [lx, ly] = Pixel(-100 - 12.6, 50 - 1.0);
  EXPECT_TRUE(Near(px.At(lx, ly), ClothAt(lx, ly), 1));
}

TEST_F(FrameTest, SpritesDrawInTheirFixedOrderAndPanelsRuleTheirChildren) {
  BuildScene();
  std::vector<Cls_Sprite*> order = {&CueSprite,    &RatePanel,     &RateButtons[0], &RateOptions[0], &RatePrompts[0],
                                    &PocketSprites[0], &BannerSprite, &ComboSprite,  &ResultsPanel,   &SettingsPanel,
                                    &SettingsMarks[0], &QuitPanel,    &QuitButtons[0], &HistoryPanel, &GameStartSprite,
                                    &GuideLineSprite,  &GhostBallSprite};
  auto colour = [](std::size_t k) { return MakeRgba(int(15 * k), int(255 - 15 * k), int(k * 97 % 256)); };
  for (std::size_t k = 0; k < order.size(); ++k) ShowSprite(*order[k], Solid(8, 8, colour(k)), 100, 100);
  // Each later sprite covers the ones before it: hiding them from the last shows each in turn.
  for (std::size_t k = order.size(); k-- > 0;) {
    RenderFrame();
    EXPECT_TRUE(Near(View().At(103, 103), colour(k), 0)) << "sprite " << k;
    order[k]->Visible(false);
  }
  // A rate button, option or prompt shows only on its panel, a settings mark only on its panel;
  // a quit button shows whatever its panel does.
  const struct {
    Cls_Sprite* child;
    bool drawn;
  } children[] = {{&RateButtons[0], false}, {&RateOptions[0], false}, {&RatePrompts[0], false},
                  {&SettingsMarks[0], false}, {&QuitButtons[0], true}};
  for (const auto& c : children) {
    c.child->Visible(true);
    RenderFrame();
    EXPECT_EQ(!Near(View().At(103, 103), ClothAt(103, 103), 1), c.drawn);
    c.child->Visible(false);
  }
}

TEST_F(FrameTest, TheColourTintsASpriteAndTheGuideTurnsAsItsLineRuns) {
  BuildScene();
  // Half the alpha: half the coverage.
  ShowSprite(BannerSprite, Solid(40, 20, MakeRgba(255, 255, 255)), 600, 400);
  BannerSprite.TransparentColor(0x80FFFFFFu);
  // The guide line from a point straight up the screen.
  const std::vector<std::uint8_t> guide = Png(Solid(1024, 36, MakeRgba(255, 0, 0)));
  GuideLineSprite.Setup(guide, 0, 20, 1024, 9, 0xFFFFFFFFu, Device.get());
  PlaceAimLine(Vec2{300, 300}, Vec2{300, 200});
  RenderFrame();
  const Image px = View();
  const Rgba half = px.At(610, 410), under = ClothAt(610, 410);
  for (int ch = 0; ch < 3; ++ch) {
    const int expect = (255 + int((under >> (8 * ch)) & 255) + 1) / 2;
    EXPECT_NEAR(int((half >> (8 * ch)) & 255), expect, 2) << "channel " << ch;
  }
  EXPECT_TRUE(Near(px.At(300, 250), MakeRgba(255, 0, 0), 0));
  EXPECT_TRUE(Near(px.At(300, 320), ClothAt(300, 320), 1));
  EXPECT_TRUE(Near(px.At(350, 299), ClothAt(350, 299), 1));
}

// A guide line longer than its picture is wide repeats its band to the far end, and a text wider
// than the largest texture shows its glyphs, cut where the texture ends, not a solid bar.
TEST_F(FrameTest, ALongGuideRunsToItsEndAndAVeryLongTextShowsItsGlyphs) {
  BuildScene();
  const std::vector<std::uint8_t> guide = Png(Solid(1024, 36, MakeRgba(255, 0, 0)));
  GuideLineSprite.Setup(guide, 0, 20, 1024, 9, 0xFFFFFFFFu, Device.get());
  const Vec2 from{20, 20}, to{1000, 540};
  PlaceAimLine(from, to);
  InfoTextA.Rect = Rect{0, 300, 1024, 330};
  InfoTextA.Color = 0xFF00FF00u;
  InfoTextA.Text = std::string(3000, 'W');
  InfoTextA.Visible = -1;
  RenderFrame();
  const Image px = View();
  const double dx = double(to.x) - double(from.x), dy = double(to.y) - double(from.y), n = std::hypot(dx, dy);
  for (const double along : {500.0, 1060.0, n - 8}) {
    const int x = int(double(from.x) + dx * along / n), y = int(double(from.y) + dy * along / n);
    int red = 0;
    for (int v = y - 8; v <= y + 8; ++v) {
      for (int u = x - 8; u <= x + 8; ++u) red += Near(px.At(u, v), MakeRgba(255, 0, 0), 0);
    }
    EXPECT_GT(red, 20) << "no guide " << along << " pixels along it";
  }
  // Glyphs in the text's line (its top 19 rows), with the cloth showing between them.
  int ink = 0, cloth = 0;
  for (int y = 300; y < 319; ++y) {
    for (int x = 100; x < 400; ++x) {
      ink += platform::GreenOf(px.At(x, y)) > 200 && platform::RedOf(px.At(x, y)) < 80;
      cloth += Near(px.At(x, y), ClothAt(x, y), 1);
    }
  }
  EXPECT_GT(ink, 20);
  EXPECT_GT(cloth, 300 * 19 / 4) << "the text draws as a bar";
}

TEST_F(FrameTest, TextsLieAboveEverySpriteAndFollowTheirPanels) {
  BuildScene();
  const std::vector<std::uint8_t> guide = Png(Solid(1024, 36, MakeRgba(255, 0, 0)));
  GuideLineSprite.Setup(guide, 0, 20, 1024, 9, 0xFFFFFFFFu, Device.get());
  GuideLineSprite.SetSpriteRect(0, 0, 400, 36);
  GuideLineSprite.Translate(Vec2{100, 100});
  GuideLineSprite.Visible(true);
  auto greenInk = [this](int left, int top, int right, int bottom) {
    const Image px = View();
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) count += platform::GreenOf(px.At(x, y)) > 200 && platform::RedOf(px.At(x, y)) < 80;
    }
    return count;
  };
  InfoTextA.Rect = Rect{110, 105, 400, 135};
  InfoTextA.Color = 0xFF00FF00u;
  InfoTextA.Text = "WWWW 台球";
  InfoTextA.Visible = -1;
  RenderFrame();
  EXPECT_GT(greenInk(110, 105, 400, 135), 20);  // over the red guide line
  InfoTextA.Visible = 0;
  RenderFrame();
  EXPECT_EQ(greenInk(110, 105, 400, 135), 0);

  // A result cell shows with its panel, whatever its own flag says.
  OverlayText& name = ResultRows[0].NameCell;
  name.Rect = Rect{600, 300, 800, 330};
  name.Color = 0xFF00FF00u;
  name.Text = "WWWW";
  name.Visible = 0;
  RenderFrame();
  EXPECT_EQ(greenInk(600, 300, 800, 330), 0);
  ResultsPanel.Visible(true);  // no texture: the panel itself draws nothing
  RenderFrame();
  EXPECT_GT(greenInk(600, 300, 800, 330), 20);
}

using FrameRecoveryTest = RenderTest;

TEST_F(FrameRecoveryTest, ALostDeviceDrawsNothingAndAResetOneIsMadeAnew) {
  BuildScene();
  BannerSprite.Visible(true);
  // A cloth chosen in the settings shows until the device is made anew.
  Table->SetTableTex(Png(Solid(1024, 768, MakeRgba(0, 0, 200))));
  RenderFrame();
  EXPECT_TRUE(Near(View().At(600, 100), MakeRgba(0, 0, 200), 1));
  const gfx::DeviceCounters before = gfx::Counters();
  const platform::Millis start = platform::NowMs();
  gfx::InjectDeviceLoss();
  RenderFrame();
  EXPECT_EQ(gfx::Counters().presents, before.presents);
  EXPECT_EQ(gfx::Counters().scenesBegun, before.scenesBegun);
  EXPECT_GT(platform::NowMs(), start);  // the frame still took its refresh

  gfx::InjectDeviceReset();
  RenderFrame();
  ASSERT_NE(Device, nullptr);
  EXPECT_EQ(Device->TestCooperativeLevel(), gfx::Result::Ok);
  EXPECT_EQ(gfx::Counters().devicesCreated, before.devicesCreated + 1);
  EXPECT_EQ(gfx::Counters().presents, before.presents + 1);
  EXPECT_FALSE(BannerSprite.Visible());  // the loading hides every sprite but the cue
  EXPECT_TRUE(Near(View().At(600, 100), ClothAt(600, 100), 1));  // the cloth of the style again
}

TEST_F(FrameRecoveryTest, WithoutADeviceFramesDrawNothingAndTryAgainLater) {
  // At start-up: no device, the start-up goes on and the table's geometry exists.
  gfx::InjectCreationFailures(1);
  ::testing::internal::CaptureStderr();
  BuildScene();
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("no 3D device"), std::string::npos);
  EXPECT_EQ(Device, nullptr);
  EXPECT_EQ(Table->Get_One_Bumpers(0, 1).x, -337.0f);
  EXPECT_NO_THROW(RenderFrame());
  // The next attempt comes once a second has passed.
  const int created = gfx::Counters().devicesCreated;
  gfx::InjectCreationFailures(1);
  Advance(1000);
  RenderFrame();
  EXPECT_EQ(Device, nullptr);
  RenderFrame();
  EXPECT_EQ(gfx::Counters().devicesCreated, created);
  Advance(1000);
  RenderFrame();
  ASSERT_NE(Device, nullptr);
  EXPECT_EQ(gfx::Counters().devicesCreated, created + 1);
  RenderFrame();
  EXPECT_TRUE(Near(View().At(600, 100), ClothAt(600, 100), 1));

  // A failed rebuild leaves no device.
  gfx::InjectDeviceReset();
  gfx::InjectCreationFailures(1);
  const int presents = gfx::Counters().presents;
  EXPECT_NO_THROW(RenderFrame());
  EXPECT_EQ(Device, nullptr);
  EXPECT_EQ(gfx::Counters().presents, presents);
}

// Each step of a rebuild runs on past a failing one, and a frame is tried again while anything
// drawn through the device is missing: the frame after the failed rebuild shows the lit cloth.
TEST_F(FrameRecoveryTest, TheFrameAfterAFailedRebuildShowsTheCloth) {
  const struct {
    const char* what;
    bool clearFails;      // the rebuild's first clear fails (the first drawing call)
    bool batchMissing;    // a rebuild left no sprite batch
  } cases[] = {{"the rebuild's first clear fails", true, false}, {"the sprite batch is missing", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    BuildScene();
    RenderFrame();
    ASSERT_TRUE(Near(View().At(600, 100), ClothAt(600, 100), 1));
    if (c.clearFails) {
      gfx::InjectDeviceReset();
      gfx::InjectDrawErrors(1);
      ::testing::internal::CaptureStderr();
      RenderFrame();
      EXPECT_NE(::testing::internal::GetCapturedStderr().find("first clear"), std::string::npos);
    }
    if (c.batchMissing) SpriteBatch.reset();
    Advance(1000);
    RenderFrame();
    RenderFrame();
    EXPECT_NE(SpriteBatch, nullptr);
    EXPECT_TRUE(Near(View().At(600, 100), ClothAt(600, 100), 1)) << std::hex << View().At(600, 100);
  }
}

// A sprite given a picture that does not decode keeps the texture it had on the same device.
TEST_F(FrameRecoveryTest, ASpriteKeepsItsTextureWhenTheNewPictureDoesNotDecode) {
  BuildScene();
  ShowSprite(BannerSprite, Solid(8, 8, MakeRgba(9, 9, 9)), 10, 10);
  const void* before = BannerSprite.TextureHandle();
  const std::vector<std::uint8_t> noPicture = {1, 2, 3, 4};
  EXPECT_THROW(BannerSprite.Setup(noPicture, 10, 10, 8, 8, 0xFFFFFFFFu, Device.get()), gfx::Error);
  EXPECT_EQ(BannerSprite.TextureHandle(), before);
}

TEST_F(FrameRecoveryTest, AFailingFrameClosesWhatItOpenedAndIsTriedOnce) {
  BuildScene();
  ShowSprite(BannerSprite, Solid(8, 8, MakeRgba(9, 9, 9)), 10, 10);
  ShowSprite(QuitPanel, Solid(8, 8, MakeRgba(9, 9, 9)), 20, 10);
  const struct {
    const char* what;
    int errors, after;
    int presented;
  } cases[] = {
      {"the clear fails once: the second attempt shows", 1, 0, 1},
      {"a sprite fails once, inside the batch: the second attempt shows", 1, 35, 1},
      {"the present fails once", 1, 37, 1},
      {"the frame fails twice: dropped", 2, 35, 0},
  };
  for (const auto& c : cases) {
    gfx::ResetCounters();
    gfx::InjectDrawErrors(c.errors, c.after);
    EXPECT_NO_THROW(RenderFrame()) << c.what;
    gfx::ClearInjectedFaults();
    const gfx::DeviceCounters& n = gfx::Counters();
    EXPECT_EQ(n.presents, c.presented) << c.what;
    EXPECT_EQ(n.scenesBegun, n.scenesEnded) << c.what;
    EXPECT_EQ(n.batchesBegun, n.batchesEnded) << c.what;
    EXPECT_FALSE(Device->InScene()) << c.what;
    EXPECT_FALSE(SpriteBatch->IsOpen()) << c.what;
  }
}

TEST_F(FrameRecoveryTest, ARebuildThatFailsAfterTheDeviceIsReportedNotReturnedAsSuccess) {
  BuildScene();
  pictures_[{"PNG", 121}] = {1, 2, 3, 4};  // the banner's picture is no picture
  ::testing::internal::CaptureStderr();
  const std::int32_t result = RecreateDevice(window_.PicTable);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(result, 0);
  EXPECT_NE(log.find("meshes and textures"), std::string::npos);
  ASSERT_NE(Device, nullptr);  // the device itself stands and draws
  EXPECT_NO_THROW(RenderFrame());
  EXPECT_TRUE(Near(View().At(600, 100), ClothAt(600, 100), 1));
}

TEST_F(FrameRecoveryTest, APausedFrameDrawsNothingAndLetsEventsRun) {
  BuildScene();
  int pumps = 0;
  const platform::EventSourceId source = platform::AddEventSource(platform::EventSourceKind::Input, [&] { ++pumps; });
  const int presents = gfx::Counters().presents;
  RenderPaused = -1;
  RenderFrame();
  RenderPaused = 0;
  EXPECT_EQ(pumps, 1);
  EXPECT_EQ(gfx::Counters().presents, presents);
  RenderFrame();
  EXPECT_EQ(pumps, 1);  // a frame runs no events
  EXPECT_EQ(gfx::Counters().presents, presents + 1);
  platform::RemoveEventSource(source);
}

using SceneLoadingTest = RenderTest;

TEST_F(SceneLoadingTest, LoadingKeepsTheLayoutHidesTheSpritesAndPlacesTheCue) {
  pictures_[{"PNG", 120}] = Png(Solid(527, 33, MakeRgba(200, 150, 90)));
  pictures_[{"PNG", 121}] = Png(Solid(240, 350, MakeRgba(10, 20, 30)));
  BannerSprite.SetSpriteRect(0, 50, 240, 100);
  BannerSprite.SetSpriteTranslate(392, 254);
  BannerSprite.TransparentColor(0xFFFFFFFFu);
  BannerSprite.Visible(true);
  ResultsPanel.Visible(true);  // its picture is missing
  CueSprite.Visible(true);
  BuildScene();
  BannerSprite.Visible(true);
  LoadGameResources();  // again, with the balls racked
  // The cue beside the cue ball at (-182, 0): its tip 12 pixels left of the ball's centre.
  const Vec2 p = BallSet->BallPicPosition(0);
  EXPECT_FLOAT_EQ(CueSprite.Translate().x.Float(), float(double(p.x) - 539));
  EXPECT_FLOAT_EQ(CueSprite.Translate().y.Float(), float(double(p.y) - 15));
  EXPECT_EQ(CueSprite.SpriteRect().Right, 527);
  EXPECT_EQ(CueSprite.SpriteRect().Bottom, 30);
  EXPECT_TRUE(CueSprite.Visible());
  EXPECT_TRUE(CueSprite.HasTexture());
  // The banner keeps its rectangle, place and colour, gets its texture and is hidden.
  EXPECT_EQ(BannerSprite.SpriteRect().Top, 50);
  EXPECT_EQ(BannerSprite.SpriteRect().Bottom, 100);
  EXPECT_EQ(BannerSprite.Translate().x.Float(), 392.0f);
  EXPECT_TRUE(BannerSprite.HasTexture());
  EXPECT_FALSE(BannerSprite.Visible());
  // A missing picture: no texture, hidden all the same, and a visible sprite without one draws
  // nothing.
  EXPECT_FALSE(ResultsPanel.HasTexture());
  EXPECT_FALSE(ResultsPanel.Visible());
  ResultsPanel.SetSpriteRect(0, 0, 100, 100);
  ResultsPanel.Visible(true);
  RenderFrame();
  EXPECT_TRUE(Near(View().At(50, 50), ClothAt(50, 50), 1));
  // No file is written on the way: the program folder holds the history file alone.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) files.push_back(entry.path().filename());
  EXPECT_EQ(files, std::vector<std::string>{"Hero.xml"});
}

}  // namespace
