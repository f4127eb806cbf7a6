// The two messages a judged match shot sends: the shooter's shot report (type 3) and the
// watching client's shot check (type 4), which the server compares.
#pragma once

#include <cstdint>

#include "session/game_message.h"
#include "shared/shot_record.h"

// Byte 164 of both messages for an outcome: 1->1, 2->4, 4->3, 8->5, 16 and 32 -> 2 when both
// groups are set (else 3), 256->6, 512->7, anything else 0.
std::uint8_t WireOutcomeCode(std::int32_t outcome, bool groupsSet);

// The shot report of the own shot: seat, balls on the table, shot number, power, elevation,
// strike point in design pixels, the 16 balls, spin axis, velocity parts and the common tail.
// Reads Players(0).Seat, PowerBarValue, CueElevation, SpinMarkerX/Y, ScaleX/Y, ShotOutcome and
// the players' groups.
GameMessage BuildShotReport(const ShotRecord& shot);

// The shot check of the opponent's shot, from this client's own simulation of it.
GameMessage BuildShotCheck(const ShotRecord& shot);

// Queues the report of ShotBlock when it holds the own shot, the check otherwise.
void QueueShotMessage();
