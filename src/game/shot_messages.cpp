// Building the shot report and the shot check.
#include "game/shot_messages.h"

#include <algorithm>

#include "engine/cue_strike.h"
#include "game/shot_outcome.h"
#include "session/message_types.h"
#include "session/queue_message.h"
#include "session/wire_encoding.h"
#include "session/wire_numbers.h"
#include "shared/game_state.h"
#include "shared/players.h"
#include "shared/screen_scale.h"

namespace {

constexpr std::uint8_t kBallOnTable = 16;
constexpr std::uint8_t kBallPocketed = 0;
constexpr std::uint8_t kCushionTouched = 1;
constexpr std::uint8_t kNoCushionTouched = 2;

// Bytes 3, 6, 8 and 9..10, the same in both messages.
void WriteHeader(GameMessage& msg, std::uint8_t type, const ShotRecord& shot) {
  msg.MsgType() = type;
  msg.SeatByte() = Players[0].Seat;
  msg[8] = static_cast<std::uint8_t>(shot.BallsOnTable);
  WriteUnsignedBE16(msg.At(9), static_cast<std::uint16_t>(shot.ShotNo));
}

// Each ball's resting point and whether it is on the table, six bytes a ball from first on.
void WriteBalls(GameMessage& msg, std::size_t first, const ShotRecord& shot) {
  for (std::size_t i = 0; i < 16; ++i) {
    const std::size_t at = first + 6 * i;
    WriteTablePoint(msg.At(at), shot.Positions[i]);
    msg[at + 4] = shot.OnTable[i] == 1 ? kBallOnTable : kBallPocketed;
  }
}

// Bytes 164 on: outcome, cushion, first ball hit and the pocketed balls in order.
void WriteTail(GameMessage& msg, const ShotRecord& shot) {
  msg[164] = WireOutcomeCode(ShotOutcome, GroupsAreSet());
  msg[165] = shot.CushionTouched != 0 ? kCushionTouched : kNoCushionTouched;
  msg[166] = static_cast<std::uint8_t>(shot.FirstBallHit);
  msg[167] = static_cast<std::uint8_t>(shot.PottedCount);
  const int potted = std::clamp<int>(shot.PottedCount, 0, 16);
  for (int j = 0; j < potted; ++j) msg[168 + 2 * static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(shot.PottedList[j]);
}

}  // namespace

std::uint8_t WireOutcomeCode(std::int32_t outcome, bool groupsSet) {
  switch (outcome) {
    case OutcomePot: return 1;
    case OutcomeTimeout: return 4;
    case OutcomeMiss: return 3;
    case OutcomeFailedBreak: return 5;
    case OutcomeFoul:
    case OutcomeScratch: return groupsSet ? 2 : 3;
    case OutcomeShootAgain: return 6;
    case OutcomeRackOver: return 7;
    default: return 0;
  }
}

GameMessage BuildShotReport(const ShotRecord& shot) {
  GameMessage msg;
  WriteHeader(msg, MsgShotReport, shot);
  msg[12] = static_cast<std::uint8_t>(PowerBarValue);
  msg[14] = static_cast<std::uint8_t>(CueElevation);
  // The strike point in design pixels of the 1024 x 768 layout, as the shooter simulated it.
  msg[16] = MarkerToWireByte(SpinMarkerX, ScaleX);
  msg[17] = MarkerToWireByte(SpinMarkerY, ScaleY);
  WriteBalls(msg, 22, shot);
  WriteShotVector(msg.At(118), shot.SpinAxis);
  for (std::size_t k = 0; k < 3; ++k) WriteShotVector(msg.At(126 + 8 * k), shot.VelocityParts[k]);
  WriteTail(msg, shot);
  return msg;
}

GameMessage BuildShotCheck(const ShotRecord& shot) {
  GameMessage msg;
  WriteHeader(msg, MsgShotCheck, shot);
  WriteBalls(msg, 16, shot);
  WriteTail(msg, shot);
  return msg;
}

void QueueShotMessage() {
  GameMessage msg = ShotBlock.OpponentTurn == 0 ? BuildShotReport(ShotBlock) : BuildShotCheck(ShotBlock);
  QueueMessage(msg);
}
