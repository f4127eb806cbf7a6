// The other player's aim and cue-ball placement tracks: the table-action handler writes the ten
// points of each track that arrives and starts its replay; the session timer's replay pass shows
// one point per tick and stops after the tenth. Points are table points, z = -BallRadius.
#pragma once

#include <array>
#include <cstdint>

#include "shared/value_types.h"

// Points a track holds; a received track fills entries 0 to 9.
inline constexpr std::size_t RemoteTrackLength = 20;
inline constexpr std::int16_t RemoteTrackPoints = 10;

extern std::array<Vec3, RemoteTrackLength> RemoteAimTrack;
extern std::int16_t RemoteAimIndex;    // next point the replay shows, 0..9
extern std::int16_t RemoteAimPlaying;  // 16-bit boolean: the aim track is being replayed

extern std::array<Vec3, RemoteTrackLength> RemotePlaceTrack;
extern std::int16_t RemotePlaceIndex;    // next point the replay shows, 0..9
extern std::int16_t RemotePlacePlaying;  // 16-bit boolean: the placement track is being replayed
