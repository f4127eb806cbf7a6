// The game passes of the session timer. The match's own work in them is still to come.
#include "session/game_passes.h"

std::uint8_t TickMod100 = 0;

void BlinkPass() {}

void ContinueClockPass() {}

void AdvanceTickCounter() { TickMod100 = static_cast<std::uint8_t>((TickMod100 + 1) % 100); }

void ReceivedShotStartPass() {}

bool TrackSamplingAndShotClockPass() { return true; }

void RemoteTrackReplayPass() {}

void StakeCountdownPass() {}
