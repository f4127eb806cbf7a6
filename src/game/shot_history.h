// The history ring of the last ten judged shots and the queue of shots received from the server.
//
// The ring: ShotHistoryIndex is the next slot to write; ShotHistoryCursor moves forward by one
// with every confirmation from the server, so the slot just before it holds the last confirmed
// shot. A rewind steps the cursor back and restores that slot. The slots are never cleared; each
// remembers the rack it was written in, so a rewind can tell a shot of this rack from a leftover.
//
// The queue: the dispatcher appends at ShotQueueWrite, the session timer takes at ShotQueueRead,
// modulo ShotQueueSize (10); it holds (write - read + size) mod size entries, at most nine.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "shared/shot_record.h"

inline constexpr std::int16_t ShotHistoryLength = 10;

extern std::array<ShotRecord, ShotHistoryLength> ShotHistory;
extern std::int16_t ShotHistoryIndex;   // next slot to write, 0..9
extern std::int16_t ShotHistoryCursor;  // one past the last confirmed shot, 0..9

extern std::array<ShotRecord, 10> ShotQueue;
extern std::int16_t ShotQueueRead;   // next entry the session timer takes
extern std::int16_t ShotQueueWrite;  // next entry the dispatcher fills
extern std::int16_t ShotQueueSize;   // the modulus, 10

// A new rack: index and cursor 0; the slots written so far belong to earlier racks.
void ResetShotHistory();
// ShotHistory(ShotHistoryIndex) := a copy of ShotBlock; the index moves on (mod 10).
void AddShotToHistory();
// A confirmation (verdict 1): the slot at the cursor counts as confirmed and the cursor moves
// forward by one (mod 10).
void ConfirmLastShot();
// A rewind (verdict 2 or 4): the cursor steps back by one and RestoreBlock := a copy of the
// slot it now names.
void TakeShotToRestore();
// Whether the slot at the cursor, the one a rewind restores, holds a confirmed shot of the
// current rack: written in this rack, and that very write confirmed by a verdict 1 (a slot
// written over after a rewind holds an unconfirmed shot until its own confirmation).
bool RestoredSlotIsOfThisRack();

// A new rack: read and write index 0, size 10.
void ResetShotQueue();
// Entries waiting to be taken.
std::int16_t ShotQueueCount();
// Appends a received shot: fill writes the received fields into the entry at ShotQueueWrite
// (its other fields are left as they are), then the write index moves on. With nine entries
// waiting the shot is refused and logged (no check of it will go to the server), and false is
// returned.
bool AppendReceivedShot(const std::function<void(ShotRecord&)>& fill);
// Copies the entry at ShotQueueRead into shot and moves the read index on; false when empty.
bool TakeReceivedShot(ShotRecord& shot);
