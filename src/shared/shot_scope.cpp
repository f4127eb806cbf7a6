// Storage of the shot-scope state.
#include "shared/shot_scope.h"

PocketedListArray PocketedList{};
std::int16_t CushionTouchedInShot = 0;
std::int16_t FirstBallHit = 0;
ReplayRecording ReplayFrames{};
