// Start-up values of the table and the new session history file.
#include "engine/table_constants.h"

#include "engine/table_geometry.h"
#include "shared/game_state.h"
#include "support/hero_history.h"

namespace tg = table_geometry;

// Gives the table's globals their storage and copies the compile-time constants into them.
// BallCount and TableStyle hold usable values from the start; the dimensions, bounds and pocket
// centres need InitTableConstants to run first.
Single TableWidth, TableHeight, CueSpriteLength, CueSpriteHeight, BallRadius, PocketRadius;
std::int16_t BallCount = tg::kBallCount;
Single PlayTop, PlayBottom, PlayLeft, PlayRight;
std::int16_t TableStyle = 0;
std::array<Vec3, 6> PocketCentres{};
std::string HeroXmlPath;

void InitTableConstants() {
  TableWidth = tg::kTableWidth;
  TableHeight = tg::kTableHeight;
  CueSpriteLength = tg::kCueSpriteLength;
  CueSpriteHeight = tg::kCueSpriteHeight;
  BallRadius = tg::kBallRadius;
  PocketRadius = tg::kPocketRadius;
  BallCount = tg::kBallCount;
  PlayTop = tg::kPlayTop;
  PlayBottom = tg::kPlayBottom;
  PlayLeft = tg::kPlayLeft;
  PlayRight = tg::kPlayRight;
  PocketCentres = tg::kPocketCentres;
  TableStyle = 0;

  // AppPath is read once here, so it must be set before this call.
  HeroXmlPath = AppPath + "/Hero.xml";
  CreateHeroHistory(HeroXmlPath);

  CustomCursor = -1;
  AimEnabled = -1;
}
