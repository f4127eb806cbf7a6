// The other player's tracks.
#include "shared/remote_tracks.h"

// Zero-initialised storage for two replays, each a point buffer, a next index and a playing flag.
std::array<Vec3, RemoteTrackLength> RemoteAimTrack{};
std::int16_t RemoteAimIndex = 0;
std::int16_t RemoteAimPlaying = 0;

std::array<Vec3, RemoteTrackLength> RemotePlaceTrack{};
std::int16_t RemotePlaceIndex = 0;
std::int16_t RemotePlacePlaying = 0;
