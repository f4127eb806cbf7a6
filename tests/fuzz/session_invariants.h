// What must hold of the shared game and session state whatever the server sends: every seat,
// per-seat index and count within its range, and every ring's, queue's and history's indexes
// inside their arrays. A fuzz target calls CheckSessionInvariants after each block; a breach
// stops the run (a trap) with the input saved.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/replay_frame.h"
#include "game/shot_history.h"
#include "session/recv_ring.h"
#include "session/send_ring.h"
#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/session_state.h"
#include "shared/shot_scope.h"

namespace fuzz_invariants {

[[noreturn]] inline void Breach(const char* what, long long value) {
  std::fprintf(stderr, "out of range: %s = %lld\n", what, value);
  __builtin_trap();
}

inline void InRange(const char* what, long long value, long long low, long long high) {
  if (value < low || value > high) Breach(what, value);
}

// The value's own text names it in the report.
#define ZK_IN_RANGE(value, low, high) fuzz_invariants::InRange(#value, (value), (low), (high))

inline void Shot(const ShotRecord& shot) {
  ZK_IN_RANGE(shot.OpponentTurn, 0, 1);
  ZK_IN_RANGE(shot.BallsOnTable, 0, 16);
  ZK_IN_RANGE(shot.PottedCount, 0, 16);
  ZK_IN_RANGE(shot.FirstBallHit, 0, 15);
  ZK_IN_RANGE(shot.ShotNo, 0, 0x7FFF);
  for (std::int16_t ball : shot.PottedList) ZK_IN_RANGE(ball, 0, 15);
}

}  // namespace fuzz_invariants

inline void CheckSessionInvariants() {
  using namespace fuzz_invariants;
  // The rings and their read and write positions.
  ZK_IN_RANGE(RecvRingRead, 0, RingSize - 1);
  ZK_IN_RANGE(RecvRingWrite, 0, RingSize - 1);
  ZK_IN_RANGE(SendRingRead, 0, RingSize - 1);
  ZK_IN_RANGE(SendRingWrite, 0, RingSize - 1);
  // The received-shot queue and the shot history.
  ZK_IN_RANGE(ShotQueueSize, static_cast<long long>(ShotQueue.size()), static_cast<long long>(ShotQueue.size()));
  ZK_IN_RANGE(ShotQueueRead, 0, ShotQueueSize - 1);
  ZK_IN_RANGE(ShotQueueWrite, 0, ShotQueueSize - 1);
  ZK_IN_RANGE(ShotHistoryIndex, 0, ShotHistoryLength - 1);
  ZK_IN_RANGE(ShotHistoryCursor, 0, ShotHistoryLength - 1);
  for (const ShotRecord& shot : ShotQueue) Shot(shot);
  for (const ShotRecord& shot : ShotHistory) Shot(shot);
  Shot(ShotBlock);
  Shot(RestoreBlock);
  // The players, their seats and groups, and the counts of the table.
  for (const PlayerRecord& p : Players) {
    ZK_IN_RANGE(p.Seat, 0, 15);  // the seat byte's low four bits, as the client keeps them
    ZK_IN_RANGE(p.Group, GroupOpen, GroupSolids);
  }
  // PlayersSeated counts the seat informations that named a new account, which may pass 2 when a
  // seat is named again; the caller bounds it by the seat informations fed.
  ZK_IN_RANGE(PlayersSeated, 0, 0x7FFF);
  ZK_IN_RANGE(SeatedCount, 0, 0x7FFF);
  ZK_IN_RANGE(GamesWon, 0, GamesPlayed);
  // The game flow's own counters.
  ZK_IN_RANGE(GameMode, 0, 2);
  ZK_IN_RANGE(GameState, 0, 18);
  ZK_IN_RANGE(FoulOwner, 0, 2);
  ZK_IN_RANGE(AimTicks, 0, ShotClockTicks);
  ZK_IN_RANGE(PowerBarValue, 0, FullPowerBar);
  ZK_IN_RANGE(CueElevation, 0, 16);
  ZK_IN_RANGE(FrameNo, 0, kReplayFrameCount - 1);
  ZK_IN_RANGE(ReplayIndex, 0, kReplayFrameCount);
  ZK_IN_RANGE(PocketedList[0], 0, 16);
  ZK_IN_RANGE(GroupPanelState, 0, 2);
  ZK_IN_RANGE(ContinueCountdown, 0, 10);
}
