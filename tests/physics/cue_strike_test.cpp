// The cue strike model: the cue codes at both scales, the strike point and power split, the
// elevation's curve, the own shot, a received shot and the quantisation.
#include "engine/cue_strike.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/sim_world.h"
#include "engine/screen_to_table.h"
#include "engine/vector_math.h"

namespace {

constexpr float kSmall = 0.78125f;

// A shooter with the cue ball at (-182, 0) aiming along +x, the marker offset by (dx, dy)
// design pixels from the centre.
struct Shooter : SimWorld {
  explicit Shooter(double dx = 0, double dy = 0, float scale = 1.0f) : SimWorld(16, scale) {
    storage.AimTarget = Vec3{100, 0, -12};
    storage.SpinMarkerX = static_cast<float>((46 + dx) * scale);
    storage.SpinMarkerY = static_cast<float>((46 + dy) * scale);
  }
  std::int16_t Code(int kind) const {
    std::int16_t v = 0;
    balls.GetCueInfo(kind, v);
    return v;
  }
};

TEST(CueStrike, SideSpinCodes) {
  struct Case {
    int dx;
    float scale;
    int code;
  };
  const Case cases[] = {
      {-40, 1, 5}, {-31, 1, 5}, {-30, 1, 6},  {-29, 1, 5},  {-25, 1, 5},  {-24, 1, 4},       {-20, 1, 4},
      {-19, 1, 3}, {-10, 1, 2}, {-9, 1, 1},   {-4, 1, 1},   {0, 1, 1},    {1, 1, 5},         {4, 1, 5},
      {5, 1, 6},   {9, 1, 6},   {10, 1, 7},   {24, 1, 9},   {25, 1, 10},  {29, 1, 10},       {30, 1, 11},
      {31, 1, 10}, {40, 1, 10},
      // Small layout: offsets beyond 23.4375 are clamped to 23 (29 x 0.78125 rounded).
      {23, kSmall, 9}, {24, kSmall, 9}, {-23, kSmall, 4}, {-24, kSmall, 4}, {-20, kSmall, 4}, {3, kSmall, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(SideSpinCode(c.dx, c.scale), c.code) << c.dx << " at " << c.scale;
}

TEST(CueStrike, SpinZoneCodes) {
  struct Case {
    int dx, dy;
    float scale;
    int code;
  };
  const Case cases[] = {
      {0, 0, 1, 1},   {6, 0, 1, 1},   {7, 0, 1, 5},       {0, 6, 1, 4},       {0, 7, 1, 8},       {-1, 0, 1, 3},
      {-1, 1, 1, 2},  {-4, 4, 1, 2},  {-5, 5, 1, 6},      {-5, -5, 1, 7},     {3, -6, 1, 1},
      // Small layout: the ring starts at 0.78125 x 49 x 0.78125 = 29.907.
      {5, 2, kSmall, 4}, {5, 3, kSmall, 8}, {5, -2, kSmall, 1}, {5, -3, kSmall, 5}, {-3, -4, kSmall, 3}, {-4, -4, kSmall, 7}, {-2, 5, kSmall, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(SpinZoneCode(c.dx, c.dy, c.scale, c.scale), c.code) << c.dx << ", " << c.dy;
}

TEST(CueStrike, SpinVectors) {
  struct Case {
    int code;
    float x, y, z;
  };
  const Case cases[] = {{0, 0, 0, -1},    {1, 0, 0, -1},     {2, 0, 0.2f, -1},    {3, 0, 1, -1},  {4, 0, 0.8f, -0.5f},
                        {5, 0, 1, 0},     {6, 0, 0, -1},     {7, 0, -0.2f, -1},   {8, 0, -1, -1}, {9, 0, -0.8f, -0.5f},
                        {10, 1, 0, 0},    {11, 0, 0, 0},     {-1, 0, 0, 0}};
  for (const Case& c : cases) {
    const Vec3 v = SpinVectorForCode(c.code);
    EXPECT_EQ(v.x.Float(), c.x) << c.code;
    EXPECT_EQ(v.y.Float(), c.y) << c.code;
    EXPECT_EQ(v.z.Float(), c.z) << c.code;
  }
}

TEST(CueStrike, StrikeOffsetAndCodesAtBothScales) {
  for (float scale : {1.0f, kSmall}) {
    Shooter centre(0, 0, scale);
    const StrikeOffset o = GetStrikeOffset(centre.balls);
    EXPECT_EQ(o.a.Float(), 0.0f);
    EXPECT_EQ(o.b.Float(), 0.0f);
    EXPECT_EQ(centre.Code(kCueInfoVertical), 0);
    EXPECT_EQ(centre.Code(kCueInfoSpinKind), 1);
    EXPECT_EQ(centre.Code(kCueInfoStrength), 1);
  }
  Shooter below(0, 20);
  GetStrikeOffset(below.balls);
  EXPECT_EQ(below.Code(kCueInfoVertical), 20);
  EXPECT_EQ(below.Code(kCueInfoSpinKind), 8);
  // The product with the scale: the same design offset gives 0.78125 squared on the small layout.
  Shooter large(20, -10), small(20, -10, kSmall);
  const StrikeOffset ol = GetStrikeOffset(large.balls), os = GetStrikeOffset(small.balls);
  EXPECT_NEAR(ol.a, 12.0 * 20 * 2 / 61 * 0.4, 1e-6);
  EXPECT_NEAR(os.a / ol.a, 0.78125 * 0.78125, 1e-6);
  EXPECT_NEAR(os.b / ol.b, 0.78125 * 0.78125, 1e-6);
  EXPECT_LT(ol.b, 0) << "above the centre";
}

TEST(CueStrike, ACentreStrikeAlongTheAim) {
  Shooter w;
  ShootCueBall(w.balls, 5.2f, 0);
  EXPECT_EQ(w.Code(kCueInfoVertical), 0);
  EXPECT_EQ(w.Code(kCueInfoSpinKind), 1);
  EXPECT_EQ(w.Code(kCueInfoStrength), 1);
  EXPECT_EQ(w.balls.BallSpin(0).z.Float(), -1.0f);
  // s1 = power - 0.1; before quantisation the cue ball's push is 5.1 along the aim.
  const auto& parts = w.storage.ShotBlock.VelocityParts;
  EXPECT_EQ(parts[0].x.Float(), 5.1f);
  EXPECT_EQ(parts[0].y.Float(), 0.0f);
  EXPECT_EQ(Vec3Length(parts[1]).Float(), 0.0f);
  EXPECT_EQ(Vec3Length(parts[2]).Float(), 0.0f);
  // |5.1f| x 1000 is 5099.99990...: the cut keeps 5099 thousandths, as the wire does.
  EXPECT_EQ(w.balls.BallVelocityDri(0).x.Float(), 5.099f);
  EXPECT_EQ(w.storage.GameState, 12);
  EXPECT_EQ(w.storage.ShotBlock.ShotElevation, 0);
  // The strike point lies r behind the centre.
  const Vec3 P = GetStrikePoint(w.balls, 0, 0, 12, Vec3{1, 0, 0});
  EXPECT_EQ(P.x.Float(), -194.0f);
  EXPECT_EQ(P.z.Float(), -12.0f);
}

TEST(CueStrike, ObliqueCentreStrikesHaveNoDrawPart) {
  // The cosine of an oblique aim may come out one unit in the last place off 1, so s1 and s2 move
  // slightly; the draw direction is still exactly zero.
  int offOne = 0;
  for (int k = 0; k < 24; ++k) {
    Shooter w;
    w.storage.AimTarget = Vec3{-182 + 100 * std::cos(k * 0.27), 100 * std::sin(k * 0.27), -12};
    ShootCueBall(w.balls, 3.0f, 0);
    const auto& parts = w.storage.ShotBlock.VelocityParts;
    EXPECT_EQ(parts[1].x.Float(), 0.0f) << k;
    EXPECT_EQ(parts[1].y.Float(), 0.0f) << k;
    EXPECT_NEAR(Vec3Length(parts[0]), 2.9, 2e-5) << k;
    if (Vec3Length(parts[0]).Float() != 2.9f) ++offOne;
  }
  EXPECT_GT(offOne, 0);
}

TEST(CueStrike, DrawAndFollowRunAlongTheAim) {
  Shooter draw(0, 20), follow(0, -20);
  ShootCueBall(draw.balls, 4.0f, 0);
  ShootCueBall(follow.balls, 4.0f, 0);
  const Vec3 g = draw.storage.ShotBlock.VelocityParts[1];
  const Vec3 f = follow.storage.ShotBlock.VelocityParts[1];
  EXPECT_LT(g.x, 0) << "a strike below the centre draws back";
  EXPECT_NEAR(g.y, 0, 1e-6);
  EXPECT_GT(f.x, 0) << "one above follows through";
  // CueInfo1 20 multiplies parts 1 and 2 by 20 / 15.
  const StrikeOffset o = GetStrikeOffset(draw.balls);
  const Vec3 dir{1, 0, 0};
  const Vec3 P = GetStrikePoint(draw.balls, o.a, o.b, 12, dir);
  const ShotSpeeds s = SplitShotPower(draw.balls, 4.0f, dir, P, 0);
  EXPECT_EQ(draw.storage.ShotBlock.VelocityParts[0].x.Float(), Single(20 * s.s1 / 15).Float());
  EXPECT_EQ(Vec3Length(g).Float(), Single(20 * s.s2 / 15).Float());
  // Up to 14 the factor stays 1.
  Shooter slight(0, 10);
  ShootCueBall(slight.balls, 4.0f, 0);
  const StrikeOffset o10 = GetStrikeOffset(slight.balls);
  const ShotSpeeds s10 = SplitShotPower(slight.balls, 4.0f, dir, GetStrikePoint(slight.balls, o10.a, o10.b, 12, dir), 0);
  EXPECT_EQ(slight.storage.ShotBlock.VelocityParts[0].x.Float(), s10.s1.Float());
}

TEST(CueStrike, AnElevatedCueCurvesToTheSideOfTheStrike) {
  // Marker 20 right: SpinStrength 9, SpinKind 5; elevation 8 adds a curve of 8 x 0.5 / 16 = 0.25
  // to the right of the aim and multiplies s1 by 1 - sin(pi / 8).
  Shooter level(20, 0), raised(20, 0), left(-20, 0);
  raised.storage.CueElevation = 8;
  left.storage.CueElevation = 8;
  ShootCueBall(level.balls, 4.0f, 0);
  ShootCueBall(raised.balls, 4.0f, 0);
  ShootCueBall(left.balls, 4.0f, 0);
  EXPECT_EQ(raised.Code(kCueInfoStrength), 9);
  EXPECT_EQ(raised.Code(kCueInfoSpinKind), 5);
  const Vec3 curve = raised.storage.ShotBlock.VelocityParts[2];
  EXPECT_NEAR(curve.x, 0, 1e-7);
  EXPECT_NEAR(curve.y, -0.25, 1e-7);
  EXPECT_NEAR(left.storage.ShotBlock.VelocityParts[2].y, 0.25, 1e-7);
  EXPECT_NEAR(raised.storage.ShotBlock.VelocityParts[0].x / level.storage.ShotBlock.VelocityParts[0].x,
              1 - std::sin(M_PI / 8), 1e-6);
  EXPECT_EQ(Vec3Length(level.storage.ShotBlock.VelocityParts[2]).Float(), 0.0f);
  // Within 4 pixels of the centre line an elevated cue does not curve.
  Shooter near(4, 0);
  near.storage.CueElevation = 16;
  ShootCueBall(near.balls, 4.0f, 0);
  EXPECT_EQ(Vec3Length(near.storage.ShotBlock.VelocityParts[2]).Float(), 0.0f);
}

TEST(CueStrike, NoShotWhileARewindIsPendingOrABallMoves) {
  Shooter aborting;
  aborting.storage.AbortGame = -1;
  ShootCueBall(aborting.balls, 3.0f, 0);
  EXPECT_EQ(aborting.storage.GameState, 0);
  EXPECT_EQ(aborting.balls.BallVelocity(0).x.Float(), 0.0f);
  Shooter moving;
  moving.balls.AnyBallInMotion(-1);
  ShootCueBall(moving.balls, 3.0f, 0);
  EXPECT_EQ(moving.storage.GameState, 0);
}

TEST(CueStrike, AShotStartsWithAnEmptyRecording) {
  Shooter w;
  w.storage.FrameNo = 40;
  w.storage.ReplayIndex = 12;
  (*w.storage.ReplayFrames)[3].PocketFlag = -1;
  ShootCueBall(w.balls, 3.0f, 0);
  EXPECT_EQ(w.storage.FrameNo, 0);
  EXPECT_EQ(w.storage.ReplayIndex, 0);
  EXPECT_EQ((*w.storage.ReplayFrames)[3].PocketFlag, 0);
}

std::int16_t g_redrawnPower = -1;

TEST(CueStrike, AReceivedShotRecomputesTheCodesAndKeepsItsParts) {
  Shooter w;
  ShotRecord& shot = w.storage.ShotBlock;
  shot.SpinX = 66;
  shot.SpinY = 46;
  shot.ShotPower = 50;
  shot.ShotElevation = 8;
  shot.VelocityParts = {Vec3{1.23456f, 0.5f, 0}, Vec3{-0.1f, 0, 0}, Vec3{0, 0.25f, 0}};
  ShotState state = w.state;
  state.RedrawPowerBar = [](std::int16_t power) { g_redrawnPower = power; };
  Cls_Ball receiver(state);
  receiver.InitPositions();
  ApplyRemoteShot(receiver);
  EXPECT_EQ(w.storage.SpinMarkerX, 66.0f);
  EXPECT_EQ(w.storage.PowerBarValue, 50);
  EXPECT_EQ(w.storage.CueElevation, 8);
  EXPECT_EQ(g_redrawnPower, 50);
  std::int16_t strength = 0, kind = 0;
  receiver.GetCueInfo(kCueInfoStrength, strength);
  receiver.GetCueInfo(kCueInfoSpinKind, kind);
  EXPECT_EQ(strength, 9);
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(shot.SpinAxis.y.Float(), -0.8f);
  EXPECT_EQ(receiver.BallSpin(0).y.Float(), -0.8f);
  // No quantisation: the parts arrive already cut.
  EXPECT_EQ(receiver.BallVelocityDri(0).x.Float(), 1.23456f);
  EXPECT_EQ(receiver.Ball(0).VelocityPart3.y.Float(), 0.25f);
  EXPECT_EQ(w.storage.GameState, 12);
  // Full power is already on the bar.
  g_redrawnPower = -1;
  shot.ShotPower = 103;
  ApplyRemoteShot(receiver);
  EXPECT_EQ(g_redrawnPower, -1);
}

TEST(CueStrike, TheShootersCodesMatchTheReceiversOnTheSmallLayout) {
  // The receiver rebuilds the marker from one byte per axis (marker / scale rounded, times its
  // scale). The shooter snaps its marker to the same value first; the codes come from that byte
  // in either case, so the marker before the snap gives them too.
  int differWithoutSnap = 0;
  Shooter shooter(0, 0, kSmall), receiver(0, 0, kSmall);
  for (int X = 22; X <= 70; ++X) {
    for (int Y = 22; Y <= 70; Y += 3) {
      shooter.balls.AnyBallInMotion(0);
      shooter.storage.SpinMarkerX = X - 15 * kSmall;
      shooter.storage.SpinMarkerY = Y - 15 * kSmall;
      GetStrikeOffset(shooter.balls);
      const std::int16_t rawStrength = shooter.Code(kCueInfoStrength);
      ShootCueBall(shooter.balls, 2.0f, 0);

      receiver.storage.ShotBlock.SpinX = std::nearbyint((X - 15 * kSmall) / kSmall) * kSmall;
      receiver.storage.ShotBlock.SpinY = std::nearbyint((Y - 15 * kSmall) / kSmall) * kSmall;
      ApplyRemoteShot(receiver.balls);
      for (int kind : {kCueInfoVertical, kCueInfoSpinKind, kCueInfoStrength}) {
        EXPECT_EQ(shooter.Code(kind), receiver.Code(kind)) << X << ", " << Y << " kind " << kind;
      }
      if (rawStrength != receiver.Code(kCueInfoStrength)) ++differWithoutSnap;
    }
  }
  EXPECT_EQ(differWithoutSnap, 0) << "the codes come from the marker's wire byte";
  // On the large layout the snap changes nothing.
  Shooter large(7, -3);
  ShootCueBall(large.balls, 2.0f, 0);
  EXPECT_EQ(large.storage.SpinMarkerX, 53.0f);
  EXPECT_EQ(SnapMarkerToWire(12.0f, 1.0f), 12.0f);
  EXPECT_EQ(SnapMarkerToWire(37.0f, kSmall), 47 * kSmall);
}

TEST(CueStrike, TheCueCodesComeFromTheDesignPixelsOnEitherLayout) {
  // Every strike point of the disc, as a received report's bytes: the small layout derives the
  // large layout's codes, which are those of the design offsets themselves.
  int differedByScale = 0;
  for (int dx = -30; dx <= 30; ++dx) {
    for (int dy = -30; dy <= 30; ++dy) {
      if (dx * dx + dy * dy > 900) continue;
      Shooter large, small(0, 0, kSmall);
      for (Shooter* w : {&large, &small}) {
        const float scale = w->storage.ScaleX;
        w->storage.SpinMarkerX = WireByteToMarker(static_cast<std::uint8_t>(46 + dx), scale);
        w->storage.SpinMarkerY = WireByteToMarker(static_cast<std::uint8_t>(46 + dy), scale);
        GetStrikeOffset(w->balls);
      }
      EXPECT_EQ(large.Code(kCueInfoVertical), dy);
      EXPECT_EQ(large.Code(kCueInfoSpinKind), SpinZoneCode(dx, dy, 1, 1)) << dx << ", " << dy;
      EXPECT_EQ(large.Code(kCueInfoStrength), SideSpinCode(dx, 1)) << dx;
      for (int kind : {kCueInfoVertical, kCueInfoSpinKind, kCueInfoStrength}) {
        EXPECT_EQ(small.Code(kind), large.Code(kind)) << dx << ", " << dy << " kind " << kind;
      }
      // What the small layout's own pixels would give.
      const int sdx = static_cast<int>(std::nearbyint(dx * kSmall)), sdy = static_cast<int>(std::nearbyint(dy * kSmall));
      if (SpinZoneCode(sdx, sdy, kSmall, kSmall) != large.Code(kCueInfoSpinKind) ||
          SideSpinCode(sdx, kSmall) != large.Code(kCueInfoStrength)) {
        ++differedByScale;
      }
    }
  }
  EXPECT_GT(differedByScale, 0) << "the screen's pixels would give other codes";
  // Every byte comes back from the marker it stands for, on both layouts.
  for (float scale : {1.0f, kSmall}) {
    for (int b = 0; b <= 255; ++b) {
      const auto byte = static_cast<std::uint8_t>(b);
      EXPECT_EQ(MarkerToWireByte(WireByteToMarker(byte, scale), scale), byte) << b << " at " << scale;
    }
  }
}

TEST(CueStrike, QuantisationCutsLengthAndDirectionToThousandths) {
  // |(1.23456, -0.5, 0)| = 1.33196... gives 1331; the direction x 1000 floors to (926, -376, 0).
  const Vec3 q = QuantizeVector3(Vec3{1.23456f, -0.5f, 0});
  const Vec3 expected = Vec3Scale(Vec3Normalize(Vec3{926, -376, 0}), Single(1.331));
  EXPECT_EQ(q.x.Float(), expected.x.Float());
  EXPECT_EQ(q.y.Float(), expected.y.Float());
  EXPECT_NEAR(Vec3Length(q), 1.331, 1e-6);
  // A negative component floors away from zero: -0.4 thousandths become -1.
  const Vec3 small = QuantizeVector3(Vec3{0, -0.0004f, 0});
  EXPECT_EQ(small.y.Float(), 0.0f) << "shorter than a thousandth";
  const Vec3 tilt = QuantizeVector3(Vec3{2, -0.0008f, 0});
  EXPECT_LT(tilt.y, 0);
  EXPECT_NEAR(tilt.y / tilt.x, -1.0 / 999, 1e-6);
  EXPECT_EQ(Vec3Length(QuantizeVector3(Vec3{0, 0, 0})).Float(), 0.0f);
}

TEST(CueStrike, TheLengthFloorsTheExactProduct) {
  // Lengths whose product with 1000 lies just below a whole thousandth but rounds up to it in
  // single precision: the cut keeps the thousandth below, as the wire encoding does.
  int found = 0;
  for (int k = 1000; k < 6000 && found < 50; ++k) {
    const float L = static_cast<float>(k / 1000.0);
    if (!(double(L) * 1000 < k) || static_cast<float>(double(L) * 1000) != float(k)) continue;
    ++found;
    const Vec3 q = QuantizeVector3(Vec3{L, 0, 0});
    EXPECT_EQ(q.x.Float(), Single((k - 1) / 1000.0).Float()) << k;
  }
  EXPECT_GT(found, 10);
}

TEST(CueStrike, ScreenToTableOnBothLayouts) {
  struct Case {
    float scale, x, y, tx, ty;
  };
  const Case cases[] = {{1, 0, 0, -400, 218}, {1, 512, 279, 0, 0}, {1, 1024, 558, 400, -218},
                        {kSmall, 400, 218, 0, 0}, {kSmall, 0, 436, -400, -218}};
  for (const Case& c : cases) {
    const Vec3 t = ScreenToTable(c.x, c.y, c.scale);
    EXPECT_EQ(t.x.Float(), c.tx);
    EXPECT_EQ(t.y.Float(), c.ty);
    EXPECT_EQ(t.z.Float(), 0.0f);
    const Vec2 back = TableToScreen(t, c.scale);
    EXPECT_EQ(back.x.Float(), c.x);
    EXPECT_EQ(back.y.Float(), c.y);
  }
  Shooter w;
  SetAimTargetFromScreen(w.balls, 512, 279);
  EXPECT_EQ(w.storage.AimTarget.z.Float(), -12.0f);
  EXPECT_EQ(w.storage.AimTarget.x.Float(), 0.0f);
  EXPECT_EQ(w.balls.BallPicPosition(0).x.Float(), Single((-182 + 400) * 1024.0 / 800).Float());
}

}  // namespace
