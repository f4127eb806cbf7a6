// Sign-magnitude words and shot vectors.
#include "session/wire_encoding.h"

#include <gtest/gtest.h>

namespace {

// Pins the bytes of three wire forms: signed words, shot vectors and table points. A signed word
// keeps its sign in the top bit and its magnitude in the other 15, so -300 is 300 (01 2C) with 80
// added to the high byte: 81 2C. Shot directions and table coordinates use the same sign bit. The
// tests share no state.
TEST(SignedWord, SplitsAndJoins) {
  struct Case {
    int value;
    std::uint8_t hi, lo;
  };
  const Case cases[] = {{300, 0x01, 0x2C}, {-300, 0x81, 0x2C}, {-1, 0x80, 0x01}, {0, 0x00, 0x00},
                        {32767, 0x7F, 0xFF}, {-32767, 0xFF, 0xFF}, {255, 0x00, 0xFF}, {-256, 0x81, 0x00}};
  for (const auto& c : cases) {
    const SignedWordBytes w = SplitSignedWord(static_cast<std::int16_t>(c.value));
    EXPECT_EQ(w.hi, c.hi) << c.value;
    EXPECT_EQ(w.lo, c.lo) << c.value;
    EXPECT_EQ(JoinSignedWord(c.hi, c.lo), c.value) << c.value;
  }
  // A zero with the sign bit set still reads as plain 0.
  EXPECT_EQ(JoinSignedWord(0x80, 0x00), 0);
  // The magnitude 32768 needs a sixteenth bit, so it comes back as the nearest value that fits.
  const SignedWordBytes min = SplitSignedWord(-32768);  // no form of its own
  EXPECT_EQ(JoinSignedWord(min.hi, min.lo), -32767);
}

TEST(ShotVector, EncodesLengthAndDirectionInFlooredThousandths) {
  // The length is 5, sent as 5000; 3/5 and -4/5 become 600 and -800. Decoding multiplies back: 5
  // times 0.6 is 3.
  const ShotVectorNumbers n = EncodeShotVector(Vec3{3, -4, 0});
  EXPECT_EQ(n.length.Float(), 5000.0f);
  EXPECT_EQ(n.x.Float(), 600.0f);
  EXPECT_EQ(n.y.Float(), -800.0f);
  EXPECT_EQ(n.z.Float(), 0.0f);
  const Vec3 back = DecodeShotVector(n);
  EXPECT_EQ(back.x.Float(), 3.0f);
  EXPECT_EQ(back.y.Float(), -4.0f);

  // Negative components floor away from zero; the zero vector gives four zeros.
  const ShotVectorNumbers m = EncodeShotVector(Vec3{1.23456f, -0.5f, 0});
  EXPECT_EQ(m.length.Float(), 1331.0f);
  EXPECT_EQ(m.x.Float(), 926.0f);
  // The length is about 1.33197, and -0.5 over it gives -375.38 thousandths, floored to -376;
  // cutting would give -375.
  EXPECT_EQ(m.y.Float(), -376.0f);
  const ShotVectorNumbers z = EncodeShotVector(Vec3{0, 0, 0});
  EXPECT_EQ(z.length.Float(), 0.0f);
  EXPECT_EQ(z.x.Float(), 0.0f);
  const Vec3 zero = DecodeShotVector(z);
  EXPECT_EQ(zero.x.Float(), 0.0f);
}

TEST(ShotVector, RoundTripsThroughTheWireBytes) {
  std::uint8_t bytes[8] = {};
  WriteShotVector(bytes, Vec3{-3, 4, 0});
  // 5000 is 13 88, -600 is 82 58 (0x0258 with the sign bit) and 800 is 03 20.
  const std::uint8_t expected[8] = {0x13, 0x88, 0x82, 0x58, 0x03, 0x20, 0x00, 0x00};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(bytes[k], expected[k]) << k;
  const Vec3 v = ReadShotVector(bytes);
  EXPECT_EQ(v.x.Float(), -3.0f);
  EXPECT_EQ(v.y.Float(), 4.0f);
}

}  // namespace

namespace {

TEST(TablePoint, RoundsHalvesToEvenAndWritesXThenY) {
  struct Case {
    float value;
    std::uint8_t hi, lo;
  };
  // -0.5 rounds to zero and is written without a sign bit, not as 80 00; -387.5 goes to the even
  // 388, which is 0x184.
  const Case cases[] = {{2.5f, 0x00, 0x02},     {3.5f, 0x00, 0x04},  {-2.5f, 0x80, 0x02},
                        {-0.5f, 0x00, 0x00},    {399.6f, 0x01, 0x90}, {-300.4f, 0x81, 0x2C},
                        {-387.5f, 0x81, 0x84}};
  for (const auto& c : cases) {
    std::uint8_t bytes[4] = {};
    WriteTablePoint(bytes, Vec3{c.value, -c.value, -12});
    EXPECT_EQ(bytes[0], c.hi) << c.value;
    EXPECT_EQ(bytes[1], c.lo) << c.value;
    const Vec3 back = ReadTablePoint(bytes, -12);
    // Y is written as the negated x, so this covers bytes 2 and 3. Z is not in the four bytes; the
    // reader supplies it.
    EXPECT_EQ(-back.y.Float(), back.x.Float()) << c.value;
    EXPECT_EQ(back.z.Float(), -12.0f);
  }
}

}  // namespace
