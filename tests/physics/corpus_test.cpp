// The golden corpus: about forty shots (breaks at several powers, every spin zone and side code,
// raised cues, every pocket, jaw hits, the side-spin kick, the small layout) simulated to rest,
// with a hash of every ball's state and the frame's flags after each frame. The hashes are data
// checked in under tests/data; every build (optimised or not, either compiler, sanitizers) must
// reproduce them bit for bit.
//
// ZK_WRITE_CORPUS=<file> writes the hashes of this build to <file> instead of checking them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/sim_world.h"
#include "engine/cue_strike.h"
#include "engine/vector_math.h"

namespace {

constexpr float kSmall = 0.78125f;

struct BallSpot {
  int ball;
  double x, y;
};

struct CorpusShot {
  const char* name;
  float scale;
  std::vector<BallSpot> table;  // empty: the rack; else only these balls, the cue ball included
  double cueX, cueY;            // the cue ball on the rack
  double aimX, aimY;
  int power;                    // power bar value 0..103
  int dx, dy;                   // strike-point marker offset from the centre, design pixels
  int elevation;                // 0..16
};

// A straight pot: object ball 5 at `from`, the cue ball 150 behind it, both on the line to a point
// offset by (tx, ty) from the pocket centre; the aim is the contact point.
CorpusShot Pot(const char* name, int pocket, double fromX, double fromY, int power, double tx = 0, double ty = 0,
               float scale = 1) {
  const Vec3 target = table_geometry::kPocketCentres[pocket];
  const double ux = target.x + tx - fromX, uy = target.y + ty - fromY, len = std::hypot(ux, uy);
  const double nx = ux / len, ny = uy / len;
  return {name,
          scale,
          {{0, fromX - 150 * nx, fromY - 150 * ny}, {5, fromX, fromY}},
          0,
          0,
          fromX - 24 * nx,
          fromY - 24 * ny,
          power,
          0,
          0,
          0};
}

// Object ball 3 sent from `from` toward a point, to strike a jaw.
CorpusShot Toward(const char* name, double fromX, double fromY, double toX, double toY, int power) {
  const double ux = toX - fromX, uy = toY - fromY, len = std::hypot(ux, uy);
  const double nx = ux / len, ny = uy / len;
  return {name, 1, {{0, fromX - 40 * nx, fromY - 40 * ny}, {3, fromX, fromY}}, 0, 0,
          fromX - 24 * nx, fromY - 24 * ny, power, 0, 0, 0};
}

// The cue ball alone, struck with a marker offset toward a point.
CorpusShot Alone(const char* name, double x, double y, double aimX, double aimY, int power, int dx, int dy,
                 int elevation, float scale = 1) {
  return {name, scale, {{0, x, y}}, 0, 0, aimX, aimY, power, dx, dy, elevation};
}

// A spin shot on the rack's left side: the cue ball from (-150, -60) through ball 9 placed at
// (40, 20), so that both go on to the cushions.
CorpusShot Spin(const char* name, int dx, int dy, int elevation = 0, int power = 70, float scale = 1) {
  return {name, scale, {{0, -150, -60}, {9, 40, 20}, {12, 150, -120}, {2, -250, 140}}, 0, 0, 40 - 23, 20 - 7,
          power, dx, dy, elevation};
}

std::vector<CorpusShot> Shots() {
  std::vector<CorpusShot> s = {
      // Breaks.
      {"break-103", 1, {}, -182, 0, 182, 0, 103, 0, 0, 0},
      {"break-80", 1, {}, -182, 0, 182, 0, 80, 0, 0, 0},
      {"break-50", 1, {}, -182, 0, 182, 0, 50, 0, 0, 0},
      {"break-20", 1, {}, -182, 0, 182, 0, 20, 0, 0, 0},
      {"break-0", 1, {}, -182, 0, 182, 0, 0, 0, 0, 0},
      {"break-offset", 1, {}, -182, 0, 182, 6, 103, 0, 0, 0},
      {"break-draw", 1, {}, -182, 0, 182, 0, 103, 0, 20, 0},
      {"break-follow", 1, {}, -182, 0, 182, 0, 103, 0, -20, 0},
      {"break-side", 1, {}, -182, 0, 182, 0, 103, 25, 0, 0},
      {"break-angle", 1, {}, -250, 100, 182, 0, 90, 0, 0, 0},
      {"break-small", kSmall, {}, -182, 0, 182, 0, 103, 0, 0, 0},
      {"break-small-raised", kSmall, {}, -182, 0, 182, 0, 103, -20, 10, 8},
      // Every spin zone (1 to 8) and side code (1 to 11).
      Spin("zone1", 3, -3),
      Spin("zone2", -3, 3),
      Spin("zone3", -3, -3),
      Spin("zone4", 3, 3),
      Spin("zone5-side9", 20, -10),
      Spin("zone6-side4", -20, 15),
      Spin("zone7-side3", -15, -20),
      Spin("zone8-side7", 10, 25),
      Spin("side6-left30", -30, 0),
      Spin("side5-left31", -31, 0),
      Spin("side6-right7", 7, 4),
      Spin("side8-right17", 17, -5),
      Spin("side10-right27", 27, 0),
      Spin("side11-right30", 30, 0),
      Spin("side2-left12", -12, -1),
      Spin("weak-side5", 3, 3, 0, 5),
      // Raised cues.
      Spin("raised8-right", 20, 0, 8),
      Spin("raised16-left", -20, 5, 16),
      Spin("raised16-centre", 0, 0, 16),
      Spin("raised8-draw", 10, 20, 8),
      // Every pocket, a scratch and the jaws.
      Pot("pocket0", 0, -280, -120, 45, -22, -15),
      Pot("pocket1", 1, 40, -100, 45),
      Pot("pocket2", 2, 280, -120, 45, -7, 13),
      Pot("pocket3", 3, 280, 120, 45, -7, -13),
      Pot("pocket4", 4, -40, 100, 45),
      Pot("pocket5", 5, -280, 120, 45, -24, 15),
      Pot("small-pocket3", 3, 200, 60, 60, -7, -13, kSmall),
      Alone("scratch", 250, -100, 368, -188, 40, 0, 0, 0),
      Toward("jaw-corner0", -300, -75, -353.5, -191, 50),
      Toward("jaw-middle-left", -225, 75, -20.5, -183, 50),
      Toward("jaw-middle-right", -275, -100, 26, -179, 50),
      Toward("jaw-right-end", -275, -150, 360, -159, 60),
      Toward("jaw-top-middle", -300, -100, 20.5, 183, 60),
      Toward("jaw-left-end", -250, 100, -372, 171, 50),
      // The side-spin kick at the cue ball's first cushion.
      Alone("kick-zone6", 0, 0, 50, -150, 60, -20, 15, 0),
      Alone("kick-zone8", 0, 0, 300, 40, 60, 10, 25, 0),
      Alone("kick-zone5-two-cushions", -100, 50, 200, -179, 90, 22, -8, 0),
      // The small layout.
      Spin("small-zone6", -20, 15, 0, 70, kSmall),
      Spin("small-raised16", 20, 5, 16, 70, kSmall),
      Alone("small-kick", 0, 0, 50, -150, 60, -20, 15, 0, kSmall),
  };
  return s;
}

struct ShotResult {
  std::vector<std::uint64_t> hashes;
  std::set<int> pockets;  // pocket numbers 1 to 6 that took a ball
  bool kicked = false;    // the cue ball's spin kind was cleared by the kick
};

ShotResult RunShot(const CorpusShot& shot) {
  auto w = std::make_unique<SimWorld>(16, shot.scale);
  if (shot.table.empty()) {
    w->Place(0, shot.cueX, shot.cueY);
  } else {
    for (int i = 0; i < 16; ++i) w->Park(i);
    for (const BallSpot& spot : shot.table) {
      w->balls.FellInPocketNumber(spot.ball, 0);
      w->Place(spot.ball, spot.x, spot.y);
    }
  }
  w->storage.AimTarget = Vec3{shot.aimX, shot.aimY, -12};
  w->storage.PowerBarValue = static_cast<std::int16_t>(shot.power);
  w->storage.CueElevation = static_cast<std::int16_t>(shot.elevation);
  w->storage.SpinMarkerX = static_cast<float>((46 + shot.dx) * shot.scale);
  w->storage.SpinMarkerY = static_cast<float>((46 + shot.dy) * shot.scale);
  const Single power = shot.power / 103.0 * 5 + 0.2;
  ShootCueBall(w->balls, power, 0);
  std::int16_t kindBefore = 0;
  w->balls.GetCueInfo(kCueInfoSpinKind, kindBefore);

  ShotResult result;
  w->RunToRest(&result.hashes);
  for (int i = 1; i <= w->storage.PocketedList[0]; ++i) {
    result.pockets.insert(w->balls.FellInPocketNumber(w->storage.PocketedList[i]));
  }
  std::int16_t kindAfter = 0;
  w->balls.GetCueInfo(kCueInfoSpinKind, kindAfter);
  result.kicked = kindBefore >= 5 && kindAfter == 0;
  return result;
}

std::string Hex(std::uint64_t h) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// name -> per-frame hashes, from the corpus file: "shot <name> <frames>" then the hashes.
std::map<std::string, std::vector<std::string>> ReadCorpus(const std::string& path) {
  std::map<std::string, std::vector<std::string>> corpus;
  std::ifstream in(path);
  std::string token;
  while (in >> token) {
    if (token == "#") {
      std::getline(in, token);
      continue;
    }
    if (token != "shot") break;
    std::string name;
    int frames = 0;
    in >> name >> frames;
    auto& hashes = corpus[name];
    for (int k = 0; k < frames && in >> token; ++k) hashes.push_back(token);
  }
  return corpus;
}

TEST(GoldenCorpus, EveryShotReproducesItsFrameHashes) {
  const std::vector<CorpusShot> shots = Shots();
  std::vector<ShotResult> results;
  for (const CorpusShot& shot : shots) results.push_back(RunShot(shot));

  if (const char* out = std::getenv("ZK_WRITE_CORPUS")) {
    std::ofstream file(out);
    file << "# Golden corpus of the table simulation: per shot its frame count and the hash of\n"
            "# every frame (tests/physics/corpus_test.cpp). Regenerate only for a deliberate change.\n";
    for (std::size_t k = 0; k < shots.size(); ++k) {
      file << "shot " << shots[k].name << ' ' << results[k].hashes.size() << '\n';
      for (std::size_t f = 0; f < results[k].hashes.size(); ++f) {
        file << Hex(results[k].hashes[f]) << ((f % 8 == 7 || f + 1 == results[k].hashes.size()) ? '\n' : ' ');
      }
    }
    GTEST_SKIP() << "corpus written to " << out;
  }

  const auto corpus = ReadCorpus(std::string(ZK_TEST_DATA_DIR) + "/physics_corpus.txt");
  ASSERT_EQ(corpus.size(), shots.size()) << "the corpus file and the shot table disagree";
  for (std::size_t k = 0; k < shots.size(); ++k) {
    const auto it = corpus.find(shots[k].name);
    ASSERT_NE(it, corpus.end()) << shots[k].name;
    const std::vector<std::string>& expected = it->second;
    const std::vector<std::uint64_t>& got = results[k].hashes;
    EXPECT_EQ(got.size(), expected.size()) << shots[k].name << ": frame count";
    for (std::size_t f = 0; f < std::min(got.size(), expected.size()); ++f) {
      if (Hex(got[f]) != expected[f]) {
        ADD_FAILURE() << shots[k].name << ": first differing frame " << f;
        break;
      }
    }
  }
}

TEST(GoldenCorpus, TheShotsCoverWhatTheyClaim) {
  std::set<int> pockets;
  int kicks = 0;
  for (const CorpusShot& shot : Shots()) {
    const ShotResult r = RunShot(shot);
    EXPECT_GT(r.hashes.size(), 0u) << shot.name;
    pockets.insert(r.pockets.begin(), r.pockets.end());
    if (r.kicked) ++kicks;
    if (std::string(shot.name).rfind("pocket", 0) == 0 && std::string(shot.name).size() == 7) {
      const int wanted = shot.name[6] - '0' + 1;
      EXPECT_TRUE(r.pockets.count(wanted)) << shot.name;
    }
  }
  EXPECT_EQ(pockets, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_GE(kicks, 3);
}

}  // namespace
