// The table constants that InitTableConstants sets once at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shared/value_types.h"

extern Single TableWidth;       // 800: cloth width handed to the table's creation
extern Single TableHeight;      // 436: cloth height
extern Single CueSpriteLength;  // 527: width of the cue picture
extern Single CueSpriteHeight;  // 30: height of the cue picture
extern Single BallRadius;       // 12: radius of every ball
extern Single PocketRadius;     // 20: handed out with the pocket centres
// 16: every loop over the balls runs 0 to BallCount - 1; a received message may overwrite it.
extern std::int16_t BallCount;
extern Single PlayTop;     // 165: ball-in-hand placement bounds
extern Single PlayBottom;  // -165
extern Single PlayLeft;    // -345
extern Single PlayRight;   // 345
extern std::int16_t TableStyle;  // 0: selects the cloth picture
extern std::array<Vec3, 6> PocketCentres;

// Path of the session history file, AppPath + "/Hero.xml".
extern std::string HeroXmlPath;

// Sets the constants and the pocket centres, creates the session history file anew and turns the
// custom cursor and aiming on.
void InitTableConstants();
