// A sprite's texture is made from its picture when the sprite first shows: hidden sprites decode
// nothing, the picture's bytes are the sprite's own copy, and bad bytes fail at set-up or draw
// nothing.
#include "engine/frame_renderer.h"
#include "render_fixture.h"

using namespace rendertest;

namespace {

using SpriteTextureTest = RenderTest;

constexpr int kAt = 100, kProbe = 103;

TEST_F(SpriteTextureTest, APictureIsDecodedWhenItsSpriteFirstShowsFromBytesItKeeps) {
  BuildScene();
  const Rgba red = MakeRgba(230, 20, 20);
  {
    // The caller's buffer is gone (and was overwritten) before the sprite is drawn.
    std::vector<std::uint8_t> bytes = Png(Solid(8, 8, red));
    BannerSprite.Setup(bytes, kAt, kAt, 8, 8, 0xFFFFFFFFu, Device.get());
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
  }
  BannerSprite.Visible(false);
  RenderFrame();
  EXPECT_TRUE(BannerSprite.HasTexture());
  EXPECT_FALSE(BannerSprite.TextureMade());
  EXPECT_TRUE(Near(View().At(kProbe, kProbe), ClothTexel(kProbe, 107 + kProbe), 1));
  BannerSprite.Visible(true);
  RenderFrame();
  EXPECT_TRUE(BannerSprite.TextureMade());
  EXPECT_TRUE(Near(View().At(kProbe, kProbe), red, 0));
  // A new picture is a new handle, drawn at once.
  const void* before = BannerSprite.TextureHandle();
  const Rgba blue = MakeRgba(20, 20, 230);
  ShowSprite(BannerSprite, Solid(8, 8, blue), kAt, kAt);
  EXPECT_NE(BannerSprite.TextureHandle(), before);
  RenderFrame();
  EXPECT_TRUE(Near(View().At(kProbe, kProbe), blue, 0));
}

TEST_F(SpriteTextureTest, BytesThatAreNoPictureFailAtSetUpAndABrokenPictureDrawsNothing) {
  BuildScene();
  const std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
  EXPECT_THROW(BannerSprite.Setup(text, kAt, kAt, 8, 8, 0xFFFFFFFFu, Device.get()), platform::gfx::Error);
  EXPECT_FALSE(BannerSprite.HasTexture());
  EXPECT_EQ(BannerSprite.Translate().x.Float(), float(kAt));  // the fields are set all the same
  // A PNG cut short after its header: it passes the set-up, fails to decode on the first draw and
  // draws nothing then or later.
  std::vector<std::uint8_t> cut = Png(Solid(8, 8, MakeRgba(230, 20, 20)));
  cut.resize(40);
  BannerSprite.Setup(cut, kAt, kAt, 8, 8, 0xFFFFFFFFu, Device.get());
  BannerSprite.Visible(true);
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_NO_THROW(RenderFrame());
    EXPECT_FALSE(BannerSprite.TextureMade());
    EXPECT_TRUE(Near(View().At(kProbe, kProbe), ClothTexel(kProbe, 107 + kProbe), 1));
  }
  EXPECT_FALSE(BannerSprite.HasTexture());
}

TEST_F(SpriteTextureTest, APictureThatDoesNotDecodeLeavesTheTextureBeforeDrawn) {
  BuildScene();
  const Rgba red = MakeRgba(230, 20, 20);
  ShowSprite(BannerSprite, Solid(8, 8, red), kAt, kAt);
  RenderFrame();
  ASSERT_TRUE(Near(View().At(kProbe, kProbe), red, 0));
  std::vector<std::uint8_t> cut = Png(Solid(8, 8, MakeRgba(20, 20, 230)));
  cut.resize(40);
  BannerSprite.Setup(cut, kAt, kAt, 8, 8, 0xFFFFFFFFu, Device.get());
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_NO_THROW(RenderFrame());
    EXPECT_TRUE(Near(View().At(kProbe, kProbe), red, 0));
  }
  EXPECT_TRUE(BannerSprite.HasTexture());
}

}  // namespace
