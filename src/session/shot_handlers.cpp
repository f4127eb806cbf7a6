// Types 3, 4 and 5: the other client's shot report, the server's verdict on a shot and a
// relayed shot-clock time-out.
#include <algorithm>
#include <string>

#include "game/game_banners.h"
#include "game/shot_history.h"
#include "game/shot_outcome.h"
#include "session/match_handlers.h"
#include "session/session_log.h"
#include "session/wire_encoding.h"
#include "session/wire_numbers.h"
#include "shared/game_state.h"
#include "shared/game_states.h"
#include "shared/screen_scale.h"

namespace {

// Offsets of the shot report's fields that the receiver reads.
constexpr std::size_t kShotNoOffset = 9;
constexpr std::size_t kPowerOffset = 12;
constexpr std::size_t kElevationOffset = 14;
constexpr std::size_t kSpinXOffset = 16;
constexpr std::size_t kSpinYOffset = 17;
constexpr std::size_t kSpinAxisOffset = 118;
constexpr std::size_t kVelocityPartsOffset = 126;  // three shot vectors of 8 bytes
constexpr std::size_t kShotVectorBytes = 8;
// Offset of the verdict code.
constexpr std::size_t kVerdictOffset = 11;

}  // namespace

void OnShotReport(const GameMessage& msg) {
  const unsigned shotNo = ReadUnsignedBE16(msg.At(kShotNoOffset));
  // Only how the shot was struck is taken; this client simulates the rest itself.
  const bool queued = AppendReceivedShot([&msg](ShotRecord& e) {
    e.ShotPower = msg[kPowerOffset];
    e.ShotElevation = std::min<std::int16_t>(msg[kElevationOffset], MaxCueElevation);
    e.SpinX = msg[kSpinXOffset] * ScaleX;
    e.SpinY = msg[kSpinYOffset] * ScaleY;
    e.SpinAxis = ReadShotVector(msg.At(kSpinAxisOffset));
    for (std::size_t k = 0; k < e.VelocityParts.size(); ++k) {
      e.VelocityParts[k] = ReadShotVector(msg.At(kVelocityPartsOffset + kShotVectorBytes * k));
    }
    e.OpponentTurn = 1;
  });
  if (queued) {
    SessionLog("shot report received: shot " + std::to_string(shotNo) + ", power " + std::to_string(msg[kPowerOffset]) +
               ", " + std::to_string(ShotQueueCount()) + " waiting");
  }
}

void OnShotVerdict(const GameMessage& msg) {
  const std::uint8_t code = msg[kVerdictOffset];
  switch (code) {
    case VerdictOk:
      // The last shot is confirmed.
      ConfirmLastShot();
      SessionLog("verdict 1: shot confirmed");
      return;
    case VerdictMismatch:
    case VerdictResync:
      SessionLog(std::string("verdict ") + std::to_string(code) +
                 (code == VerdictMismatch ? ": results differ" : ": reconnected") + ", rewind to the last confirmed shot");
      // The rewind is pending before the banner's second: no new shot starts meanwhile.
      AbortGame = -1;
      ShowGameBanner(BannerKindRow, code == VerdictMismatch ? BannerMismatch : BannerReconnected);
      AimEnabled = -1;
      TakeShotToRestore();
      GameState = StateRestoreShot;
      return;
    default:
      SessionLog("verdict " + std::to_string(code) + " ignored");
      return;
  }
}

void OnTurnTimeout(const GameMessage& /*msg*/) {
  // The other player's shot clock ran out: its turn is over.
  ShotBlock.OpponentTurn = 1;
  ShotOutcome = OutcomeTimeout;
  GameState = StateShotFinished;
  SessionLog("turn time-out of the other player");
}
